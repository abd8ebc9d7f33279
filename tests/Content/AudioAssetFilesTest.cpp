// The shipped sounds and movies: every music, sound-effect and movie address that the game's
// name table, its code and its story tables use is a real file in the catalogue (not a
// placeholder), each sound file is Ogg Vorbis, music is long enough to loop, and every movie is
// a WebM file with a picture and a sound track.
#include "Platform/BuildPaths.h"
#include "Addressable/AddressableAssetAddress.h"
#include "Addressable/AddressableAssetAddressUtility.h"
#include "Platform/App/AssetFileResolver.h"
#include "Platform/Assets/AssetCatalog.h"
#include "Repository/Enums/EnumUtility.h"
#include "ShippedContent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace game;
using namespace game::testing::content;

const fs::path kSources = kAssets.parent_path() / "src";

// Music loops shorter than this would be heard repeating within a single stream.
constexpr double kShortestMusicSeconds = 30.0;
// Sounds and movies together; the whole assets folder has to stay small enough to ship with the source.
constexpr std::uintmax_t kSoundAndMovieBudgetBytes = 40u * 1024u * 1024u;

std::vector<std::string> MovieAddresses() {
    std::vector<std::string> out = {"Assets/Project/UIParts/VideoPanel/Video_Op.mp4",
                                    "Assets/Project/UIParts/VideoPanel/Video_InsertSong.mp4"};
    for (const char* topic : {"Commission", "Equipment", "Scenario", "Streaming"})
        for (const char* locale : {"ja", "en"})
            out.push_back(std::string("Assets/Project/UIParts/TutorialGuide/Video_Tutorial01_") + topic + "_" + locale +
                          ".mp4");
    return out;
}

// Names that stand for "no sound" or that their callers test for before playing, so they have no file:
const std::set<std::string> kNoFile = {
    "BGM_None",  // a story line that changes no music
    "SE_None",   // a story line without a sound
    "SE_Click",  // the story stage's optional click, skipped when absent
};

const platform::AssetCatalog& Catalog() {
    static const platform::AssetCatalog catalog = platform::AssetCatalog::LoadFile(RUVI_ASSET_CATALOG);
    return catalog;
}

std::optional<fs::path> FileOf(const std::string& address) {
    auto file = platform::AssetFileResolver::ResolveInCatalog(Catalog(), kAssets, address);
    if (!file) return std::nullopt;
    return fs::path(*file);
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// --- Ogg Vorbis: walks the pages and reads the identification header and the last granule.

struct OggInfo {
    std::string fault;  // empty when the stream is sound
    int channels = 0;
    std::uint32_t rate = 0;
    std::uint64_t samples = 0;  // granule position of the last page
    double Seconds() const { return rate ? static_cast<double>(samples) / rate : 0.0; }
};

std::uint64_t LittleEndian(std::string_view bytes, std::size_t at, int width) {
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

OggInfo Failed(std::string fault) {
    OggInfo info;
    info.fault = std::move(fault);
    return info;
}

OggInfo ReadOgg(std::string_view bytes) {
    OggInfo info;
    std::size_t at = 0;
    bool first = true, ended = false;
    while (at < bytes.size()) {
        if (ended) return Failed("data after the end-of-stream page");
        if (bytes.size() - at < 27 || bytes.substr(at, 4) != "OggS" || bytes[at + 4] != 0)
            return Failed("no Ogg page at byte " + std::to_string(at));
        const auto flags = static_cast<unsigned char>(bytes[at + 5]);
        const std::uint64_t granule = LittleEndian(bytes, at + 6, 8);
        const std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
        if (bytes.size() - at < 27 + segments) return Failed("truncated page header");
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) body += static_cast<unsigned char>(bytes[at + 27 + i]);
        const std::size_t data = at + 27 + segments;
        if (bytes.size() - data < body) return Failed("truncated page");
        if (first) {
            const std::string_view id = bytes.substr(data, body);
            if (id.size() < 30 || id.substr(0, 7) != std::string_view("\x01vorbis", 7))
                return Failed("first packet is not a Vorbis identification header");
            info.channels = static_cast<unsigned char>(id[11]);
            info.rate = static_cast<std::uint32_t>(LittleEndian(id, 12, 4));
            first = false;
        }
        if (granule != ~std::uint64_t{0}) info.samples = granule;  // all ones: no packet ends on this page
        ended = (flags & 0x04) != 0;
        at = data + body;
    }
    if (first) return Failed("empty file");
    if (!ended) return Failed("no end-of-stream page (cut short?)");
    if (info.channels < 1 || info.channels > 2 || info.rate < 8000) return Failed("odd channels or rate");
    return info;
}

// --- Small Ogg streams for the reader's own cases.

std::string Page(unsigned char flags, std::uint64_t granule, const std::string& payload) {
    std::string page = "OggS";
    page += '\0';
    page += static_cast<char>(flags);
    for (int i = 0; i < 8; ++i) page += static_cast<char>((granule >> (8 * i)) & 0xFF);
    page += std::string(12, '\0');  // serial, sequence, checksum: not read
    std::vector<unsigned char> lacing;
    std::size_t left = payload.size();
    do {
        lacing.push_back(static_cast<unsigned char>(left >= 255 ? 255 : left));
        left = left >= 255 ? left - 255 : 0;
    } while (lacing.back() == 255);
    page += static_cast<char>(lacing.size());
    for (auto l : lacing) page += static_cast<char>(l);
    return page + payload;
}

std::string VorbisId(int channels, std::uint32_t rate) {
    std::string id("\x01vorbis", 7);
    id += std::string(4, '\0');
    id += static_cast<char>(channels);
    for (int i = 0; i < 4; ++i) id += static_cast<char>((rate >> (8 * i)) & 0xFF);
    return id + std::string(30 - id.size(), '\0');
}

TEST(AudioAssetFiles, TheOggReaderTellsWholeVorbisStreamsFromBrokenOnes) {
    const std::string head = Page(0x02, 0, VorbisId(2, 32000));
    const std::string middle = Page(0x00, 32000 * 10, std::string(300, 'x'));
    const std::string tail = Page(0x04, 32000 * 31, std::string(40, 'y'));
    struct Case {
        const char* what;
        std::string bytes;
        bool sound;
        double seconds;
    };
    const Case cases[] = {
        {"whole stream: the length is the last page's granule", head + middle + tail, true, 31.0},
        {"a page with no finished packet keeps the earlier granule",
         head + middle + Page(0x04, ~std::uint64_t{0}, "z"), true, 10.0},
        {"a wave file under an Ogg name", std::string("RIFF$\0\0\0WAVEfmt ", 16) + std::string(40, '\0'), false, 0},
        {"an Opus stream", Page(0x02, 0, "OpusHead" + std::string(30, '\0')) + tail, false, 0},
        {"cut inside a page", (head + middle + tail).substr(0, head.size() + middle.size() + 20), false, 0},
        {"cut between pages (no end-of-stream page)", head + middle, false, 0},
        {"empty", "", false, 0},
    };
    for (const auto& c : cases) {
        const OggInfo info = ReadOgg(c.bytes);
        EXPECT_EQ(info.fault.empty(), c.sound) << c.what << ": " << info.fault;
        if (c.sound) {
            EXPECT_DOUBLE_EQ(info.Seconds(), c.seconds) << c.what;
        }
    }
}

// --- The game's names resolve to files.

TEST(AudioAssetFiles, EverySoundAndMovieOfTheNameTableIsAFileUnderItsAddress) {
    struct Kind {
        const char* prefix;
        const std::vector<std::string>* names;
    };
    for (const Kind& kind : {Kind{"Audio/SE/", &kSoundEffects}, Kind{"Audio/BGM/", &kMusicTracks}}) {
        for (const auto& name : *kind.names) {
            const std::string address = kind.prefix + name;
            ASSERT_TRUE(AddressableAssetAddressUtility::IsValueExist(name)) << name << " is not in the name table";
            EXPECT_EQ(AddressableAssetAddressUtility::GetValueByName(name), address);
            const auto file = FileOf(address);
            ASSERT_TRUE(file) << address << " has no file (only a placeholder)";
            EXPECT_EQ(file->extension(), ".ogg") << address;
        }
    }
    for (const auto& address : MovieAddresses()) {
        // The movie's name in the table: its file name with the extension's letters kept ("…jamp4").
        std::string key = fs::path(address).stem().string() + "mp4";
        ASSERT_TRUE(AddressableAssetAddressUtility::IsValueExist(key)) << key;
        EXPECT_EQ(AddressableAssetAddressUtility::GetValueByName(key), address);
        const auto file = FileOf(address);
        ASSERT_TRUE(file) << address << " has no file";
        EXPECT_EQ(file->extension(), ".webm") << address;
    }
}

// Every string literal of the game's sources that names a sound or movie: whole addresses
// ("Audio/SE/…", "Assets/…/Video_….mp4") and bare track or effect names that code prefixes itself.
struct UsedInCode {
    std::set<std::string> addresses;
    std::set<std::string> names;
};

UsedInCode ScanSources() {
    UsedInCode used;
    const std::regex address(R"re("((Audio/(SE|BGM)/[A-Za-z0-9_]+)|(Assets/Project/[^"]*\.mp4))")re");
    const std::regex bare(R"re("((SE|BGM)_[A-Za-z0-9_]+|OP_Inst)")re");
    for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string text = ReadBytes(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), address), end; it != end; ++it)
            used.addresses.insert((*it)[1]);
        for (std::sregex_iterator it(text.begin(), text.end(), bare), end; it != end; ++it)
            used.names.insert((*it)[1]);
    }
    return used;
}

std::string AddressOfName(const std::string& name) {
    return (name.rfind("SE_", 0) == 0 ? "Audio/SE/" : "Audio/BGM/") + name;
}

TEST(AudioAssetFiles, EverySoundAndMovieTheCodeNamesIsAFile) {
    const UsedInCode used = ScanSources();
    ASSERT_FALSE(used.addresses.empty()) << "no sound addresses found under " << kSources;
    for (const auto& address : used.addresses) EXPECT_TRUE(FileOf(address)) << address;
    for (const auto& name : used.names) {
        if (kNoFile.count(name)) continue;
        EXPECT_TRUE(FileOf(AddressOfName(name))) << name;
    }
}

// The story table's music and sound columns, and every member of the music enumeration as the
// story stage and the staff roll play it.
TEST(AudioAssetFiles, EveryTrackAndEffectOfTheStoryTablesAndTheMusicEnumerationIsAFile) {
    const auto rows = ReadTable("StoryScriptList");
    ASSERT_FALSE(rows.empty());
    constexpr std::size_t kBgmName = 28, kSeKey = 29;
    for (const auto& row : rows) {
        for (std::size_t column : {kBgmName, kSeKey}) {
            if (column >= row.size() || row[column].empty() || kNoFile.count(row[column])) continue;
            EXPECT_TRUE(FileOf(AddressOfName(row[column]))) << row[0] << ": " << row[column];
        }
    }
    // Two members play a track of another name; the rest play the track named like them.
    const std::set<std::pair<std::string, std::string>> renamed = {{"BGM_MAIN", "BGM_Main"},
                                                                   {"BGM_Title_Screen", "BGM_OP_InstLoop_B_Master"}};
    int members = 0;
    for (std::int32_t value = 0; value < 64; ++value) {
        const std::string identifier(EnumUtility::ToIdentifier(static_cast<BGMName>(value)));
        if (identifier.empty() || kNoFile.count(identifier)) continue;
        ++members;
        std::string track = identifier;
        for (const auto& [member, name] : renamed)
            if (member == identifier) track = name;
        EXPECT_TRUE(FileOf("Audio/BGM/" + track)) << identifier << " -> " << track;
    }
    EXPECT_GT(members, 0);
}

// --- The files themselves.

TEST(AudioAssetFiles, EverySoundIsOggVorbisAndEveryMusicTrackLoopsLongEnough) {
    const std::set<std::string> music(kMusicTracks.begin(), kMusicTracks.end());
    for (const char* folder : {"SE", "BGM"}) {
        for (const auto& entry : fs::directory_iterator(kAssets / "Audio" / folder)) {
            const OggInfo info = ReadOgg(ReadBytes(entry.path()));
            ASSERT_TRUE(info.fault.empty()) << entry.path() << ": " << info.fault;
            EXPECT_GT(info.samples, 0u) << entry.path();
            if (std::string(folder) == "BGM") {
                EXPECT_GE(info.Seconds(), kShortestMusicSeconds) << entry.path();
            }
        }
    }
    for (const auto& name : music) {
        const auto file = FileOf("Audio/BGM/" + name);
        ASSERT_TRUE(file) << name;
        EXPECT_GE(ReadOgg(ReadBytes(*file)).Seconds(), kShortestMusicSeconds) << name;
    }
}

TEST(AudioAssetFiles, EveryMovieIsWebMWithAPictureAndASoundTrack) {
    for (const auto& address : MovieAddresses()) {
        const auto file = FileOf(address);
        ASSERT_TRUE(file) << address;
        const std::string bytes = ReadBytes(*file);
        // The track list sits at the front of the file, before the first cluster.
        const std::string head = bytes.substr(0, 4096);
        EXPECT_EQ(head.substr(0, 4), "\x1A\x45\xDF\xA3") << address << ": not an EBML file";
        EXPECT_NE(head.find("webm"), std::string::npos) << address;
        EXPECT_TRUE(head.find("V_VP8") != std::string::npos || head.find("V_VP9") != std::string::npos) << address;
        EXPECT_TRUE(head.find("A_VORBIS") != std::string::npos || head.find("A_OPUS") != std::string::npos) << address;
        EXPECT_GT(bytes.size(), 10'000u) << address;
    }
}

TEST(AudioAssetFiles, SoundsAndMoviesStayWithinTheirSizeBudget) {
    std::uintmax_t total = 0;
    for (const char* folder : {"Audio", "Movies"})
        for (const auto& entry : fs::recursive_directory_iterator(kAssets / folder))
            if (entry.is_regular_file()) total += entry.file_size();
    EXPECT_LT(total, kSoundAndMovieBudgetBytes) << total << " bytes";
}

}  // namespace
