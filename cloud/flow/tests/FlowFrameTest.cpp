#include "cloud/flow/FlowControlMessage.pb.h"
#include "cloud/flow/FlowFrame.h"
#include "cloud/framework/lang/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace control = com::norvash::ds::flowrouter::message::control;
using tmv::flow::buildFrame;
using tmv::flow::FrameReader;
using tmv::flow::FrameType;
using Bytes = std::vector<uint8_t>;

namespace
{

struct Frame
{
    uint8_t type;
    Bytes payload;
    bool operator==(const Frame& other) const { return type == other.type && payload == other.payload; }
};

struct Collector
{
    FrameReader reader;
    std::vector<Frame> frames;

    bool feed(const Bytes& chunk)
    {
        return reader.feed(chunk.data(), chunk.size(),
                           [this](uint8_t type, Bytes&& payload) { frames.push_back({type, std::move(payload)}); });
    }
};

class ErrorCounter : public lang::log::Listener
{
public:
    ErrorCounter() { lang::log::addListener(this); }
    ~ErrorCounter() override { lang::log::removeListener(this); }
    void onLog(const lang::log::Entry& entry) override
    {
        if (entry.level == lang::log::ERROR)
            messages.push_back(entry.message);
    }
    std::vector<std::string> messages;
};

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

TEST(FlowFrame, EveryFrameTypeHasItsBytes)
{
    control::HandshakeRequestMessage handshake;
    handshake.set_sessionid("ab");
    const Bytes data{0xde, 0xad};
    control::SetRecipientsRequestMessage recipients;
    recipients.add_recipients(0);
    recipients.add_recipients(2);
    control::SwitchoverRequestMessage switchover;
    switchover.set_address("h:1");
    control::ResponseMessage response;
    response.set_code(control::RESPONSE_OK);
    response.set_requesttype(3);
    control::LeftFlowNotificationMessage left;
    left.set_participant(1);
    left.add_participants(0);
    control::JoinFlowNotificationMessage joined;
    joined.set_participant(2);

    const std::vector<std::pair<Bytes, Bytes>> cases = {
        {buildFrame(FrameType::Handshake, handshake), {1, 0, 0, 0, 0, 0, 0, 4, 0x0a, 2, 'a', 'b'}},
        {buildFrame(FrameType::Data, data.data(), data.size()), {1, 1, 0, 0, 0, 0, 0, 2, 0xde, 0xad}},
        {buildFrame(FrameType::SetRecipients, recipients), {1, 2, 0, 0, 0, 0, 0, 4, 0x08, 0, 0x08, 2}},
        {buildFrame(FrameType::SetRecipients, control::SetRecipientsRequestMessage()), {1, 2, 0, 0, 0, 0, 0, 0}},
        {buildFrame(FrameType::Switchover, switchover), {1, 3, 0, 0, 0, 0, 0, 5, 0x0a, 3, 'h', ':', '1'}},
        {buildFrame(FrameType::Response, response), {1, 4, 0, 0, 0, 0, 0, 4, 0x08, 0, 0x10, 3}},
        {buildFrame(FrameType::Ping, control::PingRequestMessage()), {1, 5, 0, 0, 0, 0, 0, 0}},
        {buildFrame(FrameType::LeftFlow, left), {1, 6, 0, 0, 0, 0, 0, 4, 0x08, 1, 0x10, 0}},
        {buildFrame(FrameType::JoinFlow, joined), {1, 7, 0, 0, 0, 0, 0, 2, 0x08, 2}},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;

    EXPECT_EQ(control::ResponseMessage().GetTypeName(), "com.norvash.ds.flowrouter.message.control.ResponseMessage");
}

TEST(FlowFrame, WideValuesTakeTheirVarintWidth)
{
    control::SetRecipientsRequestMessage recipients;
    recipients.add_recipients(300);
    EXPECT_EQ(recipients.ByteSizeLong(), 3u);
    EXPECT_EQ(buildFrame(FrameType::SetRecipients, recipients), (Bytes{1, 2, 0, 0, 0, 0, 0, 3, 0x08, 0xac, 0x02}));

    recipients.set_recipients(0, -1);
    EXPECT_EQ(recipients.ByteSizeLong(), 11u);

    const Bytes big(70000, 7);
    const Bytes frame = buildFrame(FrameType::Data, big.data(), big.size());
    EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 8), (Bytes{1, 1, 0, 0, 0, 1, 0x11, 0x70}));
}

TEST(FlowFrame, FramesComeOutWhateverTheChunking)
{
    const Bytes ping{1, 5, 0, 0, 0, 0, 0, 0};
    const Bytes data{1, 1, 0, 0, 0, 0, 0, 3, 'x', 'y', 'z'};
    const Bytes third{9, 4, 7, 7, 0, 0, 0, 2, 0x08, 0};

    {
        SCOPED_TRACE("header split 3 + 5");
        Collector c;
        EXPECT_TRUE(c.feed(Bytes(data.begin(), data.begin() + 3)));
        EXPECT_TRUE(c.frames.empty());
        EXPECT_TRUE(c.feed(Bytes(data.begin() + 3, data.end())));
        EXPECT_EQ(c.frames, (std::vector<Frame>{{1, {'x', 'y', 'z'}}}));
    }
    {
        SCOPED_TRACE("two frames and four bytes of a third");
        Collector c;
        EXPECT_TRUE(c.feed(concat({ping, data, Bytes(third.begin(), third.begin() + 4)})));
        EXPECT_EQ(c.frames, (std::vector<Frame>{{5, {}}, {1, {'x', 'y', 'z'}}}));
        EXPECT_TRUE(c.feed(Bytes(third.begin() + 4, third.end())));
        ASSERT_EQ(c.frames.size(), 3u);
        // Bytes 0, 2 and 3 are not looked at.
        EXPECT_EQ(c.frames[2], (Frame{4, {0x08, 0}}));
        EXPECT_EQ(c.reader.buffered(), 0u);
    }
    {
        SCOPED_TRACE("one byte at a time, unknown types in between");
        const Bytes stream = concat({data, Bytes{1, 2, 0, 0, 0, 0, 0, 1, 0x08}, Bytes{1, 200, 0, 0, 0, 0, 0, 0}, ping});
        Collector c;
        for (uint8_t byte : stream)
            EXPECT_TRUE(c.feed({byte}));
        std::vector<uint8_t> types;
        for (const auto& frame : c.frames)
            types.push_back(frame.type);
        EXPECT_EQ(types, (std::vector<uint8_t>{1, 2, 200, 5}));
    }
}

TEST(FlowFrame, AFrameAboveTheCapEndsTheStream)
{
    ErrorCounter errors;
    Collector c;
    const Bytes atCap{1, 1, 0, 0, 0, 0x10, 0, 0};
    EXPECT_TRUE(c.feed(atCap)); // exactly 1 MiB is allowed
    c.reader.reset();
    const Bytes tooLong{1, 1, 0, 0, 0, 0x10, 0, 1, 'a'};
    EXPECT_FALSE(c.feed(tooLong));
    EXPECT_TRUE(c.reader.failed());
    EXPECT_EQ(c.reader.buffered(), 0u);
    EXPECT_FALSE(c.feed(Bytes{1, 5, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(c.frames.empty());
    EXPECT_EQ(errors.messages.size(), 1u);
}

TEST(FlowFrame, ControlMessagesThatDoNotParseAreDropped)
{
    ErrorCounter errors;
    control::ResponseMessage response;

    ASSERT_TRUE(tmv::flow::parseControlMessage({0x08, 2, 0x10, 5, 0x1a, 2, 'n', 'o'}, response));
    EXPECT_EQ(response.code(), 2);
    EXPECT_EQ(response.requesttype(), 5u);
    EXPECT_EQ(response.message(), "no");
    ASSERT_TRUE(tmv::flow::parseControlMessage({0x08, 0, 0x10, 0}, response));
    EXPECT_EQ(response.message(), "");

    const std::vector<Bytes> refused = {
        {0x08, 7, 0x10, 0},   // code outside 0-5 would read as success
        {0x08, 0},            // requestType missing
        {0x08},               // cut inside a field
        {0x0a, 5, 'a'},       // length beyond the payload
    };
    for (const auto& payload : refused)
    {
        response.set_code(control::RESPONSE_FAILED);
        EXPECT_FALSE(tmv::flow::parseControlMessage(payload, response));
        EXPECT_FALSE(response.has_code());
    }
    EXPECT_EQ(errors.messages.size(), refused.size());

    control::LeftFlowNotificationMessage left;
    // Field 2 both unpacked and packed; only field 1 matters.
    ASSERT_TRUE(tmv::flow::parseControlMessage({0x08, 3, 0x10, 1, 0x10, 2, 0x12, 2, 4, 5}, left));
    EXPECT_EQ(left.participant(), 3);
    EXPECT_EQ(left.participants_size(), 4);

    control::HandshakeRequestMessage handshake;
    EXPECT_FALSE(tmv::flow::parseControlMessage({}, handshake));
    control::PingRequestMessage ping;
    EXPECT_TRUE(tmv::flow::parseControlMessage({}, ping));
}

TEST(FlowFrame, RouterAddressesNeedAHostAndAPort)
{
    struct Case
    {
        const char* text;
        bool ok;
        const char* host;
        uint16_t port;
    };
    const Case cases[] = {
        {"127.0.0.1:4000", true, "127.0.0.1", 4000},
        {"router.example:1", true, "router.example", 1},
        {"[::1]:65535", true, "::1", 65535},
        {"host:0", false, "", 0},
        {"host:65536", false, "", 0},
        {"host:99999999999", false, "", 0},
        {"host:", false, "", 0},
        {":80", false, "", 0},
        {"host", false, "", 0},
        {"host:8a", false, "", 0},
        {"host:-1", false, "", 0},
        {"ho st:80", false, "", 0},
        {"", false, "", 0},
    };
    for (const auto& c : cases)
    {
        std::string host = "unchanged";
        uint16_t port = 0;
        EXPECT_EQ(tmv::flow::parseRouterAddress(c.text, host, port), c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_EQ(host, c.host);
            EXPECT_EQ(port, c.port);
        }
        else
            EXPECT_EQ(host, "unchanged");
    }
}
