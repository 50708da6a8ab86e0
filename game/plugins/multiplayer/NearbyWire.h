#pragma once
// What nearby peers say to each other on the local network: the discovery
// announcement (one UDP datagram), the greeting that opens a session's TCP
// stream, the stream's frames and the unreliable datagrams. Everything read
// here comes from outside the process, so every reader checks lengths and
// fields and refuses what does not fit.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game_plugins::nearby
{
// Names (service, display name) are at most this many bytes, without control
// characters.
constexpr std::size_t kMaxNameLength = 63;
// An announcement or greeting above this size is refused unread.
constexpr std::size_t kMaxHelloSize = 512;

struct Announcement
{
    std::string service;
    std::string displayName;
    std::int32_t peerId = 0;
    std::uint16_t tcpPort = 0;
    std::uint16_t udpPort = 0;
};

std::string FormatAnnouncement(const Announcement& announcement);
// Null for anything that is not an announcement of this game.
std::optional<Announcement> ParseAnnouncement(const std::uint8_t* bytes, std::size_t length);

// The first frame of a session's stream: who opens it and which token the
// receiver must put in front of unreliable datagrams to it.
struct Greeting
{
    std::string service;
    std::string displayName;
    std::int32_t peerId = 0;
    std::uint16_t udpPort = 0;
    std::uint64_t token = 0;
};

std::string FormatGreeting(const Greeting& greeting);
std::optional<Greeting> ParseGreeting(const std::uint8_t* bytes, std::size_t length);

bool IsValidName(const std::string& name);
// A peer id: decimal, 0 to 2147483647, no sign or leading zeros.
std::optional<std::int32_t> ParsePeerId(const std::string& text);

// Stream frames: a 4-byte big-endian length, then that many bytes: a kind
// byte and the payload.
enum FrameKind : std::uint8_t
{
    kFrameGreeting = 1,
    kFrameBlock = 2,
};
constexpr std::size_t kFrameHeaderSize = 4;
std::vector<std::uint8_t> MakeFrame(FrameKind kind, const std::uint8_t* payload, std::size_t length);

// Unreliable datagrams: the receiver's 8-byte token, then the block.
constexpr std::size_t kTokenSize = 8;
constexpr std::size_t kMaxDatagramSize = 65507;
void WriteToken(std::uint64_t token, std::uint8_t* out);
std::uint64_t ReadToken(const std::uint8_t* in);
} // namespace game_plugins::nearby
