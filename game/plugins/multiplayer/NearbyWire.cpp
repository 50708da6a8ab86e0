/*
 * Turns announcements and greetings into tagged lines of text and back, and packs stream frames
 * and tokens as big-endian bytes. Both text readers take the same path: Fields checks the tag and
 * the key order, then each value is checked by itself, and one bad value refuses the whole text. A
 * writer and its reader share a tag and a key order, so a change to one must be made in the other.
 * No state is kept between calls.
 */
#include "game/plugins/multiplayer/NearbyWire.h"

#include <charconv>
#include <cstring>
#include <sstream>

namespace game_plugins::nearby
{
namespace
{
constexpr const char* kAnnouncementTag = "nearby-game/1 announce";
constexpr const char* kGreetingTag = "nearby-game/1 hello";

// Splits "key=value" lines that must come in the given order; null when the
// text is not exactly those lines.
std::optional<std::vector<std::string>> Fields(const std::uint8_t* bytes, std::size_t length, const char* tag,
                                               const std::vector<std::string>& keys)
{
    // The size is checked before the bytes are copied: 512 bytes are read, 513 are refused.
    if (bytes == nullptr || length == 0 || length > kMaxHelloSize)
        return std::nullopt;
    const std::string text(reinterpret_cast<const char*>(bytes), length);
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != tag)
        return std::nullopt;
    std::vector<std::string> values;
    for (const std::string& key : keys)
    {
        // The length test must come first, as it keeps line[key.size()] in range. For the key
        // "id", the line "id" is refused here, while "id=" passes with an empty value that the
        // value checks refuse.
        if (!std::getline(lines, line) || line.size() <= key.size() || line.compare(0, key.size(), key) != 0 ||
            line[key.size()] != '=')
            return std::nullopt;
        // Only the "=" right after the key splits the line, so "name=a=b" gives "a=b".
        values.push_back(line.substr(key.size() + 1));
    }
    if (std::getline(lines, line) && !line.empty())
        return std::nullopt;
    return values;
}

template <typename T>
std::optional<T> ParseNumber(const std::string& text, T low, T high)
{
    // Digits only: the conversion would take a minus sign, and "-0" as 0.
    if (text.empty() || text.size() > 20 || (text.size() > 1 && text[0] == '0') || text[0] < '0' || text[0] > '9')
        return std::nullopt;
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for T is an error, not wrapped: "70000" is no port. Comparing the end
    // refuses "12x", where the conversion stops at the "x".
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<std::uint16_t> ParsePort(const std::string& text)
{
    return ParseNumber<std::uint16_t>(text, 1, 65535);
}
} // namespace

bool IsValidName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxNameLength)
        return false;
    // Unsigned, so that UTF-8 bytes from 0x80 up pass; as negative chars they would compare below
    // 0x20.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f)
            return false;
    return true;
}

std::optional<std::int32_t> ParsePeerId(const std::string& text)
{
    return ParseNumber<std::int32_t>(text, 0, 2147483647);
}

// Names are written unchecked. The caller must have passed them through IsValidName, since a line
// break in one would shift the lines the reader expects.
std::string FormatAnnouncement(const Announcement& a)
{
    std::ostringstream text;
    text << kAnnouncementTag << "\nservice=" << a.service << "\nname=" << a.displayName << "\nid=" << a.peerId
         << "\ntcp=" << a.tcpPort << "\nudp=" << a.udpPort << "\n";
    return text.str();
}

std::optional<Announcement> ParseAnnouncement(const std::uint8_t* bytes, std::size_t length)
{
    auto fields = Fields(bytes, length, kAnnouncementTag, {"service", "name", "id", "tcp", "udp"});
    if (!fields)
        return std::nullopt;
    const std::vector<std::string>& f = *fields;
    // The indexes follow the key list given to Fields above.
    auto id = ParsePeerId(f[2]);
    auto tcp = ParsePort(f[3]);
    auto udp = ParsePort(f[4]);
    if (!IsValidName(f[0]) || !IsValidName(f[1]) || !id || !tcp || !udp)
        return std::nullopt;
    return Announcement{f[0], f[1], *id, *tcp, *udp};
}

std::string FormatGreeting(const Greeting& g)
{
    std::ostringstream text;
    text << kGreetingTag << "\nservice=" << g.service << "\nname=" << g.displayName << "\nid=" << g.peerId
         << "\nudp=" << g.udpPort << "\ntoken=" << g.token << "\n";
    return text.str();
}

std::optional<Greeting> ParseGreeting(const std::uint8_t* bytes, std::size_t length)
{
    auto fields = Fields(bytes, length, kGreetingTag, {"service", "name", "id", "udp", "token"});
    if (!fields)
        return std::nullopt;
    const std::vector<std::string>& f = *fields;
    auto id = ParsePeerId(f[2]);
    auto udp = ParsePort(f[3]);
    // Zero is refused, so a greeting whose token was left at its default does not parse.
    auto token = ParseNumber<std::uint64_t>(f[4], 1, UINT64_MAX);
    if (!IsValidName(f[0]) || !IsValidName(f[1]) || !id || !udp || !token)
        return std::nullopt;
    return Greeting{f[0], f[1], *id, *udp, *token};
}

std::vector<std::uint8_t> MakeFrame(FrameKind kind, const std::uint8_t* payload, std::size_t length)
{
    // The length counts the kind byte but not the header: a payload of 3 bytes gives the size 4
    // and a frame of 8 bytes.
    const std::uint32_t size = static_cast<std::uint32_t>(length + 1);
    std::vector<std::uint8_t> frame(kFrameHeaderSize + 1 + length);
    frame[0] = static_cast<std::uint8_t>(size >> 24);
    frame[1] = static_cast<std::uint8_t>(size >> 16);
    frame[2] = static_cast<std::uint8_t>(size >> 8);
    frame[3] = static_cast<std::uint8_t>(size);
    frame[4] = kind;
    // A null payload is allowed with length 0; memcpy must not be given one.
    if (length > 0)
        std::memcpy(frame.data() + 5, payload, length);
    return frame;
}

void WriteToken(std::uint64_t token, std::uint8_t* out)
{
    // The first byte takes the shift 56, the last the shift 0; ReadToken reverses this. Both need
    // 8 bytes at the pointer.
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<std::uint8_t>(token >> (56 - 8 * i));
}

std::uint64_t ReadToken(const std::uint8_t* in)
{
    std::uint64_t token = 0;
    for (int i = 0; i < 8; ++i)
        token = (token << 8) | in[i];
    return token;
}
} // namespace game_plugins::nearby
