/*
 * Accepts TCP connections on a loopback port and plays the router for them, with one thread that
 * accepts and one reader thread per connection. A reader cuts the byte stream into frames and
 * passes them to handle(), which records them and then answers or relays. The test's thread looks
 * at the same records through the accessors and waitFor(), and injects traffic through sendRaw().
 * m_mutex guards the sessions, connections and switches shared by these threads, and m_changed
 * signals new connections, handled frames and closed streams.
 */
#include "tests/fake_cloud/FakeFlowRouter.h"

#include "tests/fake_cloud/FakeCloud.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace fakecloud
{

namespace
{

// Protobuf varint: seven bits per byte, lowest group first, with the top bit set on each byte but
// the last. 300 becomes 0xac 0x02, and 0 still takes one byte.
void appendVarint(std::vector<uint8_t>& out, uint64_t value)
{
    while (value >= 0x80)
    {
        out.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<uint8_t>(value));
}

// Moves `at` past the bytes it reads, also when it fails. False means the input ended inside a
// varint or ten bytes passed without a last one.
bool readVarint(const std::vector<uint8_t>& in, size_t& at, uint64_t& value)
{
    value = 0;
    for (int shift = 0; shift < 64 && at < in.size(); shift += 7)
    {
        const uint8_t byte = in[at++];
        value |= uint64_t(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return true;
    }
    return false;
}

// Walks the fields of a payload: (number, wire type, varint value or
// length-delimited bytes).
template <class Visit>
void fields(const std::vector<uint8_t>& in, Visit visit)
{
    // Malformed input ends the walk silently, and fields visited before that point stay reported.
    // A key holds the number above three bits of wire type, so 0x0a is field 1 with wire type 2.
    // Other wire types than 0 and 2 stop the walk, because their size is not worked out here.
    size_t at = 0;
    while (at < in.size())
    {
        uint64_t key = 0;
        if (!readVarint(in, at, key))
            return;
        const uint32_t number = uint32_t(key >> 3);
        const uint32_t wire = uint32_t(key & 7);
        if (wire == 0)
        {
            uint64_t value = 0;
            if (!readVarint(in, at, value))
                return;
            visit(number, wire, value, std::vector<uint8_t>());
        }
        else if (wire == 2)
        {
            uint64_t length = 0;
            // Comparing with the bytes left, rather than adding `length` to `at`, keeps a huge
            // length from wrapping around and passing the check.
            if (!readVarint(in, at, length) || length > in.size() - at)
                return;
            visit(number, wire, 0, std::vector<uint8_t>(in.begin() + long(at), in.begin() + long(at + length)));
            at += length;
        }
        else
            return;
    }
}

Answer okAnswer(const std::string& body)
{
    Answer answer;
    answer.body = body;
    return answer;
}

} // namespace

FakeFlowRouter::FakeFlowRouter()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname() reads back below.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 16) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("fake flow router: cannot listen");
    m_port = ntohs(address.sin_port);
    // Started last, when the listener and m_port are set, since the thread uses the listener at
    // once.
    m_acceptor = std::thread([this] { acceptLoop(); });
}

// The order matters. Setting m_stopping and shutting the sockets down under one lock means that no
// connection can slip in between, and the shutdown wakes readers blocked in recv(). The acceptor
// is joined first, so m_readers no longer grows while it is walked. Descriptors are closed after
// the joins, so no thread can touch a number the system has reused.
FakeFlowRouter::~FakeFlowRouter()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        for (auto& connection : m_connections)
            ::shutdown(connection->socket, SHUT_RDWR);
    }
    ::shutdown(m_listener, SHUT_RDWR);
    m_acceptor.join();
    for (auto& reader : m_readers)
        reader.join();
    for (auto& connection : m_connections)
        ::close(connection->socket);
    ::close(m_listener);
}

void FakeFlowRouter::acceptLoop()
{
    for (;;)
    {
        pollfd wait{m_listener, POLLIN, 0};
        // Waits without the lock, in slices of 50 ms, so that m_stopping is noticed even when
        // nobody connects.
        const int ready = ::poll(&wait, 1, 50);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping)
            return;
        if (ready <= 0)
            continue;
        const int socket = ::accept(m_listener, nullptr, nullptr);
        if (socket < 0)
            continue;
        auto connection = std::make_unique<Connection>();
        connection->socket = socket;
        m_connections.push_back(std::move(connection));
        // Entries are never erased, so the index stays valid for the router's life. The reader
        // takes the index and not a reference into the vector, which may move its elements as it
        // grows. It blocks on m_mutex until this pass of the loop lets go.
        const size_t index = m_connections.size() - 1;
        m_readers.emplace_back([this, index] { readLoop(index); });
        m_changed.notify_all();
    }
}

void FakeFlowRouter::readLoop(size_t index)
{
    int socket;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        socket = m_connections[index]->socket;
    }
    std::vector<uint8_t> buffer;
    uint8_t chunk[4096];
    for (;;)
    {
        // Called without the lock, as it may block for as long as the peer is silent.
        const ssize_t got = ::recv(socket, chunk, sizeof chunk, 0);
        if (got <= 0)
            break;
        buffer.insert(buffer.end(), chunk, chunk + got);
        // TCP keeps no frame borders: one recv() may bring several frames or a part of one, so the
        // loop takes out the complete ones and leaves the rest for the next read.
        while (buffer.size() >= 8)
        {
            // Bytes 4 to 7 hold the payload length, highest byte first: 00 00 01 2c is 300, so the
            // frame is complete at 308 buffered bytes. Bytes 0, 2 and 3 are not checked.
            const uint32_t length =
                (uint32_t(buffer[4]) << 24) | (uint32_t(buffer[5]) << 16) | (uint32_t(buffer[6]) << 8) | buffer[7];
            if (buffer.size() < 8 + size_t(length))
                break;
            Frame frame{buffer[1], std::vector<uint8_t>(buffer.begin() + 8, buffer.begin() + 8 + long(length))};
            buffer.erase(buffer.begin(), buffer.begin() + 8 + long(length));
            handle(index, frame);
        }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // The descriptor stays open until the destructor; the mark keeps relayed data from being
    // written to it.
    m_connections[index]->closed = true;
    m_changed.notify_all();
}

// Runs on the reader thread of connection `index` and holds m_mutex throughout, writes included,
// so frames from different threads cannot mix on one socket. The frame is recorded first, whatever
// its type, so tests also see those that get no answer.
void FakeFlowRouter::handle(size_t index, const Frame& frame)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    Connection& from = *m_connections[index];
    from.received.push_back(frame);
    switch (frame.type)
    {
    case 0: // handshake
    {
        // The session and participant are stored even when the answer is withheld, so such a
        // connection can still be sent relayed data. An unknown session sets the participant to
        // -1, which excludes it.
        from.sessionId = stringOfField1(frame.payload);
        const auto known = m_sessions.find(from.sessionId);
        from.participant = known == m_sessions.end() ? -1 : known->second;
        // The qualified name is needed because the parameter `frame` hides the static function.
        // The 0 after the code is the type of the frame being answered, as is the 5 for a ping.
        if (m_answerHandshakes)
            write(from.socket, FakeFlowRouter::frame(4, response(known == m_sessions.end() ? 3 : 0, 0,
                                                                  known == m_sessions.end() ? "unknown session" : "")));
        break;
    }
    case 1: // data
        for (auto& to : m_connections)
        {
            if (to.get() == &from || to->closed || to->participant < 0)
                continue;
            // With a recipient list the default turns to false, so an empty list reaches nobody.
            // With recipients {2}, the connections whose participant is 2 get the frame and others
            // do not.
            bool wanted = !from.recipientsSet;
            for (const int32_t recipient : from.recipients)
                wanted = wanted || recipient == to->participant;
            if (wanted)
                write(to->socket, FakeFlowRouter::frame(1, frame.payload));
        }
        break;
    case 2: // recipients
        from.recipientsSet = true;
        // Replaces the earlier list instead of adding to it.
        from.recipients = varintsOfField1(frame.payload);
        break;
    case 5: // ping
        if (m_answerPings)
            write(from.socket, FakeFlowRouter::frame(4, response(0, 5)));
        break;
    default:
        break;
    }
    m_changed.notify_all();
}

// Callers hold m_mutex. send() may take just part of the bytes, hence the loop. MSG_NOSIGNAL turns
// a write to a closed peer into an error instead of a SIGPIPE that would end the process; the
// remaining bytes are then dropped without a report.
void FakeFlowRouter::write(int socket, const std::vector<uint8_t>& bytes)
{
    size_t written = 0;
    while (written < bytes.size())
    {
        const ssize_t sent = ::send(socket, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        written += size_t(sent);
    }
}

// The map is read when a handshake arrives, so the session must be added before that. Connections
// that have already shaken hands keep their participant.
void FakeFlowRouter::addSession(const std::string& sessionId, int participant)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sessions[sessionId] = participant;
}

// Does not register `sessionId`; a handshake with it is accepted after addSession(). The handlers
// capture finished strings, not the router. The ids go into the JSON unescaped, so they must not
// contain quotes or backslashes.
void FakeFlowRouter::serveFlow(FakeCloud& cloud, const std::string& prefix, const std::string& flowId,
                               const std::vector<std::string>& participants, const std::string& sessionId)
{
    // Prefix "api" gives "/api/flowrouter/1.0/flow", an empty one "/flowrouter/1.0/flow".
    const std::string base = (prefix.empty() ? "" : "/" + prefix) + "/flowrouter/1.0/flow";
    cloud.handle("POST", base, [flowId](const ReceivedRequest&) {
        return okAnswer("{\"flowId\":\"" + flowId + "\"}");
    });
    std::string list;
    for (const auto& account : participants)
        list += (list.empty() ? "" : ",") + std::string("{\"accountId\":\"") + account + "\"}";
    const std::string info = "{\"address\":\"127.0.0.1:" + std::to_string(m_port) + "\",\"ttl\":30000," +
                             "\"participants\":[" + list + "]}";
    cloud.handle("GET", base + "/" + flowId, [info](const ReceivedRequest&) { return okAnswer(info); });
    cloud.handle("GET", base + "/" + flowId + "/session", [sessionId](const ReceivedRequest&) {
        return okAnswer("{\"sessionId\":\"" + sessionId + "\"}");
    });
}

void FakeFlowRouter::setAnswerHandshakes(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answerHandshakes = on;
}

void FakeFlowRouter::setAnswerPings(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answerPings = on;
}

size_t FakeFlowRouter::connectionCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_connections.size();
}

// Returns a snapshot that later frames do not change, and throws std::out_of_range for an index
// not yet accepted.
FakeFlowRouter::Connection FakeFlowRouter::connection(size_t index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return *m_connections.at(index);
}

bool FakeFlowRouter::waitFor(const std::function<bool(const FakeFlowRouter&)>& condition, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;)
    {
        // The condition calls accessors that lock m_mutex themselves, and the mutex is not
        // recursive, so it must run unlocked.
        lock.unlock();
        const bool met = condition(*this);
        lock.lock();
        if (met)
            return true;
        // A notification sent while the condition ran unlocked is missed, so a wait lasts at most
        // 20 ms before the next check. With a timeout of 50 the checks come at about 0, 20 and 40
        // ms unless something arrives, and false follows at 50.
        if (m_changed.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() +
                                                              std::chrono::milliseconds(20))) ==
                std::cv_status::timeout &&
            std::chrono::steady_clock::now() >= deadline)
            return false;
    }
}

std::vector<FakeFlowRouter::Frame> FakeFlowRouter::framesOf(size_t index, uint8_t type) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Frame> frames;
    // An empty result instead of an exception lets a waitFor() condition ask about a connection
    // that is yet to come.
    if (index >= m_connections.size())
        return frames;
    for (const auto& frame : m_connections[index]->received)
        if (frame.type == type)
            frames.push_back(frame);
    return frames;
}

// Adds no header, so the caller decides where a frame is cut. The lock keeps the bytes apart from
// the answers of reader threads.
void FakeFlowRouter::sendRaw(size_t index, const std::vector<uint8_t>& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    write(m_connections.at(index)->socket, bytes);
}

void FakeFlowRouter::sendFrame(size_t index, uint8_t type, const std::vector<uint8_t>& payload)
{
    sendRaw(index, frame(type, payload));
}

void FakeFlowRouter::sendNotice(size_t index, bool joined, int32_t participant)
{
    std::vector<uint8_t> payload{0x08};
    // Widening through int64_t extends the sign, as protobuf does for int32: -1 takes ten bytes, 5
    // takes one.
    appendVarint(payload, uint64_t(int64_t(participant)));
    sendFrame(index, joined ? 7 : 6, payload);
}

void FakeFlowRouter::orderSwitchover(size_t index, const std::string& address)
{
    sendFrame(index, 3, stringField(address));
}

// Just shuts the stream down. The reader thread then wakes and sets `closed`, a moment after this
// returns, so a test that needs the mark has to wait for it.
void FakeFlowRouter::close(size_t index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ::shutdown(m_connections.at(index)->socket, SHUT_RDWR);
}

// The inverse of the parsing in readLoop(): the length goes in from the highest byte down, and
// bytes 2 and 3 stay zero.
std::vector<uint8_t> FakeFlowRouter::frame(uint8_t type, const std::vector<uint8_t>& payload)
{
    const auto length = uint32_t(payload.size());
    std::vector<uint8_t> bytes(8 + payload.size());
    bytes[0] = 1;
    bytes[1] = type;
    for (int i = 0; i < 4; ++i)
        bytes[size_t(4 + i)] = uint8_t(length >> (24 - 8 * i));
    std::copy(payload.begin(), payload.end(), bytes.begin() + 8);
    return bytes;
}

// Fields 1 and 2 are the numbers, written even when zero, and field 3 is the text, left out when
// empty. Code 3, type 0 and "unknown session" give 08 03 10 00 1a 0f and the 15 characters.
std::vector<uint8_t> FakeFlowRouter::response(uint32_t code, uint32_t requestType, const std::string& message)
{
    std::vector<uint8_t> payload{0x08};
    appendVarint(payload, code);
    payload.push_back(0x10);
    appendVarint(payload, requestType);
    if (!message.empty())
    {
        payload.push_back(0x1a);
        appendVarint(payload, message.size());
        payload.insert(payload.end(), message.begin(), message.end());
    }
    return payload;
}

// Field 1 as a length-delimited value: "ab" becomes 0a 02 61 62.
std::vector<uint8_t> FakeFlowRouter::stringField(const std::string& value)
{
    std::vector<uint8_t> payload{0x0a};
    appendVarint(payload, value.size());
    payload.insert(payload.end(), value.begin(), value.end());
    return payload;
}

// Collects repeated fields in order: 08 01 08 03 gives {1, 3}. A packed list has wire type 2 and
// adds nothing.
std::vector<int32_t> FakeFlowRouter::varintsOfField1(const std::vector<uint8_t>& payload)
{
    std::vector<int32_t> values;
    fields(payload, [&](uint32_t number, uint32_t wire, uint64_t value, const std::vector<uint8_t>&) {
        if (number == 1 && wire == 0)
            values.push_back(int32_t(value));
    });
    return values;
}

// The last field 1 wins when there are several; without one the result is empty.
std::string FakeFlowRouter::stringOfField1(const std::vector<uint8_t>& payload)
{
    std::string text;
    fields(payload, [&](uint32_t number, uint32_t wire, uint64_t, const std::vector<uint8_t>& bytes) {
        if (number == 1 && wire == 2)
            text.assign(bytes.begin(), bytes.end());
    });
    return text;
}

} // namespace fakecloud
