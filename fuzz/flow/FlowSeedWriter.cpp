// Writes the flow target's seeds with the client's own frame builder: streams
// of the router's frames (data, a switchover, responses, joins and leaves)
// behind the byte that sets the chunk size.
//   orvex-fuzz-seeds-flow fuzz/flow/corpus/fuzz_flow_frames

#include "cloud/flow/FlowControlMessage.pb.h"
#include "cloud/flow/FlowFrame.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace control = com::norvash::ds::flowrouter::message::control;
using tmv::flow::buildFrame;
using tmv::flow::FrameType;
using Bytes = std::vector<uint8_t>;

void Append(Bytes& stream, const Bytes& frame)
{
    stream.insert(stream.end(), frame.begin(), frame.end());
}

// The target takes the first byte modulo 16 plus one as its chunk size, so a step of 0 to 15
// stands for chunks of 1 to 16 bytes. The file is truncated first, so a rerun replaces a seed and
// does not append to it.
void Write(const std::filesystem::path& folder, const std::string& name, uint8_t step, const Bytes& stream)
{
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.put(static_cast<char>(step));
    out.write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
}

// A null message leaves the field unset, while an empty string still sets it, so the two give
// different payloads.
Bytes Response(control::ResponseCode code, uint32_t requestType, const char* message)
{
    control::ResponseMessage response;
    response.set_code(code);
    response.set_requesttype(requestType);
    if (message != nullptr)
        response.set_message(message);
    return buildFrame(FrameType::Response, response);
}

// Any type but JoinFlow fills the leave message, yet the frame is built with the type as passed,
// so callers must pass only JoinFlow or LeftFlow.
Bytes Participants(FrameType type, int32_t participant, std::vector<int32_t> others)
{
    control::JoinFlowNotificationMessage joined;
    control::LeftFlowNotificationMessage left;
    // Points at whichever message gets filled; both live until the frame is built.
    google::protobuf::MessageLite* message = &joined;
    if (type == FrameType::JoinFlow)
    {
        joined.set_participant(participant);
        for (int32_t other : others)
            joined.add_participants(other);
    }
    else
    {
        left.set_participant(participant);
        for (int32_t other : others)
            left.add_participants(other);
        message = &left;
    }
    return buildFrame(type, *message);
}

Bytes Switchover(const char* address)
{
    control::SwitchoverRequestMessage switchover;
    switchover.set_address(address);
    return buildFrame(FrameType::Switchover, switchover);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: orvex-fuzz-seeds-flow <seed folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // Creates missing parent folders too and throws on failure, which ends the run before any seed
    // is written.
    std::filesystem::create_directories(folder);

    const uint8_t data[] = {'r', 'a', 'c', 'e', 0, 1, 2, 3};
    // A session as the router runs it: the handshake's answer, a join, data, a leave.
    Bytes session;
    Append(session, Response(control::RESPONSE_OK, 0, nullptr));
    Append(session, Participants(FrameType::JoinFlow, 2, {1, 2}));
    Append(session, buildFrame(FrameType::Data, data, sizeof data));
    // A data frame with no payload, followed by another frame, so the reader has to emit the empty
    // one and carry on.
    Append(session, buildFrame(FrameType::Data, nullptr, 0));
    Append(session, Participants(FrameType::LeftFlow, 1, {2}));
    // One stream under three chunk sizes: 15 gives 16 bytes, 0 gives single bytes, 6 gives 7,
    // which cuts frames at shifting places.
    Write(folder, "session-whole", 15, session);
    Write(folder, "session-bytewise", 0, session);
    Write(folder, "session-split-7", 6, session);

    Bytes refusals;
    Append(refusals, Response(control::RESPONSE_SESSION_REFUSED, 0, "no such session"));
    Append(refusals, Response(control::RESPONSE_BAD_REQUEST, 2, "recipients"));
    Append(refusals, Response(control::RESPONSE_INTERNAL_ERROR, 5, ""));
    Write(folder, "refusals", 3, refusals);

    Bytes moves;
    Append(moves, Switchover("router-2.test:9000"));
    // The host itself holds colons here, so the port is not simply what follows the first one.
    Append(moves, Switchover("[::1]:9001"));
    // The frame is well formed; only the address inside lacks a port.
    Append(moves, Switchover("no-port"));
    Write(folder, "switchovers", 4, moves);

    Bytes alone;
    // A leave that lists no other participants, so the repeated field is empty.
    Append(alone, Participants(FrameType::LeftFlow, 3, {}));
    Append(alone, Participants(FrameType::JoinFlow, 4, {4}));
    Write(folder, "participants", 1, alone);
    return 0;
}
