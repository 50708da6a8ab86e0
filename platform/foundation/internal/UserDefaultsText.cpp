/*
 * Turns one store entry into a line of text and back, and judges whether a file's first line names
 * a format that can be read. Texts are escaped before they are joined with tabs, so a raw tab is
 * always a separator; parsing therefore splits at the tabs first and unescapes each field
 * afterwards. The functions keep no state between calls, and damaged input comes back as false or
 * nullopt instead of an exception.
 */
#include "platform/foundation/internal/UserDefaultsText.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform::internal
{

namespace
{

// Has to stay the beginning of kHeader: the reader compares this name first and looks for the
// version after it.
constexpr char kFormatName[] = "orvex-user-defaults";
constexpr char kHeader[] = "orvex-user-defaults 1";

// The backslash is escaped as well, so a text that really holds a backslash followed by "t"
// doesn't come back as a tab.
std::string Escape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
    {
        switch (c)
        {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

// On false, `out` holds the part decoded so far, so callers drop it.
bool Unescape(const std::string& text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '\\')
        {
            out += text[i];
            continue;
        }
        // Moves on to the letter after the backslash; a text that ends in a single backslash has
        // none and counts as damaged.
        if (++i == text.size())
            return false;
        switch (text[i])
        {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return false;
        }
    }
    return true;
}

// Keeps empty fields, so n tabs give n + 1 parts: "i\t\tcoins\t7" gives "i", "", "coins" and "7",
// the second being an empty owner.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return parts;
        start = tab + 1;
    }
}

char TypeCode(const UserDefaults::Value& value)
{
    // Indexed by the variant's alternative, so the order must follow that of UserDefaults::Value.
    static constexpr char kCodes[] = {'b', 'i', 'd', 's'};
    return kCodes[value.index()];
}

std::string ValueText(const UserDefaults::Value& value)
{
    if (const bool* b = std::get_if<bool>(&value))
        return *b ? "1" : "0";
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value))
        return std::to_string(*i);
    if (const double* d = std::get_if<double>(&value))
    {
        // 17 significant digits bring back exactly the same double; 0.1 is written as
        // 0.10000000000000001.
        char buffer[64];
        std::snprintf(buffer, sizeof(buffer), "%.17g", *d);
        return buffer;
    }
    return Escape(std::get<std::string>(value));
}

std::optional<UserDefaults::Value> ParseValue(char type, const std::string& text)
{
    char* end = nullptr;
    // strtoll sets errno on failure but doesn't clear it on success, so an older error would
    // reject a good number.
    errno = 0;
    switch (type)
    {
    case 'b':
        if (text == "0" || text == "1")
            return UserDefaults::Value(text == "1");
        return std::nullopt;
    case 'i':
    {
        const long long v = std::strtoll(text.c_str(), &end, 10);
        // Text such as "7x" stops before its end, and a number beyond 64 bits sets errno. Empty
        // text needs its own test, as its end is already the terminator.
        if (text.empty() || *end != '\0' || errno != 0)
            return std::nullopt;
        return UserDefaults::Value(static_cast<std::int64_t>(v));
    }
    case 'd':
    {
        const double v = std::strtod(text.c_str(), &end);
        // errno is not consulted here, unlike for integers: a number out of a double's range is
        // kept as strtod returns it, such as infinity.
        if (text.empty() || *end != '\0')
            return std::nullopt;
        return UserDefaults::Value(v);
    }
    case 's':
    {
        std::string s;
        if (!Unescape(text, s))
            return std::nullopt;
        return UserDefaults::Value(std::move(s));
    }
    default:
        return std::nullopt;
    }
}

// A raw CR is never part of an entry (the writer escapes it), so one at the
// end of a line is what a conversion to CR LF line ends added.
std::string WithoutLineEnd(const std::string& line)
{
    return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

} // namespace

const char* UserDefaultsHeader()
{
    return kHeader;
}

// The format's name, then its version 1 or no version at all (lost from a
// damaged header); a later version is a format this store cannot read.
bool IsReadableUserDefaultsHeader(const std::string& line)
{
    const std::size_t nameLength = std::strlen(kFormatName);
    if (line.compare(0, nameLength, kFormatName) != 0)
        return false;
    // The name has no white space, so the trimmed end lies at or after it.
    const std::size_t end = line.find_last_not_of(" \t\r") + 1;
    if (end == nameLength)
        return true;
    // Something follows the name here, so this index is within the line; "orvex-user-defaultsX 1"
    // stops at the X.
    if (line[nameLength] != ' ' && line[nameLength] != '\t')
        return false;
    const std::size_t version = line.find_first_not_of(" \t", nameLength);
    // For "orvex-user-defaults 1" the version starts at 20 and the end is 21, one character; "12"
    // makes two and is refused.
    return end - version == 1 && line[version] == '1';
}

// The field order is a contract with ParseUserDefaultsLine, which picks the fields by position.
std::string FormatUserDefaultsLine(const std::string& key, const std::string& owner, const UserDefaults::Value& value)
{
    std::string line;
    line += TypeCode(value);
    line += '\t';
    line += Escape(owner);
    line += '\t';
    line += Escape(key);
    line += '\t';
    line += ValueText(value);
    return line;
}

std::optional<UserDefaultsLine> ParseUserDefaultsLine(const std::string& text)
{
    // The CR has to go before the split, or it would stick to the value and make "7" unreadable as
    // an integer.
    const std::vector<std::string> parts = SplitTabs(WithoutLineEnd(text));
    if (parts.size() != 4 || parts[0].size() != 1)
        return std::nullopt;
    UserDefaultsLine line;
    if (!Unescape(parts[1], line.owner) || !Unescape(parts[2], line.key))
        return std::nullopt;
    std::optional<UserDefaults::Value> value = ParseValue(parts[0][0], parts[3]);
    if (!value)
        return std::nullopt;
    line.value = std::move(*value);
    return line;
}

} // namespace platform::internal
