#include "cloud/flow/Flow.h"

#include "cloud/core/encoding/StringUtils.h"
#include "cloud/core/requests/Body.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/core/tasks/TaskDispatcher.h"
#include "cloud/core/tasks/Timer.h"
#include "cloud/flow/FlowControlMessage.pb.h"
#include "cloud/flow/FlowFrame.h"
#include "cloud/flow/NetClient.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/lang/Thread.h"
#include "cloud/identity/HalveryIdentity.h"

#include <deque>
#include <memory>

namespace tmv::flow
{

namespace control = com::norvash::ds::flowrouter::message::control;

namespace
{

const char TAG[] = "FLOW";
const char SOURCE[] = "cloud/flow/Flow";

constexpr int64_t HANDSHAKE_DEADLINE_MS = 5000;
constexpr int64_t KEEP_ALIVE_MS = 10000;
constexpr int64_t SWITCHOVER_DEADLINE_MS = 8000;
constexpr int32_t PING_SECONDS = 5;
constexpr int CONNECT_TIMEOUT_MS = 10000;

const char BUSY_TEXT[] = "This instance is currently connecting or already connected to a flow.";
const char FAILED_ATTEMPT_TEXT[] = "This instance has already been used in a connection attempt and cannot be used "
                                   "again. Create a new instance to connect to another flow.";
const char ENDED_TEXT[] =
    "This instance has already been used to connect to a flow. A new Flow instance is needed to continue.";
const char INVALID_TEXT[] = "This instance is currently in an invalid state. This is surely a bug.";

Flow::Response response(const std::string& message, int32_t code)
{
    Flow::Response result;
    result.message = message;
    result.code = code;
    return result;
}

Flow::Response fromException(const CloudServiceException& e)
{
    switch (e.getCode())
    {
    case 403: return response(e.what(), Flow::Response::Forbidden);
    case 404: return response(e.what(), Flow::Response::FlowNotFound);
    case -1: return response(e.what(), Flow::Response::ConnectionFailed);
    default: return response(e.what(), Flow::Response::Failed);
    }
}

// Host and port of "host:port"; the port is the leading digits of the
// second piece, 0 without them.
void splitAddress(const std::string& address, std::string& host, uint16_t& port)
{
    const size_t colon = address.find(':');
    host = address.substr(0, colon);
    uint32_t value = 0;
    if (colon != std::string::npos)
        for (size_t i = colon + 1; i < address.size() && address[i] >= '0' && address[i] <= '9'; ++i)
            value = (value * 10 + uint32_t(address[i] - '0')) & 0xffffffu;
    port = static_cast<uint16_t>(value);
}

} // namespace

class Flow::Impl
{
public:
    enum State
    {
        SIdle,
        SConnecting,
        SHandshaking,
        SConnected,
        SConnectFailed,
        SDisconnected,
    };
    using Done = std::function<void(const Response&)>;

    lang::event::Event<void(std::function<void()>)> event;
    HalveryIdentity* identity;
    StateCallback onConnectionStateChanged;
    DataCallback onDataReceived;
    ParticipantCallback onParticipantStateChanged;
    Done pendingConnect;
    FrameReader reader;
    std::vector<Participant> participants;
    std::string flowId;
    std::string sessionId;
    std::string host;
    uint16_t port = 0;
    State state = SIdle;
    bool switchingOver = false;
    int32_t ttl = 0;
    std::unique_ptr<Timer> pingTimer;
    std::unique_ptr<Timer> watchdogTimer;
    std::unique_ptr<NetClient> netClient;
    lang::Ptr<lang::event::Link> listenerLink;
    std::deque<std::vector<uint8_t>> outgoing;
    // Milliseconds of update time, counted by the watchdog's ticks.
    int64_t clock = 0;
    int64_t lastPingSent = 0;
    int64_t lastPong = 0;
    int64_t handshakeStart = 0;
    int64_t switchoverStart = 0;
    lang::Ptr<TaskDispatcher> dispatcher;

    Impl(HalveryIdentity* identity, const StateCallback& onStateChanged)
        : identity(identity), onConnectionStateChanged(onStateChanged), dispatcher(new TaskDispatcher())
    {
        if (!identity)
            throw CloudServiceException("identity is a mandatory parameter");
        listenerLink = lang::event::listen(event, [](const std::function<void()>& call) { call(); });
        netClient = std::make_unique<NetClient>();
        pingTimer = std::make_unique<Timer>();
        watchdogTimer = std::make_unique<Timer>();
        pingTimer->setCallback([this] {
            sendPing();
            pingTimer->start(PING_SECONDS);
        });
        watchdogTimer->setCallback([this] {
            clock += 1000;
            checkDeadlines();
            watchdogTimer->start(1);
        });
        watchdogTimer->start(1);
    }

    ~Impl()
    {
        dispatcher->clear();
        dispatcher = nullptr;
        netClient.reset();
    }

    void post(std::function<void()> call) { lang::event::post(event, std::move(call)); }

    static ConnectionState publicState(State s)
    {
        switch (s)
        {
        case SConnecting:
        case SHandshaking: return Connecting;
        case SConnected: return Connected;
        case SConnectFailed:
        case SDisconnected: return Disconnected;
        default: return Idle;
        }
    }

    void setConnectionState(State newState, bool notify)
    {
        if (newState == state)
            return;
        const ConnectionState before = publicState(state);
        state = newState;
        const ConnectionState after = publicState(state);
        if (before != after && notify && onConnectionStateChanged)
            post([this, after] {
                if (onConnectionStateChanged)
                    onConnectionStateChanged(after);
            });
    }

    std::pair<std::string, int32_t> misuse() const
    {
        switch (state)
        {
        case SConnecting:
        case SHandshaking:
        case SConnected: return {BUSY_TEXT, Response::Busy};
        case SConnectFailed: return {FAILED_ATTEMPT_TEXT, Response::InstanceUsed};
        case SDisconnected: return {ENDED_TEXT, Response::InstanceUsed};
        default: return {INVALID_TEXT, Response::Failed};
        }
    }

    // Runs the request on the worker; the answer body or the failure comes
    // back on the update thread.
    void request(const std::string& method, const std::string& path, const util::JSON& body,
                 std::function<void(const std::string&)> onBody, std::function<void(const CloudServiceException&)> onError)
    {
        dispatcher->enqueue([this, method, path, body, onBody, onError] {
            FlowRequest request(path);
            request.addHeader("Content-type: application/json");
            request.setBody(JsonBody(body));
            try
            {
                Identity* user = identity->getIdentity();
                if (!user)
                    throw CloudServiceException("no identity", -1);
                NetworkAccessProxy& proxy = CloudNetworkAccessProxy::getInstance();
                const net::HttpResponse answer =
                    method == "POST" ? executeAuthorizedSend(proxy, *user, request, Identity::RequireOwnToken)
                                     : executeAuthorizedGet(proxy, *user, request, Identity::RequireOwnToken);
                post([onBody, text = answer.body] { onBody(text); });
            }
            catch (const CloudServiceException& e)
            {
                post([onError, e] { onError(e); });
            }
        });
    }

    void create(const std::vector<std::string>& accounts, long ttlSeconds, const CreatedCallback& onCreated)
    {
        if (state != SIdle)
        {
            if (onCreated)
                post([this, onCreated] {
                    const auto [text, code] = misuse();
                    onCreated(response("Flow creation failed. " + text, code), "");
                });
            return;
        }
        setConnectionState(SConnecting, true);
        util::JSON body;
        body["ttl"] = static_cast<int64_t>(ttlSeconds) * 1000;
        util::JSON::ArrayType list;
        for (const auto& account : accounts)
            list.emplace_back(account);
        body["participants"] = list;
        request(
            "POST", "flow", body,
            [this, onCreated](const std::string& text) {
                std::string id;
                try
                {
                    util::JSON answer;
                    answer.parse(text);
                    id = answer.getValue("flowId").getString();
                }
                catch (const std::exception& e)
                {
                    setConnectionState(SIdle, true);
                    if (onCreated)
                        onCreated(response("create: An error occurred while parsing the JSON: " + text +
                                               " | Error was: " + e.what(),
                                           Response::Failed),
                                  "");
                    return;
                }
                joinFlow(id, [onCreated, id](const Response& outcome) {
                    if (onCreated)
                        onCreated(outcome, id);
                });
            },
            [this, onCreated](const CloudServiceException& e) {
                setConnectionState(SIdle, true);
                if (onCreated)
                    onCreated(fromException(e), "");
            });
    }

    void join(const std::string& id, const JoinedCallback& onJoined)
    {
        if (state != SIdle)
        {
            if (onJoined)
                post([this, onJoined, id] {
                    const auto [text, code] = misuse();
                    onJoined(response("Failed to join flow with ID: " + id + ". " + text, code));
                });
            return;
        }
        if (id.empty())
        {
            if (onJoined)
                post([onJoined] {
                    onJoined(response("Attempt to join flow without specifying a flow Id.", Response::FlowNotFound));
                });
            return;
        }
        setConnectionState(SConnecting, true);
        joinFlow(id, [onJoined](const Response& outcome) {
            if (onJoined)
                onJoined(outcome);
        });
    }

    void joinFlow(const std::string& id, const Done& done)
    {
        fetchFlowInfo(id, [this, done](const Response& setUp) {
            if (setUp.code != Response::Success)
                return done(setUp);
            connect([this, done](const Response& connected) {
                if (connected.code != Response::Success)
                    return done(response("Connection error: " + connected.message, connected.code));
                sendHandshake(done);
            });
        });
    }

    void fetchFlowInfo(const std::string& id, const Done& done)
    {
        request(
            "GET", "flow/" + urlEncode(id), util::JSON(),
            [this, id, done](const std::string& text) {
                std::string address;
                int32_t newTtl = 0;
                std::vector<Participant> list;
                try
                {
                    util::JSON answer;
                    answer.parse(text);
                    address = answer.getValue("address").getString();
                    const util::JSON& ttlValue = answer.getValue("ttl");
                    ttlValue.checkType(util::JSON::TYPE_NUMBER);
                    newTtl = ttlValue.getInt();
                    for (const auto& entry : answer.getValue("participants").getArray())
                        list.push_back({entry.getValue("accountId").getString(), Idle});
                }
                catch (const std::exception& e)
                {
                    setConnectionState(SIdle, true);
                    if (done)
                        done(response("fetchFlowInfo: An error occurred while parsing the JSON: " + text +
                                          " | Error was: " + e.what(),
                                      Response::Failed));
                    return;
                }
                flowId = id;
                ttl = newTtl;
                participants = list;
                splitAddress(address, host, port);
                getSessionId(id, done);
            },
            [this, done](const CloudServiceException& e) {
                setConnectionState(SIdle, true);
                if (done)
                    done(fromException(e));
            });
    }

    void getSessionId(const std::string& id, const Done& done)
    {
        request(
            "GET", "flow/" + urlEncode(id) + "/session", util::JSON(),
            [this, done](const std::string& text) {
                try
                {
                    util::JSON answer;
                    answer.parse(text);
                    sessionId = answer.getValue("sessionId").getString();
                }
                catch (const std::exception& e)
                {
                    setConnectionState(SConnectFailed, true);
                    if (done)
                        done(response("getSessionId: An error occurred while parsing the JSON: " + text +
                                          " | Error was: " + e.what(),
                                      Response::Failed));
                    return;
                }
                if (done)
                    done(response("", Response::Success));
            },
            [this, done](const CloudServiceException& e) {
                setConnectionState(SConnectFailed, true);
                if (done)
                    done(fromException(e));
            });
    }

    void connect(const Done& onConnected)
    {
        dispatcher->enqueue([this, onConnected] {
            const ConnectResult result = netClient->connect(
                host, port, CONNECT_TIMEOUT_MS,
                [this](NetClient::ConnectionState s) { post([this, s] { onNetState(s); }); },
                [this](const std::vector<uint8_t>& bytes) { post([this, bytes] { onNetData(bytes); }); });
            post([this, onConnected, result] {
                if (result.status == 1)
                {
                    state = SHandshaking;
                    handshakeStart = clock;
                    if (onConnected)
                        onConnected(response(result.message, Response::Success));
                }
                else
                {
                    setConnectionState(SConnectFailed, true);
                    if (onConnected)
                        onConnected(response(result.message, Response::ConnectionFailed));
                }
            });
        });
    }

    void sendMessage(FrameType type, const std::vector<uint8_t>& frame, bool holdable)
    {
        (void)type;
        if (holdable && (!outgoing.empty() || switchingOver))
            outgoing.push_back(frame);
        else
            netClient->send(frame);
    }

    void sendHandshake(const Done& onDone)
    {
        pendingConnect = onDone;
        control::HandshakeRequestMessage message;
        message.set_sessionid(sessionId);
        sendMessage(FrameType::Handshake, buildFrame(FrameType::Handshake, message), false);
    }

    void completePendingConnect(int32_t code, const std::string& text)
    {
        if (!pendingConnect)
            return;
        const Done done = std::move(pendingConnect);
        pendingConnect = nullptr;
        done(response(text, code));
    }

    void sendPing()
    {
        sendMessage(FrameType::Ping, buildFrame(FrameType::Ping, control::PingRequestMessage()), false);
        lastPingSent = clock;
    }

    void startPinging()
    {
        lastPingSent = clock;
        lastPong = clock;
        if (!pingTimer->isRunning())
        {
            sendPing();
            pingTimer->start(PING_SECONDS);
        }
    }

    void flushOutgoing()
    {
        while (!outgoing.empty())
        {
            netClient->send(outgoing.front());
            outgoing.pop_front();
        }
    }

    // The connection is unusable: close it and report the end.
    void endConnection(State endState)
    {
        netClient->disconnect();
        pingTimer->stop();
        reader.reset();
        setConnectionState(endState, true);
    }

    void onNetData(const std::vector<uint8_t>& bytes)
    {
        const bool ok = reader.feed(bytes.data(), bytes.size(),
                                    [this](uint8_t type, std::vector<uint8_t>&& payload) { handleFrame(type, payload); });
        if (!ok && (state == SHandshaking || state == SConnected))
        {
            // The reader has logged the oversized frame.
            endConnection(state == SHandshaking && !switchingOver ? SConnectFailed : SDisconnected);
            completePendingConnect(Response::ConnectionFailed, "The router sent a frame that is too long.");
        }
    }

    void handleFrame(uint8_t type, const std::vector<uint8_t>& payload)
    {
        switch (static_cast<FrameType>(type))
        {
        case FrameType::Data:
            if (state == SConnected && onDataReceived)
                post([handler = onDataReceived, payload] { handler(payload); });
            break;
        case FrameType::Switchover: handleSwitchover(payload); break;
        case FrameType::Response: handleResponse(payload); break;
        case FrameType::LeftFlow:
        case FrameType::JoinFlow: handleNotice(static_cast<FrameType>(type) == FrameType::JoinFlow, payload); break;
        default: break;
        }
    }

    void handleSwitchover(const std::vector<uint8_t>& payload)
    {
        if (state != SConnected)
            return;
        control::SwitchoverRequestMessage message;
        if (!parseControlMessage(payload, message))
            return;
        switchingOver = true;
        switchoverStart = clock;
        std::string newHost;
        uint16_t newPort = 0;
        if (parseRouterAddress(message.address(), newHost, newPort))
        {
            host = newHost;
            port = newPort;
            control::ResponseMessage ack;
            ack.set_code(control::RESPONSE_OK);
            ack.set_requesttype(static_cast<uint32_t>(FrameType::Switchover));
            sendMessage(FrameType::Response, buildFrame(FrameType::Response, ack), false);
            return;
        }
        lang::log::log(TAG, SOURCE, "handleSwitchover", __LINE__, lang::log::ERROR,
                       "Switchover to an unusable router address; closing the connection");
        endConnection(SDisconnected);
    }

    void handleResponse(const std::vector<uint8_t>& payload)
    {
        control::ResponseMessage message;
        if (!parseControlMessage(payload, message))
            return;
        if (message.requesttype() == static_cast<uint32_t>(FrameType::Ping))
        {
            if (state == SConnected)
                lastPong = clock;
            return;
        }
        if (message.requesttype() != static_cast<uint32_t>(FrameType::Handshake) || state != SHandshaking)
            return;
        if (message.code() != control::RESPONSE_OK)
        {
            completePendingConnect(message.code() == control::RESPONSE_SESSION_REFUSED ? Response::HandshakeRejected
                                                                                      : Response::Failed,
                                   "The server handshake failed: (" + std::to_string(message.code()) + ") " +
                                       message.message());
            return;
        }
        setConnectionState(SConnected, !switchingOver);
        switchingOver = false;
        startPinging();
        flushOutgoing();
        completePendingConnect(Response::Success, "");
    }

    void handleNotice(bool joined, const std::vector<uint8_t>& payload)
    {
        if (state != SConnected)
            return;
        control::JoinFlowNotificationMessage message; // same fields as the leave notice
        if (!parseControlMessage(payload, message))
            return;
        const int32_t index = message.participant();
        if (index < 0 || static_cast<size_t>(index) >= participants.size())
            return;
        Participant& entry = participants[static_cast<size_t>(index)];
        entry.connectionState = joined ? Connected : Disconnected;
        if (onParticipantStateChanged && entry.accountId != identity->getSharedAccountId())
            onParticipantStateChanged(entry);
    }

    void checkDeadlines()
    {
        if (state != SHandshaking && state != SConnected)
            return;
        bool within;
        if (state == SConnected && !switchingOver)
            within = lastPingSent == 0 || (clock < lastPingSent + KEEP_ALIVE_MS && clock < lastPong + KEEP_ALIVE_MS);
        else if (state == SConnected)
            within = clock < switchoverStart + SWITCHOVER_DEADLINE_MS;
        else
            within = clock < handshakeStart + HANDSHAKE_DEADLINE_MS;
        if (within)
            return;
        netClient->disconnect();
        reader.reset();
        if (state == SHandshaking && !switchingOver)
        {
            completePendingConnect(Response::ConnectionFailed, "Response to handshake was never received.");
            setConnectionState(SConnectFailed, true);
        }
        else if (state == SHandshaking)
            setConnectionState(SDisconnected, true);
        else
        {
            pingTimer->stop();
            setConnectionState(SDisconnected, true);
        }
    }

    void onNetState(NetClient::ConnectionState s)
    {
        if (s == NetClient::Disconnected)
        {
            reader.reset();
            if (switchingOver)
            {
                pingTimer->stop();
                lang::log::log(TAG, SOURCE, "onNetState", __LINE__, lang::log::INFO, "Switching over...");
                performTCPSwitchover();
            }
            else if (state != SDisconnected)
            {
                pingTimer->stop();
                setConnectionState(SDisconnected, true);
            }
        }
        else if (s == NetClient::Connected && state != SHandshaking && state != SConnected)
            state = SHandshaking;
    }

    void performTCPSwitchover()
    {
        connect([this](const Response& connected) {
            if (connected.code != Response::Success)
                return setConnectionState(SDisconnected, true);
            sendHandshake([this](const Response& handshake) {
                if (handshake.code != Response::Success)
                {
                    netClient->disconnect();
                    setConnectionState(SDisconnected, true);
                }
                else if (state != SConnected)
                    state = SConnected;
            });
        });
    }

    void setRecipients(const std::vector<std::string>& accountIds)
    {
        control::SetRecipientsRequestMessage message;
        for (const auto& id : accountIds)
            for (size_t i = 0; i < participants.size(); ++i)
                if (participants[i].accountId == id)
                {
                    message.add_recipients(static_cast<int32_t>(i));
                    break;
                }
        sendMessage(FrameType::SetRecipients, buildFrame(FrameType::SetRecipients, message), true);
    }

    static void destroy(Impl* impl) { delete impl; }

    void deleteLater()
    {
        pingTimer.reset();
        watchdogTimer.reset();
        dispatcher->clear();
        listenerLink = nullptr;
        if (state == SConnecting || state == SConnected)
            lang::Thread(lang::Functor(&Impl::destroy, this), false);
        else
            delete this;
    }
};

Flow::Flow(HalveryIdentity* identity, const StateCallback& onConnectionStateChanged)
    : m_impl(new Impl(identity, onConnectionStateChanged))
{
}

Flow::~Flow()
{
    m_impl->deleteLater();
}

void Flow::setDataReceivedHandler(const DataCallback& handler)
{
    m_impl->onDataReceived = handler;
}

void Flow::setParticipantStateChangedHandler(const ParticipantCallback& handler)
{
    m_impl->onParticipantStateChanged = handler;
}

void Flow::create(const std::vector<std::string>& participants, long ttlSeconds, const CreatedCallback& onCreated)
{
    m_impl->create(participants, ttlSeconds, onCreated);
}

void Flow::join(const std::string& flowId, const JoinedCallback& onJoined)
{
    m_impl->join(flowId, onJoined);
}

void Flow::send(const std::vector<uint8_t>& data)
{
    m_impl->sendMessage(FrameType::Data, buildFrame(FrameType::Data, data.data(), data.size()), true);
}

void Flow::setRecipients(const std::vector<std::string>& accountIds)
{
    m_impl->setRecipients(accountIds);
}

void Flow::clearRecipients()
{
    m_impl->setRecipients({});
}

std::string Flow::getFlowId() const
{
    return m_impl->flowId;
}

std::vector<Flow::Participant> Flow::getParticipants() const
{
    const std::string own = m_impl->identity->getSharedAccountId();
    std::vector<Participant> result;
    for (const auto& participant : m_impl->participants)
        if (participant.accountId != own)
            result.push_back(participant);
    return result;
}

Flow::ConnectionState Flow::getConnectionState() const
{
    return Impl::publicState(m_impl->state);
}

} // namespace tmv::flow
