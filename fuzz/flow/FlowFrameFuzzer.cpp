// The router's byte stream, fed in chunks whose sizes come from the input:
// the reader emits the same frames as for the whole stream at once, never
// a payload above the cap, and every control message either parses with its
// required fields or is refused.
#include "cloud/flow/FlowControlMessage.pb.h"
#include "cloud/flow/FlowFrame.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{

namespace control = com::norvash::ds::flowrouter::message::control;

struct Frame
{
    uint8_t type;
    std::vector<uint8_t> payload;
    bool operator==(const Frame& other) const { return type == other.type && payload == other.payload; }
};

// A small cap keeps the failure path reachable.
constexpr uint32_t CAP = 4096;

void readControl(const Frame& frame)
{
    control::ResponseMessage response;
    control::SwitchoverRequestMessage switchover;
    control::JoinFlowNotificationMessage joined;
    control::LeftFlowNotificationMessage left;
    google::protobuf::MessageLite* message = nullptr;
    switch (frame.type)
    {
    case 3: message = &switchover; break;
    case 4: message = &response; break;
    case 6: message = &left; break;
    case 7: message = &joined; break;
    default: return;
    }
    if (tmv::flow::parseControlMessage(frame.payload, *message))
    {
        if (!message->IsInitialized())
            std::abort();
        if (frame.type == 4 && (response.code() < 0 || response.code() > 5))
            std::abort();
        if (frame.type == 3)
        {
            std::string host;
            uint16_t port = 0;
            if (tmv::flow::parseRouterAddress(switchover.address(), host, port) && (port == 0 || host.empty()))
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t step = size_t(data[0] % 16) + 1;
    ++data;
    --size;

    std::vector<Frame> whole, chunked;
    tmv::flow::FrameReader all(CAP), pieces(CAP);
    const bool wholeOk = all.feed(data, size, [&](uint8_t type, std::vector<uint8_t>&& payload) {
        if (payload.size() > CAP)
            std::abort();
        whole.push_back({type, std::move(payload)});
    });
    bool piecesOk = true;
    for (size_t offset = 0; offset < size && piecesOk; offset += step)
        piecesOk = pieces.feed(data + offset, std::min(step, size - offset),
                               [&](uint8_t type, std::vector<uint8_t>&& payload) {
                                   chunked.push_back({type, std::move(payload)});
                               });
    if (wholeOk != piecesOk || whole != chunked)
        std::abort();
    for (const auto& frame : whole)
        readControl(frame);
    return 0;
}
