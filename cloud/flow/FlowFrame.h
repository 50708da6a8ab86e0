#pragma once

// The frames of a flow's TCP connection: an 8-byte header (byte 0 = 1, byte
// 1 = type, bytes 2-3 = 0, bytes 4-7 = payload length, big-endian) and the
// payload. The network client moves raw bytes; these helpers give them
// their shape in both directions.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace google::protobuf
{
class MessageLite;
}

namespace tmv::flow
{

enum class FrameType : uint8_t
{
    Handshake = 0,
    Data = 1,
    SetRecipients = 2,
    Switchover = 3,
    Response = 4,
    Ping = 5,
    LeftFlow = 6,
    JoinFlow = 7,
};

constexpr size_t FRAME_HEADER_SIZE = 8;
// Largest payload a frame may declare. A longer one ends the connection
// instead of growing the receive buffer without bound.
constexpr uint32_t MAX_FRAME_PAYLOAD = 1u << 20;

// One contiguous buffer: header, then the payload.
std::vector<uint8_t> buildFrame(FrameType type, const uint8_t* payload, size_t size);
// The message is serialised into exactly its byte size.
std::vector<uint8_t> buildFrame(FrameType type, const google::protobuf::MessageLite& message);

// Cuts frames out of the byte stream, whatever the chunking. Bytes 0, 2
// and 3 of a header are not looked at; every type is emitted (the caller
// ignores the ones it does not handle).
class FrameReader
{
public:
    using Handler = std::function<void(uint8_t type, std::vector<uint8_t>&& payload)>;

    explicit FrameReader(uint32_t maxPayload = MAX_FRAME_PAYLOAD) : m_maxPayload(maxPayload) {}

    // Appends the chunk and hands every completed frame to the handler, in
    // order. Returns false (and logs one error) once a header declared a
    // payload above the cap; the reader then stays failed and takes no more
    // bytes: the connection has to end.
    bool feed(const uint8_t* data, size_t size, const Handler& handler);

    bool failed() const { return m_failed; }
    // Bytes held that do not yet make a frame (pending header included).
    size_t buffered() const;
    // Forgets everything held, as for a new connection.
    void reset();

private:
    std::vector<uint8_t> m_buffer;
    size_t m_start = 0;
    uint8_t m_header[FRAME_HEADER_SIZE] = {};
    uint32_t m_length = 0;
    bool m_headerPending = false;
    bool m_failed = false;
    uint32_t m_maxPayload;
};

// Reads a received control message. A payload that does not parse, or that
// lacks a required field, is refused with one logged error so that nobody
// acts on default values.
bool parseControlMessage(const std::vector<uint8_t>& payload, google::protobuf::MessageLite& message);

// A switchover address: host, a colon and a decimal port 1-65535 (the last
// colon separates, so a bracketed IPv6 host works too). False when it is
// not of that form.
bool parseRouterAddress(const std::string& address, std::string& host, uint16_t& port);

} // namespace tmv::flow
