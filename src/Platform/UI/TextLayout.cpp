/*
 * Breaks styled text into lines and places it as runs with positions, sizes and fonts. Build runs
 * five steps in a fixed order: cut the spans into clusters, group the clusters into lines, measure
 * the lines and choose which are kept, place runs, then align them and drop the rest. Later steps
 * refer back to earlier ones by index, so the cluster and line lists must not change once made.
 * Ruby bases travel through all steps as single clusters, and the break rules look only at the
 * code points on either side of a gap.
 */
#include "Platform/UI/TextLayout.h"

#include <algorithm>

#include "Platform/Render/Utf8.h"

namespace game::platform {
namespace {

// The smallest unit a line can be broken or shortened by. A plain cluster lies in one span; a ruby
// cluster may cover several, in which case begin and end are offsets into different strings.
struct Cluster {
    int spanFirst = 0;
    int spanLast = 0;
    std::size_t begin = 0;  // byte offset in spanFirst
    std::size_t end = 0;    // byte offset in spanLast (exclusive)
    char32_t first = 0;
    char32_t last = 0;
    float width = 0.0f;
    bool space = false;
    bool newline = false;
    // Index into the document's ruby readings, or -1 for plain text.
    int ruby = -1;
};

// Indices into the cluster list. Equal begin and end mean an empty line, which still takes up
// height.
struct LineRange {
    std::size_t begin = 0;
    std::size_t end = 0;  // exclusive
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

FontSpec FontFor(const RichTextStyle& style, const std::string& language) {
    return FontSpec{style.size, style.bold, language};
}

}  // namespace

// The reader sees only the part of the string from i on, so its position is added to i rather than
// assigned. Callers loop while i is below the string's size.
char32_t TextLayout::DecodeUtf8(std::string_view s, std::size_t& i) {
    Utf8Reader reader(s.substr(i));
    const char32_t cp = reader.Next();
    i += reader.Position();
    return cp;
}

// Hangul syllables, from U+AC00, are outside these ranges, so Korean words break at spaces as
// Latin ones do.
bool TextLayout::IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF) ||   // CJK radicals
           (c >= 0x3000 && c <= 0x303F) ||   // CJK symbols and punctuation
           (c >= 0x3040 && c <= 0x30FF) ||   // hiragana, katakana
           (c >= 0x31F0 && c <= 0x31FF) ||   // katakana extensions
           (c >= 0x3400 && c <= 0x4DBF) ||   // CJK extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||   // CJK unified ideographs
           (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width and half-width forms
           (c >= 0x20000 && c <= 0x2FFFF);   // supplementary ideographs
}

bool TextLayout::IsNoBreakBefore(char32_t c) {
    static constexpr std::u32string_view closers =
        U"。、，．・：；？！」』）】〉》〕］｝〙〗〟’”〞ー‐゠–〜～々〻ゝゞヽヾ"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
        U"｡､｣･ｧｨｩｪｫｬｭｮｯｰ"
        U"!?,.:;)]}%…‥";
    return closers.find(c) != std::u32string_view::npos;
}

bool TextLayout::IsNoBreakAfter(char32_t c) {
    static constexpr std::u32string_view openers = U"「『（【〈《〔［｛〘〖〝‘“｢([{";
    return openers.find(c) != std::u32string_view::npos;
}

bool TextLayout::CanBreakBetween(char32_t before, char32_t after) {
    // The prohibitions come first and win over spaces: in "word !" the gap before the mark is no
    // opportunity even though a space precedes it.
    if (IsNoBreakBefore(after) || IsNoBreakAfter(before)) return false;
    if (IsSpace(after)) return false;  // spaces stay at the end of the line they follow
    if (IsSpace(before)) return true;
    // One wide side is enough, so a line may break between a kanji and a Latin letter but not
    // between two Latin letters.
    return IsWide(before) || IsWide(after);
}

namespace {

// 1. Clusters: one per code point, one per ruby base.
std::vector<Cluster> LayoutClusters(const RichTextDocument& doc, const TextLayoutSettings& settings,
                                    IFontMetrics& metrics) {
    const auto& spans = doc.spans;
    std::vector<Cluster> clusters;
    for (int s = 0; s < static_cast<int>(spans.size()); ++s) {
        const auto& span = spans[static_cast<std::size_t>(s)];
        FontSpec font = FontFor(span.style, settings.language);
        std::string_view text = span.text;
        if (span.rubyGroup >= 0) {
            // The whole group (possibly several spans) is one unbreakable cluster.
            Cluster c;
            // Neighbouring spans with the same group number are gathered here, so a base with
            // mixed styles still stays together on one line.
            c.spanFirst = s;
            c.begin = 0;
            c.ruby = span.rubyGroup;
            float baseWidth = 0.0f, maxSize = 0.0f;
            int last = s;
            while (last < static_cast<int>(spans.size()) && spans[static_cast<std::size_t>(last)].rubyGroup == span.rubyGroup) {
                const auto& part = spans[static_cast<std::size_t>(last)];
                baseWidth += metrics.MeasureWidth(part.text, FontFor(part.style, settings.language));
                maxSize = std::max(maxSize, part.style.size);
                ++last;
            }
            c.spanLast = last - 1;
            c.end = spans[static_cast<std::size_t>(c.spanLast)].text.size();
            std::size_t k = 0;
            // An empty first span is represented by '?', which the rules treat as closing
            // punctuation, so no break opportunity arises before it.
            c.first = text.empty() ? U'?' : TextLayout::DecodeUtf8(text, k);
            const std::string& lastText = spans[static_cast<std::size_t>(c.spanLast)].text;
            c.last = c.first;
            // The last code point is found by decoding forward from the start; it decides whether
            // a line may break after the base.
            for (std::size_t j = 0; j < lastText.size();) c.last = TextLayout::DecodeUtf8(lastText, j);
            // The reading is sized from the largest part of the base: parts of 20 and 24 give 12.
            // LayoutPlaceRuns derives the same font again, and the two must agree or the reading
            // will not match the width reserved here.
            FontSpec rubyFont{maxSize * TextLayout::RubyScale, false, settings.language};
            const std::string& reading = doc.rubyReadings[static_cast<std::size_t>(span.rubyGroup)];
            // Taking the wider of base and reading keeps a long reading from running over its
            // neighbours.
            c.width = std::max(baseWidth, metrics.MeasureWidth(reading, rubyFont));
            clusters.push_back(c);
            // The outer loop's increment then moves on to the first span after the group.
            s = last - 1;
            continue;
        }
        for (std::size_t i = 0; i < text.size();) {
            Cluster c;
            c.spanFirst = c.spanLast = s;
            c.begin = i;
            char32_t cp = TextLayout::DecodeUtf8(text, i);
            c.end = i;
            c.first = c.last = cp;
            c.newline = cp == U'\n';
            c.space = IsSpace(cp);
            // Carriage returns make no cluster, so a CR LF pair breaks the line once.
            if (cp == U'\r') continue;
            if (!c.newline) c.width = metrics.MeasureWidth(text.substr(c.begin, c.end - c.begin), font);
            clusters.push_back(c);
        }
    }
    return clusters;
}

// 2. Lines, greedily: break at the last opportunity before the line overflows.
std::vector<LineRange> LayoutBreakLines(const std::vector<Cluster>& clusters, const TextLayoutSettings& settings) {
    std::vector<LineRange> lines;
    // Without a positive width there is no edge to wrap at, so only newlines break lines.
    bool wrap = settings.wrap && settings.boxWidth > 0.0f;
    std::size_t lineStart = 0;
    float x = 0.0f;
    std::size_t breakAt = 0;  // none in this line while not above lineStart
    auto skipLeadingSpaces = [&](std::size_t from) {
        while (from < clusters.size() && clusters[from].space) ++from;
        return from;
    };
    for (std::size_t i = 0; i < clusters.size(); ++i) {
        const Cluster& c = clusters[i];
        // The newline cluster belongs to neither line. A text ending in a newline therefore gets
        // an empty last line.
        if (c.newline) {
            lines.push_back({lineStart, i});
            lineStart = i + 1;
            x = 0.0f;
            breakAt = 0;
            continue;
        }
        // Recorded before the overflow test, so that a break directly before the current cluster
        // can be used at once.
        if (i > lineStart && TextLayout::CanBreakBetween(clusters[i - 1].last, c.first)) breakAt = i;
        // Spaces never cause a break and may hang past the edge, as they are trimmed later. The
        // first cluster of a line is accepted even when it is wider than the box, which keeps
        // lines from being empty and the loop moving.
        if (wrap && !c.space && i > lineStart && x + c.width > settings.boxWidth) {
            // With 10 unit clusters and a 50 unit box, "aaa bbb" overflows at the second b. The
            // cut falls before the first b, which moves to the new line and sets x to 10. With no
            // opportunity in the line, the cut falls right before the overflowing cluster, inside
            // the word.
            std::size_t cut = breakAt > lineStart ? breakAt : i;
            lines.push_back({lineStart, cut});
            lineStart = skipLeadingSpaces(cut);
            x = 0.0f;
            for (std::size_t k = lineStart; k < i; ++k) x += clusters[k].width;
            // Nothing is lost by forgetting the break: it was the latest one, so none lies within
            // the clusters carried over.
            breakAt = 0;
        }
        x += c.width;
    }
    // Added even for empty text, so there is always at least one line. LayoutMeasureLines relies
    // on this when it reads the first line's height.
    lines.push_back({lineStart, clusters.size()});
    return lines;
}

// A line's measures, and whether it ends with the ellipsis.
struct LayoutLineMetrics {
    std::size_t end = 0;  // trailing spaces removed
    float ascent = 0.0f;
    // Room reserved above the base text; zero on a line without ruby.
    float rubyHeight = 0.0f;
    float height = 0.0f;
    float width = 0.0f;
    bool ellipsis = false;
};

struct LayoutMeasuredLines {
    std::vector<LayoutLineMetrics> lines;
    std::size_t keep = 0;  // lines the box shows
    float allHeight = 0.0f;
    bool cut = false;
    // The first span's style, which gives blank lines their height and an ellipsis its face when
    // no cluster is available.
    RichTextStyle baseStyle;
};

// 3. Line heights, and which lines are kept and which end with the ellipsis.
LayoutMeasuredLines LayoutMeasureLines(const RichTextDocument& doc, const std::vector<Cluster>& clusters,
                                       const std::vector<LineRange>& lines, const TextLayoutSettings& settings,
                                       IFontMetrics& metrics) {
    const auto& spans = doc.spans;
    LayoutMeasuredLines measured;
    measured.baseStyle = spans.empty() ? RichTextStyle{} : spans.front().style;
    std::vector<LayoutLineMetrics>& metricsOf = measured.lines;
    metricsOf.resize(lines.size());
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const LineRange& range = lines[l];
        LayoutLineMetrics& m = metricsOf[l];
        // Trailing spaces are left out of the width, so they affect neither the overflow test nor
        // the alignment.
        m.end = range.end;
        while (m.end > range.begin && clusters[m.end - 1].space) --m.end;
        float maxSize = 0.0f, rubySize = 0.0f;
        for (std::size_t i = range.begin; i < m.end; ++i) {
            const Cluster& c = clusters[i];
            m.width += c.width;
            for (int s = c.spanFirst; s <= c.spanLast; ++s) {
                float size = spans[static_cast<std::size_t>(s)].style.size;
                maxSize = std::max(maxSize, size);
                if (c.ruby >= 0) rubySize = std::max(rubySize, size * TextLayout::RubyScale);
            }
        }
        // A blank line has no cluster to take a size from; without this it would collapse to no
        // height.
        if (maxSize <= 0.0f) maxSize = measured.baseStyle.size;
        FontSpec lineFont{maxSize, false, settings.language};
        // One ascent, taken from the largest size on the line, sets the shared baseline for all
        // its runs.
        m.ascent = metrics.Ascent(lineFont);
        m.rubyHeight = rubySize > 0.0f ? metrics.LineHeight(FontSpec{rubySize, false, settings.language}) : 0.0f;
        // Line spacing stretches the base line only, not the ruby. If line height equals font
        // size, a 24 unit line with a 12 unit reading and spacing 1.5 is 12 + 36 = 48 high.
        m.height = m.rubyHeight + metrics.LineHeight(lineFont) * settings.lineSpacing;
        measured.allHeight += m.height;
    }
    std::size_t keep = lines.size();
    if (settings.truncate && settings.boxHeight > 0.0f) {
        // Starting at one keeps the first line even in a box too low for it. Three lines of 30 in
        // a box of 70 keep two, since the third would reach 90. Counting stops at the first line
        // that does not fit, so the kept lines are an unbroken run from the top.
        keep = 1;
        float bottom = metricsOf[0].height;
        while (keep < lines.size() && bottom + metricsOf[keep].height <= settings.boxHeight + 0.001f) {
            bottom += metricsOf[keep].height;
            ++keep;
        }
    }
    measured.keep = keep;
    measured.cut = keep < lines.size();
    // Without the ellipsis setting, a line that is too wide does not count as cut; only dropped
    // lines do.
    if (settings.ellipsis) {
        for (std::size_t l = 0; l < keep; ++l) {
            LayoutLineMetrics& m = metricsOf[l];
            m.ellipsis = (l + 1 == keep && keep < lines.size()) ||
                         (settings.boxWidth > 0.0f && m.width > settings.boxWidth + 0.001f);
            measured.cut = measured.cut || m.ellipsis;
        }
    }
    return measured;
}

// 4. Runs, line by line. Gives the index of each line's first run.
std::vector<std::size_t> LayoutPlaceRuns(const RichTextDocument& doc, const std::vector<Cluster>& clusters,
                                         const std::vector<LineRange>& lines, const LayoutMeasuredLines& measured,
                                         const TextLayoutSettings& settings, IFontMetrics& metrics,
                                         TextLayoutResult& result) {
    const auto& spans = doc.spans;
    // The face of the cluster the ellipsis follows (the line's first when none is left).
    auto styleAt = [&](std::size_t cluster) -> const RichTextStyle& {
        // An empty last line begins at the end of the cluster list, so the index can lie one past
        // it; the base style covers that case.
        return cluster < clusters.size() ? spans[static_cast<std::size_t>(clusters[cluster].spanLast)].style
                                         : measured.baseStyle;
    };
    float top = 0.0f;
    std::vector<std::size_t> lineFirstRun;
    // Dropped lines are placed too, so the result's width covers the whole text; LayoutAlign
    // removes them afterwards.
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const LineRange& range = lines[l];
        const LayoutLineMetrics& m = measured.lines[l];
        std::size_t end = m.end;
        const float ascent = m.ascent;
        const float rubyHeight = m.rubyHeight;
        const float height = m.height;

        // Whole clusters come off the end until the rest and the ellipsis fit the box.
        FontSpec ellipsisFont;
        Color ellipsisColor;
        float ellipsisWidth = 0.0f;
        if (m.ellipsis) {
            float width = m.width;
            // With 10 unit clusters, a box of 100, a line of 110 and an ellipsis of 10, two
            // clusters go: 90 + 10 fits. The face is chosen again each round because the new last
            // cluster may belong to another span, with another ellipsis width. If no cluster is
            // left, the ellipsis stands alone.
            for (;;) {
                const RichTextStyle& style = styleAt(end > range.begin ? end - 1 : range.begin);
                ellipsisFont = FontFor(style, settings.language);
                ellipsisColor = style.color;
                ellipsisWidth = metrics.MeasureWidth(TextLayout::Ellipsis, ellipsisFont);
                if (end == range.begin || settings.boxWidth <= 0.0f || width + ellipsisWidth <= settings.boxWidth + 0.001f)
                    break;
                // Spaces uncovered by the removal go as well, so the ellipsis sits directly
                // against the last word.
                width -= clusters[--end].width;
                while (end > range.begin && clusters[end - 1].space) width -= clusters[--end].width;
            }
        }

        TextLine line;
        line.top = top;
        line.height = height;
        line.ellipsis = m.ellipsis;
        // Stored before the line adds any runs. An empty line gets an entry too, which keeps this
        // list in step with the lines.
        lineFirstRun.push_back(result.runs.size());
        float cx = 0.0f;
        for (std::size_t i = range.begin; i < end;) {
            const Cluster& c = clusters[i];
            if (c.ruby >= 0) {
                float baseWidth = 0.0f;
                for (int s = c.spanFirst; s <= c.spanLast; ++s) {
                    const auto& part = spans[static_cast<std::size_t>(s)];
                    baseWidth += metrics.MeasureWidth(part.text, FontFor(part.style, settings.language));
                }
                // The base is centred in its cluster: a base of 20 under a reading of 30 starts 5
                // units in.
                float bx = cx + (c.width - baseWidth) * 0.5f;
                float partMax = 0.0f;
                for (int s = c.spanFirst; s <= c.spanLast; ++s) {
                    const auto& part = spans[static_cast<std::size_t>(s)];
                    FontSpec font = FontFor(part.style, settings.language);
                    float w = metrics.MeasureWidth(part.text, font);
                    // Smaller faces are lowered by the difference in ascent so that baselines
                    // meet: on a line with ascent 24, a face with ascent 16 starts 8 lower.
                    result.runs.push_back({part.text, font, part.style.color, bx, top + rubyHeight + ascent - metrics.Ascent(font), w, false});
                    line.text += part.text;
                    bx += w;
                    partMax = std::max(partMax, part.style.size);
                }
                const auto& first = spans[static_cast<std::size_t>(c.spanFirst)];
                FontSpec rubyFont{partMax * TextLayout::RubyScale, false, settings.language};
                const std::string& reading = doc.rubyReadings[static_cast<std::size_t>(c.ruby)];
                float rw = metrics.MeasureWidth(reading, rubyFont);
                // The reading's bottom rests on the top of the base line, so a small reading stays
                // close to its base even when a larger one on the line has reserved more room.
                float rubyTop = top + rubyHeight - metrics.LineHeight(rubyFont);
                result.runs.push_back({reading, rubyFont, first.style.color, cx + (c.width - rw) * 0.5f, rubyTop, rw, true});
                cx += c.width;
                ++i;
                continue;
            }
            // Consecutive code points of one span form one run.
            std::size_t j = i;
            float w = 0.0f;
            // Newlines never appear here, since they lie outside the line ranges. A ruby cluster
            // or a new span ends the run.
            while (j < end && clusters[j].ruby < 0 && clusters[j].spanFirst == c.spanFirst) {
                w += clusters[j].width;
                ++j;
            }
            const auto& span = spans[static_cast<std::size_t>(c.spanFirst)];
            FontSpec font = FontFor(span.style, settings.language);
            std::string text = span.text.substr(c.begin, clusters[j - 1].end - c.begin);
            // A run is drawn whole, and a face's advances need not add up character by character
            // (hinting, kerning): a run that follows on the line starts no sooner than this one
            // ends as drawn, so a space before a change of colour is never eaten.
            const float drawn = j < end ? std::max(w, metrics.MeasureWidth(text, font)) : w;
            // The text must be added to the line first, because the next statement moves it away.
            line.text += text;
            result.runs.push_back({std::move(text), font, span.style.color, cx, top + rubyHeight + ascent - metrics.Ascent(font), w, false});
            cx += drawn;
            i = j;
        }
        if (m.ellipsis) {
            result.runs.push_back({std::string(TextLayout::Ellipsis), ellipsisFont, ellipsisColor, cx,
                                   top + rubyHeight + ascent - metrics.Ascent(ellipsisFont), ellipsisWidth, false});
            line.text += TextLayout::Ellipsis;
            cx += ellipsisWidth;
        }
        // Measured from the placed runs, so it includes the ellipsis and any widening between
        // runs. Alignment uses this width, not the earlier cluster sum.
        line.width = cx;
        result.width = std::max(result.width, cx);
        result.lines.push_back(std::move(line));
        top += height;
    }
    return lineFirstRun;
}

// 5. Alignment: the kept lines move within the box; the cut ones go.
void LayoutAlign(const TextLayoutSettings& settings, std::size_t keep, const std::vector<std::size_t>& lineFirstRun,
                 TextLayoutResult& result) {
    // Only the kept lines count towards the height. With 60 units shown in a box of 100, a
    // fraction of 0.5 moves everything down by 20; a first line taller than the box gives a
    // negative shift.
    float shownHeight = keep > 0 ? result.lines[keep - 1].top + result.lines[keep - 1].height : 0.0f;
    float dy = settings.boxHeight > 0.0f ? (settings.boxHeight - shownHeight) * VerticalAlignmentFromTop(settings.alignment) : 0.0f;
    float hAlign = HorizontalAlignment(settings.alignment);
    std::vector<TextGlyphRun> placed;
    placed.reserve(result.runs.size());
    for (std::size_t l = 0; l < keep; ++l) {
        std::size_t from = lineFirstRun[l];
        // A line's runs end where the next line's begin, and the last line takes the remainder.
        std::size_t to = l + 1 < lineFirstRun.size() ? lineFirstRun[l + 1] : result.runs.size();
        float dx = (settings.boxWidth - result.lines[l].width) * hAlign;
        // Without a width the line is aligned about x = 0: 40 units wide at a fraction of 0.5, it
        // starts at -20.
        if (settings.boxWidth <= 0.0f) dx = -result.lines[l].width * hAlign;
        for (std::size_t r = from; r < to; ++r) {
            TextGlyphRun run = std::move(result.runs[r]);
            run.x += dx;
            run.y += dy;
            placed.push_back(std::move(run));
        }
        result.lines[l].top += dy;
    }
    // Runs of dropped lines were never moved over, so replacing the list discards them; the lines
    // are then trimmed to match.
    result.runs = std::move(placed);
    result.lines.resize(keep);
}

}  // namespace

TextLayoutResult TextLayout::Build(const RichTextDocument& doc, const TextLayoutSettings& settings,
                                   IFontMetrics& metrics) {
    // Alignment has to come last: it needs the finished line widths and the first-run indices,
    // which no longer hold once it rebuilds the run list.
    TextLayoutResult result;
    const std::vector<Cluster> clusters = LayoutClusters(doc, settings, metrics);
    const std::vector<LineRange> lines = LayoutBreakLines(clusters, settings);
    const LayoutMeasuredLines measured = LayoutMeasureLines(doc, clusters, lines, settings, metrics);
    result.cut = measured.cut;
    const std::vector<std::size_t> lineFirstRun =
        LayoutPlaceRuns(doc, clusters, lines, measured, settings, metrics, result);
    result.height = measured.allHeight;
    LayoutAlign(settings, measured.keep, lineFirstRun, result);
    return result;
}

}  // namespace game::platform
