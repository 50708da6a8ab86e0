#include "cloud/core/session/ServerLogger.h"

#include "cloud/core/identity/IdentityLevel2.h"
#include "cloud/core/requests/Body.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/core/session/Herdlink.h"
#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Thread.h"

#include <memory>
#include <mutex>

namespace tmv
{

namespace
{

std::unique_ptr<ServerLogger>& instance()
{
    static std::unique_ptr<ServerLogger> logger;
    return logger;
}

} // namespace

void ServerLogger::start(IdentityLevel2* identity, const std::string& levelText)
{
    if (levelText.empty())
        return;
    if (!instance())
        instance() = std::make_unique<ServerLogger>(identity);
    instance()->setLevel(levelText);
}

ServerLogger* ServerLogger::getInstance()
{
    return instance().get();
}

void ServerLogger::stop(IdentityLevel2* identity)
{
    if (instance() && instance()->m_shared->identity == identity)
        instance().reset();
}

ServerLogger::ServerLogger(IdentityLevel2* identity) : m_shared(std::make_shared<Shared>())
{
    m_shared->identity = identity;
    if (!identity)
        return;
    const std::string clientId = identity->getIdentityLevel1()->getClientId();
    m_shared->url = "apps/" + clientId + "/test_devices/" + Herdlink::getDeviceShortName() + "/logs";
}

ServerLogger::~ServerLogger()
{
    m_shared->alive = false;
    m_shared->registered = false;
    lang::log::removeListener(this);
}

int ServerLogger::parseLevel(const std::string& text)
{
    if (text == "DEBUG")
        return lang::log::DEBUG;
    if (text == "INFO")
        return lang::log::INFO;
    if (text == "WARN")
        return lang::log::WARNING;
    if (text == "ERROR")
        return lang::log::ERROR;
    return 0;
}

std::string ServerLogger::levelName(int level)
{
    switch (level)
    {
    case lang::log::ERROR:
        return "ERROR";
    case lang::log::WARNING:
        return "WARN";
    case lang::log::INFO:
        return "INFO";
    case lang::log::DEBUG:
        return "DEBUG";
    default:
        return "OFF";
    }
}

util::JSON ServerLogger::makeEntry(const lang::log::Entry& entry)
{
    util::JSON json;
    json["message"] = entry.message;
    json["time"] = entry.time;
    json["tag"] = entry.tag;
    json["level"] = levelName(entry.level);
    return json;
}

void ServerLogger::setLevel(const std::string& levelText)
{
    m_level = parseLevel(levelText);
    if (m_shared->registered || m_level < 1 || m_level > 4 || m_shared->url.empty())
        return;
    lang::log::addListener(this);
    m_shared->registered = true;
    scheduleFlush();
}

void ServerLogger::scheduleFlush()
{
    std::weak_ptr<Shared> weak = m_shared;
    ServerLogger* self = this;
    lang::event::postDelay(FLUSH_SECONDS, lang::event::EXECUTE,
                           std::function<void()>(
                               [weak, self]
                               {
                                   const std::shared_ptr<Shared> shared = weak.lock();
                                   if (shared && shared->alive)
                                       self->flush(true);
                               }));
}

void ServerLogger::onLog(const lang::log::Entry& entry)
{
    // A logger switched off by its worker stops collecting before the update
    // thread takes it out of the log's listeners.
    if (!m_shared->registered || entry.level > m_level)
        return;
    util::JSON json = makeEntry(entry);
    std::lock_guard<lang::Mutex> lock(m_pendingMutex);
    m_pending.push_back(std::move(json));
    if (m_pending.size() >= BATCH_SIZE)
        flush(false);
}

void ServerLogger::flush(bool repost)
{
    {
        std::lock_guard<lang::Mutex> lock(m_pendingMutex);
        if (!m_pending.empty())
        {
            std::vector<util::JSON> batch;
            batch.swap(m_pending);
            try
            {
                lang::Ptr<lang::Thread> worker = new lang::Thread(
                    lang::Functor(lang::heldFromNow([shared = m_shared, self = this, batch = std::move(batch)]() mutable
                                                    { send(shared, self, std::move(batch)); })),
                    false);
            }
            catch (const std::exception&)
            {
                // No thread for it: the batch is lost, as a failed send is.
            }
        }
    }
    if (repost && m_shared->registered)
        scheduleFlush();
}

void ServerLogger::send(std::shared_ptr<Shared> shared, ServerLogger* logger, std::vector<util::JSON> entries)
{
    util::JSON body;
    body["logs"] = util::JSON::ArrayType(std::move(entries));
    HalveryRequest request("session", "1", shared->url);
    request.setBody(JsonBody(body));
    std::lock_guard<lang::Mutex> lock(shared->sendMutex);
    try
    {
        executeAuthorizedSend(CloudNetworkAccessProxy::getInstance(), *shared->identity, request,
                              Identity::RequireOwnToken, 1);
    }
    catch (const CloudServiceException& e)
    {
        if (e.getCode() < 400)
            return;
        shared->registered = false;
        // The log's listener set may only change on the update thread.
        lang::event::post(lang::event::EXECUTE, std::function<void()>(
                                                    [shared, logger]
                                                    {
                                                        if (shared->alive && !shared->registered)
                                                            lang::log::removeListener(logger);
                                                    }));
    }
    catch (...)
    {
    }
}

} // namespace tmv
