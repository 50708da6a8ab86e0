#pragma once

// A stand-in for the flow router's TCP side: listens on 127.0.0.1 with an
// ephemeral port, reads the 8-byte framed protocol with its own code (not
// the client's), answers handshakes (code 0 for a known session, 3 for any
// other) and pings, and relays Data frames to the connections of the
// sender's recipients (to every other connection until recipients are set).
// Tests can withhold answers, write raw bytes (a frame cut anywhere, one
// longer than the client accepts), send notices and order a switchover.
// Test support only.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fakecloud
{

class FakeCloud;

class FakeFlowRouter
{
public:
    struct Frame
    {
        uint8_t type = 0;
        std::vector<uint8_t> payload;
    };
    struct Connection
    {
        int socket = -1;
        std::string sessionId; // after a handshake
        int participant = -1;  // index of the session, -1 before a handshake
        bool recipientsSet = false;
        std::vector<int32_t> recipients;
        std::vector<Frame> received;
        bool closed = false;
    };

    FakeFlowRouter();
    ~FakeFlowRouter();
    FakeFlowRouter(const FakeFlowRouter&) = delete;
    FakeFlowRouter& operator=(const FakeFlowRouter&) = delete;

    int port() const { return m_port; }
    // The flow router's HTTP routes below `prefix` ("flowrouter", "1.0") for
    // one flow on this router: POST "flow" answers `flowId`, GET "flow/<id>"
    // this router's address, a ttl and the participants, GET
    // "flow/<id>/session" the session id.
    void serveFlow(FakeCloud& cloud, const std::string& prefix, const std::string& flowId,
                   const std::vector<std::string>& participants, const std::string& sessionId);
    // A session the router accepts, at its participant index.
    void addSession(const std::string& sessionId, int participant);
    void setAnswerHandshakes(bool on);
    void setAnswerPings(bool on);

    // Connections in accept order (closed ones stay, marked).
    size_t connectionCount() const;
    Connection connection(size_t index) const;
    // Waits up to `timeoutMs` for the condition, checked under the lock
    // whenever something arrives.
    bool waitFor(const std::function<bool(const FakeFlowRouter&)>& condition, int timeoutMs = 5000) const;
    // Frames of a type received on a connection.
    std::vector<Frame> framesOf(size_t index, uint8_t type) const;

    void sendRaw(size_t index, const std::vector<uint8_t>& bytes);
    void sendFrame(size_t index, uint8_t type, const std::vector<uint8_t>& payload);
    void sendNotice(size_t index, bool joined, int32_t participant);
    void orderSwitchover(size_t index, const std::string& address);
    void close(size_t index);

    // Protobuf pieces, written apart from the client.
    static std::vector<uint8_t> frame(uint8_t type, const std::vector<uint8_t>& payload);
    static std::vector<uint8_t> response(uint32_t code, uint32_t requestType, const std::string& message = "");
    static std::vector<uint8_t> stringField(const std::string& value);
    // Field 1 varints of a payload (recipients), unpacked form.
    static std::vector<int32_t> varintsOfField1(const std::vector<uint8_t>& payload);
    static std::string stringOfField1(const std::vector<uint8_t>& payload);

private:
    void acceptLoop();
    void readLoop(size_t index);
    void handle(size_t index, const Frame& frame);
    void write(int socket, const std::vector<uint8_t>& bytes);

    int m_listener = -1;
    int m_port = 0;
    bool m_stopping = false;
    bool m_answerHandshakes = true;
    bool m_answerPings = true;
    std::map<std::string, int> m_sessions;
    std::vector<std::unique_ptr<Connection>> m_connections;
    std::vector<std::thread> m_readers;
    std::thread m_acceptor;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
};

} // namespace fakecloud
