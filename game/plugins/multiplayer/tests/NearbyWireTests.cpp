// What nearby peers say to each other: announcements and greetings are read
// back as written, and anything else from the network is refused.

#include "game/plugins/multiplayer/NearbyWire.h"

#include <gtest/gtest.h>

namespace
{
using namespace game_plugins::nearby;

std::optional<Announcement> Parse(const std::string& text)
{
    return ParseAnnouncement(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

TEST(NearbyWire, AnnouncementsAndGreetingsReadBackAsWritten)
{
    // Values at the edges: the largest 32-bit id, the lowest usable port, and a name with a space
    // and an apostrophe.
    const std::string announcement = FormatAnnouncement({"race", "Ann's phone", 2147483647, 40000, 1});
    auto parsed = Parse(announcement);
    ASSERT_TRUE(parsed);
    EXPECT_EQ("race", parsed->service);
    EXPECT_EQ("Ann's phone", parsed->displayName);
    EXPECT_EQ(2147483647, parsed->peerId);
    EXPECT_EQ(40000, parsed->tcpPort);
    EXPECT_EQ(1, parsed->udpPort);

    // The other edges: id zero, the highest port and the largest 64-bit token, which a signed or
    // narrower reading would spoil.
    const std::string greeting = FormatGreeting({"race", "Bo", 0, 65535, 18446744073709551615ull});
    auto read = ParseGreeting(reinterpret_cast<const std::uint8_t*>(greeting.data()), greeting.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(0, read->peerId);
    EXPECT_EQ(65535, read->udpPort);
    EXPECT_EQ(18446744073709551615ull, read->token);
    // Neither reads as the other.
    EXPECT_FALSE(Parse(greeting));
}

TEST(NearbyWire, MalformedAnnouncementsAreRefused)
{
    // Most cases below change one field of this text. Checking first that it is accepted shows
    // that a refusal comes from the change.
    const std::string good = FormatAnnouncement({"race", "Ann", 20, 4000, 4001});
    ASSERT_TRUE(Parse(good));
    // When `from` is not in the text, find gives npos and std::string::replace throws, so a
    // changed format fails the test instead of leaving a case that tests nothing.
    auto replace = [&good](const std::string& from, const std::string& to)
    {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Numbers must be plain digits: "-0", "+20" and "020" are refused though a lenient parser
    // would read them. 2147483648 and 65536 are one above the 32-bit signed and 16-bit limits.
    // Names end at 63 characters, so 64 is refused here and 63 accepted below. The last case shows
    // that the order of the fields is fixed.
    const std::string cases[] = {
        "",
        "garbage",
        good.substr(0, good.size() / 2),
        good + "extra=1\n",
        std::string(600, 'x'),
        replace("nearby-game/1", "nearby-game/2"),
        replace("id=20", "id=-20"),
        replace("id=20", "id=-0"),
        replace("id=20", "id=+20"),
        replace("id=20", "id=020"),
        replace("id=20", "id=2147483648"),
        replace("id=20", "id=2x"),
        replace("tcp=4000", "tcp=0"),
        replace("tcp=4000", "tcp=-0"),
        replace("tcp=4000", "tcp=65536"),
        replace("udp=4001", "udp="),
        replace("name=Ann", "name="),
        replace("name=Ann", "name=A\x01nn"),
        replace("name=Ann", "name=" + std::string(64, 'n')),
        replace("service=race", "service=" + std::string(64, 's')),
        replace("service=race\nname=Ann", "name=Ann\nservice=race"),
    };
    for (const std::string& text : cases)
        EXPECT_FALSE(Parse(text)) << text;
    // The longest names fit.
    EXPECT_TRUE(Parse(replace("name=Ann", "name=" + std::string(63, 'n'))));
    // A null pointer is refused whatever length comes with it.
    EXPECT_FALSE(ParseAnnouncement(nullptr, 10));
}

TEST(NearbyWire, FramesCarryABigEndianLengthAndKind)
{
    const std::uint8_t payload[] = {7, 8};
    // The length counts the kind byte and the payload but not its own four bytes: 1 + 2 = 3.
    EXPECT_EQ((std::vector<std::uint8_t>{0, 0, 0, 3, kFrameBlock, 7, 8}), MakeFrame(kFrameBlock, payload, 2));
    std::uint8_t token[kTokenSize];
    // All eight bytes differ, so a wrong byte order shows: the highest, 1, comes first and the
    // lowest, 8, last.
    WriteToken(0x0102030405060708ull, token);
    EXPECT_EQ(1, token[0]);
    EXPECT_EQ(8, token[7]);
    EXPECT_EQ(0x0102030405060708ull, ReadToken(token));
}
} // namespace
