// Build-time generator: turns Enums.list into the enumeration declarations and their identifier tables.
// Usage: enumgen <Enums.list> <out-header> <out-source>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Member {
    std::int64_t value;
    std::string name;
    std::string identifier;
};

struct Enumeration {
    std::string name;
    std::vector<std::string> comments;
    std::vector<Member> members;
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& what) {
    std::cerr << file << ":" << line << ": error: " << what << "\n";
    std::exit(1);
}

std::string Trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool IsCppName(const std::string& s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    }
    return true;
}

// Escapes text for a narrow string literal; UTF-8 bytes pass through as octal escapes so the
// generated file is plain ASCII.
std::string Literal(const std::string& s) {
    std::ostringstream out;
    out << '"';
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (c < 0x20 || c >= 0x7f) {
            out << '\\' << std::oct << static_cast<int>(c) / 64 << (static_cast<int>(c) / 8) % 8
                << static_cast<int>(c) % 8 << std::dec;
        } else {
            out << c;
        }
    }
    out << '"';
    return out.str();
}

std::vector<Enumeration> Read(const std::string& path) {
    std::ifstream in(path);
    if (!in) Fail(path, 0, "cannot open");
    std::vector<Enumeration> enums;
    std::vector<std::string> pendingComments;
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = Trim(raw);
        if (line.empty()) {
            pendingComments.clear();
            continue;
        }
        if (line[0] == '#') {
            pendingComments.push_back(Trim(line.substr(1)));
            continue;
        }
        if (line.rfind("enum ", 0) == 0) {
            Enumeration e;
            e.name = Trim(line.substr(5));
            if (!IsCppName(e.name)) Fail(path, lineNo, "bad enumeration name '" + e.name + "'");
            for (const auto& other : enums) {
                if (other.name == e.name) Fail(path, lineNo, "enumeration declared twice: " + e.name);
            }
            e.comments = std::move(pendingComments);
            pendingComments.clear();
            enums.push_back(std::move(e));
            continue;
        }
        if (enums.empty()) Fail(path, lineNo, "member outside an enumeration");
        std::size_t space = line.find(' ');
        if (space == std::string::npos) Fail(path, lineNo, "expected 'value Member'");
        std::string valueText = line.substr(0, space);
        std::string rest = Trim(line.substr(space + 1));
        Member m{};
        auto [ptr, ec] = std::from_chars(valueText.data(), valueText.data() + valueText.size(), m.value);
        if (ec != std::errc() || ptr != valueText.data() + valueText.size() || m.value < INT32_MIN ||
            m.value > INT32_MAX) {
            Fail(path, lineNo, "value is not a 32-bit whole number: " + valueText);
        }
        std::size_t eq = rest.find('=');
        if (eq == std::string::npos) {
            m.name = rest;
            m.identifier = rest;
        } else {
            m.name = Trim(rest.substr(0, eq));
            m.identifier = Trim(rest.substr(eq + 1));
        }
        if (!IsCppName(m.name)) Fail(path, lineNo, "member '" + m.name + "' is not a C++ name");
        if (m.identifier.empty()) Fail(path, lineNo, "empty identifier");
        Enumeration& e = enums.back();
        for (const auto& other : e.members) {
            if (other.name == m.name || other.identifier == m.identifier)
                Fail(path, lineNo, e.name + ": member named twice: " + m.name);
            if (other.value == m.value) Fail(path, lineNo, e.name + ": value used twice: " + valueText);
        }
        e.members.push_back(std::move(m));
    }
    return enums;
}

void WriteIfChanged(const std::string& path, const std::string& text) {
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::stringstream old;
            old << in.rdbuf();
            if (old.str() == text) return;  // keep the timestamp: nothing rebuilds needlessly
        }
    }
    std::ofstream out(path, std::ios::binary);
    if (!out) Fail(path, 0, "cannot write");
    out << text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: enumgen <Enums.list> <out-header> <out-source>\n";
        return 2;
    }
    const std::vector<Enumeration> enums = Read(argv[1]);

    std::ostringstream h;
    h << "// Generated by tools/enumgen from Enums.list. Do not edit.\n#pragma once\n\n"
         "#include <cstdint>\n#include <span>\n#include <string_view>\n\n"
         "#include \"Repository/Enums/EnumTraits.h\"\n\nnamespace game {\n";
    for (const auto& e : enums) {
        h << "\n";
        for (const auto& c : e.comments) h << "// " << c << "\n";
        h << "enum class " << e.name << " : std::int32_t {\n";
        for (const auto& m : e.members) h << "    " << m.name << " = " << m.value << ",\n";
        h << "};\n";
        h << "template <>\nstruct EnumTraits<" << e.name << "> {\n"
          << "    static constexpr std::string_view Name = \"" << e.name << "\";\n"
          << "    static std::span<const EnumEntry> Entries() noexcept;\n"
          << "    static const EnumNameIndex& Index();\n};\n";
    }
    h << "\n}  // namespace game\n";

    std::ostringstream cpp;
    cpp << "// Generated by tools/enumgen from Enums.list. Do not edit.\n"
           "#include \"Repository/Enums/GameEnums.h\"\n\n"
           "#include \"Repository/Enums/EnumNameIndex.h\"\n\nnamespace game {\n";
    for (const auto& e : enums) {
        cpp << "\nnamespace {\nconstexpr EnumEntry k" << e.name << "Entries[] = {\n";
        for (const auto& m : e.members)
            cpp << "    {" << m.value << ", " << Literal(m.identifier) << "},\n";
        cpp << "};\n}  // namespace\n";
        cpp << "std::span<const EnumEntry> EnumTraits<" << e.name << ">::Entries() noexcept { return k"
            << e.name << "Entries; }\n";
        cpp << "const EnumNameIndex& EnumTraits<" << e.name << ">::Index() {\n"
            << "    static const EnumNameIndex index(k" << e.name << "Entries);\n    return index;\n}\n";
    }
    cpp << "\n}  // namespace game\n";

    WriteIfChanged(argv[2], h.str());
    WriteIfChanged(argv[3], cpp.str());
    return 0;
}
