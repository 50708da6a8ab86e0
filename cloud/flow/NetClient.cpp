#include "cloud/flow/NetClient.h"

#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Mutex.h"
#include "cloud/framework/lang/Signal.h"
#include "cloud/framework/lang/Thread.h"
#include "cloud/framework/net/InetSocket.h"

#include <atomic>
#include <deque>
#include <exception>
#include <mutex>

namespace tmv::flow
{

class NetClient::Impl
{
public:
    Impl()
    {
        lostLink = lang::event::listen(connectionLost, [this] { disconnect(true); });
    }

    lang::event::Event<void()> connectionLost;
    std::atomic<bool> stopping{false};
    std::atomic<ConnectionState> state{NotConnected};
    DataCallback onData;
    std::deque<std::vector<uint8_t>> incoming;
    std::deque<std::vector<uint8_t>> outgoing;
    lang::Mutex mutex;
    lang::Signal wakeup;
    StateCallback onStateChanged;
    lang::Ptr<net::InetSocket> socket;
    lang::Ptr<lang::Thread> writer;
    lang::Ptr<lang::Thread> reader;
    lang::Ptr<lang::event::Link> lostLink;

    // Writes every byte of the buffer; false when stopped first. A failed
    // send is retried after a short pause rather than spinning.
    bool writeAll(const std::vector<uint8_t>& buffer)
    {
        size_t written = 0;
        while (written < buffer.size())
        {
            if (stopping)
                return false;
            try
            {
                const int sent =
                    socket->send(buffer.data() + written, static_cast<int>(buffer.size() - written));
                if (sent > 0)
                    written += static_cast<size_t>(sent);
            }
            catch (const std::exception&)
            {
                lang::Thread::sleep(10);
            }
        }
        return true;
    }

    void writeLoop()
    {
        while (!stopping)
        {
            if (outgoing.empty())
            {
                wakeup.wait();
                std::lock_guard<lang::Mutex> lock(mutex);
                while (!incoming.empty())
                {
                    outgoing.push_back(std::move(incoming.front()));
                    incoming.pop_front();
                }
                wakeup.reset();
            }
            while (!stopping && !outgoing.empty())
            {
                if (!writeAll(outgoing.front()))
                    break;
                outgoing.pop_front();
            }
        }
    }

    void readLoop()
    {
        try
        {
            socket->receive(1024, 100, stopping, [this](const char* data, int count) {
                onData(std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(data),
                                            reinterpret_cast<const uint8_t*>(data) + count));
            });
        }
        catch (...)
        {
        }
        if (stopping)
            return;
        stopping = true;
        wakeup.set();
        lang::event::post(connectionLost);
    }

    void disconnect(bool notify)
    {
        if (state != Connected)
            return;
        state = Disconnecting;
        if (notify && onStateChanged)
            onStateChanged(Disconnecting);
        stopping = true;
        wakeup.set();
        writer = nullptr;
        reader = nullptr;
        socket = nullptr;
        state = Disconnected;
        if (notify && onStateChanged)
            onStateChanged(Disconnected);
    }
};

NetClient::NetClient() : m_impl(new Impl)
{
}

NetClient::~NetClient()
{
    m_impl->disconnect(false);
    m_impl->lostLink = nullptr;
    m_impl->reader = nullptr;
    m_impl->writer = nullptr;
    m_impl->socket = nullptr;
    delete m_impl;
}

ConnectResult NetClient::connect(const std::string& host, int port, int timeoutMs, StateCallback onStateChanged,
                                 DataCallback onData)
{
    ConnectResult result;
    Impl& impl = *m_impl;
    if (impl.state == Connected || !onData)
        return result;
    impl.onData = std::move(onData);
    impl.onStateChanged = std::move(onStateChanged);
    impl.stopping = false;
    try
    {
        impl.socket = new net::InetSocket();
        impl.socket->setTimeout(timeoutMs);
        impl.socket->connect(host, port);
        impl.reader = new lang::Thread(lang::Functor(&Impl::readLoop, &impl), true);
        try
        {
            impl.writer = new lang::Thread(lang::Functor(&Impl::writeLoop, &impl), true);
        }
        catch (...)
        {
            // Stop the reader before its socket goes away.
            impl.stopping = true;
            impl.reader = nullptr;
            throw;
        }
    }
    catch (const std::exception&)
    {
        impl.stopping = true;
        impl.reader = nullptr;
        impl.socket = nullptr;
        return result;
    }
    result.status = 1;
    impl.state = Connected;
    if (impl.onStateChanged)
        impl.onStateChanged(Connected);
    return result;
}

void NetClient::send(const std::vector<uint8_t>& buffer)
{
    std::lock_guard<lang::Mutex> lock(m_impl->mutex);
    m_impl->incoming.push_back(buffer);
    m_impl->wakeup.set();
}

NetClient::ConnectionState NetClient::getConnectionState() const
{
    return m_impl->state;
}

void NetClient::disconnect()
{
    m_impl->disconnect(false);
}

} // namespace tmv::flow
