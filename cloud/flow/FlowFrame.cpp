#include "cloud/flow/FlowFrame.h"

#include "cloud/framework/lang/Log.h"

#include <google/protobuf/message_lite.h>

#include <cstring>

namespace tmv::flow
{

namespace
{
const char TAG[] = "FLOW";
const char SOURCE[] = "cloud/flow/FlowFrame";
} // namespace

std::vector<uint8_t> buildFrame(FrameType type, const uint8_t* payload, size_t size)
{
    std::vector<uint8_t> frame;
    frame.reserve(FRAME_HEADER_SIZE + size);
    const auto length = static_cast<uint32_t>(size);
    frame.insert(frame.end(), {1, static_cast<uint8_t>(type), 0, 0, static_cast<uint8_t>(length >> 24),
                               static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 8),
                               static_cast<uint8_t>(length)});
    if (size > 0)
        frame.insert(frame.end(), payload, payload + size);
    return frame;
}

std::vector<uint8_t> buildFrame(FrameType type, const google::protobuf::MessageLite& message)
{
    std::vector<uint8_t> payload(message.ByteSizeLong());
    if (!payload.empty())
        message.SerializeWithCachedSizesToArray(payload.data());
    return buildFrame(type, payload.data(), payload.size());
}

bool FrameReader::feed(const uint8_t* data, size_t size, const Handler& handler)
{
    if (m_failed)
        return false;
    if (size > 0)
        m_buffer.insert(m_buffer.end(), data, data + size);
    for (;;)
    {
        const size_t available = m_buffer.size() - m_start;
        if (!m_headerPending)
        {
            if (available < FRAME_HEADER_SIZE)
                break;
            std::memcpy(m_header, m_buffer.data() + m_start, FRAME_HEADER_SIZE);
            m_length = (uint32_t(m_header[4]) << 24) | (uint32_t(m_header[5]) << 16) | (uint32_t(m_header[6]) << 8) |
                       uint32_t(m_header[7]);
            m_start += FRAME_HEADER_SIZE;
            m_headerPending = true;
            if (m_length > m_maxPayload)
            {
                lang::log::log(TAG, SOURCE, "feed", __LINE__, lang::log::ERROR,
                               "Frame of type %u declares %u bytes, more than the limit of %u", unsigned(m_header[1]),
                               unsigned(m_length), unsigned(m_maxPayload));
                reset();
                m_failed = true;
                return false;
            }
            continue;
        }
        if (available < m_length)
            break;
        std::vector<uint8_t> payload(m_buffer.begin() + static_cast<std::ptrdiff_t>(m_start),
                                     m_buffer.begin() + static_cast<std::ptrdiff_t>(m_start + m_length));
        m_start += m_length;
        const uint8_t type = m_header[1];
        m_headerPending = false;
        m_length = 0;
        std::memset(m_header, 0, sizeof m_header);
        if (handler)
            handler(type, std::move(payload));
        if (m_failed)
            return false;
    }
    // Keep the held bytes at the front so the buffer does not creep.
    if (m_start > 0)
    {
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_start));
        m_start = 0;
    }
    return true;
}

size_t FrameReader::buffered() const
{
    return m_buffer.size() - m_start + (m_headerPending ? FRAME_HEADER_SIZE : 0);
}

void FrameReader::reset()
{
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    m_start = 0;
    m_length = 0;
    m_headerPending = false;
    m_failed = false;
    std::memset(m_header, 0, sizeof m_header);
}

bool parseControlMessage(const std::vector<uint8_t>& payload, google::protobuf::MessageLite& message)
{
    message.Clear();
    const bool parsed = message.ParsePartialFromArray(payload.data(), static_cast<int>(payload.size()));
    if (parsed && message.IsInitialized())
        return true;
    lang::log::log(TAG, SOURCE, "parseControlMessage", __LINE__, lang::log::ERROR,
                   "Dropping a %s of %zu bytes that does not parse", message.GetTypeName().c_str(), payload.size());
    message.Clear();
    return false;
}

bool parseRouterAddress(const std::string& address, std::string& host, uint16_t& port)
{
    const size_t colon = address.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= address.size() || address.size() - colon - 1 > 5)
        return false;
    uint32_t value = 0;
    for (size_t i = colon + 1; i < address.size(); ++i)
    {
        const char c = address[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + uint32_t(c - '0');
    }
    if (value < 1 || value > 65535)
        return false;
    std::string name = address.substr(0, colon);
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']')
        name = name.substr(1, name.size() - 2);
    for (const char c : name)
        if (static_cast<unsigned char>(c) <= ' ' || c == '/' || c == '[' || c == ']')
            return false;
    if (name.empty())
        return false;
    host = name;
    port = static_cast<uint16_t>(value);
    return true;
}

} // namespace tmv::flow
