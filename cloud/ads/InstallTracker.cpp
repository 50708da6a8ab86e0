/*
 * Runs two background exchanges with the ads API that share sendForm() and the registry's "ads"
 * branch. ConversionTracker::track() checks a stored flag, sends the report on a thread and posts
 * a closure that settles the state on the main thread. InstallTracker first uses the stored answer
 * and, when that is absent, expired or unreadable, fetches a new one, stores it, rebuilds the list
 * of installed names and posts trackedAppsUpdated. Failures of the registry, the request or the
 * thread start are logged as warnings and do not reach the caller.
 */
#include "cloud/ads/InstallTracker.h"

#include "cloud/ads/AdsRequest.h"
#include "cloud/ads/Config.h"
#include "cloud/ads/internal/ProcessState.h"
#include "cloud/core/requests/Body.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/Format.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/pf/DeviceID.h"
#include "cloud/framework/pf/Launcher.h"
#include "cloud/framework/util/RegistryAccessor.h"

#include <chrono>
#include <exception>

namespace tmv::ads
{

const lang::event::Event<void()> trackedAppsUpdated;

namespace
{

const char* const CONVERSION_TAG = "Ads/ConversionTracker";
const char* const INSTALL_TAG = "Ads/InstallTracker";

// Wall-clock time, because the value is stored and compared again in later runs of the process.
int64_t nowSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Blocks until the answer is there. Both callers catch what it throws.
net::HttpResponse sendForm(tmv::Identity* identity, const std::string& path, const tmv::ParameterList& fields)
{
    AdsRequest request(path);
    request.setBody(tmv::FormDataBody(fields));
    return tmv::executeAuthorizedSend(tmv::CloudNetworkAccessProxy::getInstance(), *identity, request,
                                      tmv::Identity::AllowDeviceToken);
}

// Conversion state: main thread only. The generation tells a report's
// ending closure whether the state it belongs to still stands.
int g_conversionState = 0;
int g_conversionGeneration = 0;

lang::Ptr<lang::Thread>& conversionThread()
{
    static auto* thread = new lang::Ptr<lang::Thread>;
    return *thread;
}

// Runs on the report's thread. The result stays 0 if anything throws, which lets a later track()
// try again.
void sendConversionEvent(tmv::Identity* identity, int generation)
{
    int result = 0;
    try
    {
        tmv::ParameterList fields;
        addFormParameter(fields, "did", pf::DeviceID().getDeviceID());
        const std::map<std::string, std::string> device = Config::getDeviceInfo();
        if (!device.empty())
            addFormParameter(fields, "cs", customParamsJson(device));
        sendForm(identity, "track/download", fields);
        util::RegistryAccessor accessor;
        // Written only after the send has returned without throwing, so a failed report leaves no
        // flag behind.
        accessor.getRegistry()["ads"]["conversionTracked"] = true;
        result = 2;
    }
    catch (const std::exception& e)
    {
        LANG_LOG(CONVERSION_TAG, lang::log::WARNING, "Failed: %s", e.what());
    }
    // The state variables belong to the main thread, so the result travels there as an event
    // instead of being written here.
    lang::event::post(lang::event::EXECUTE, std::function<void()>(
                                                [result, generation]
                                                {
                                                    // For example, a report started under generation 0
                                                    // ends after a reset has made it 1: its closure
                                                    // returns here and leaves the new state and thread
                                                    // alone.
                                                    if (generation != g_conversionGeneration)
                                                        return;
                                                    // Releasing the handle joins the thread. Posting
                                                    // this closure was its last step, so the wait is
                                                    // short.
                                                    conversionThread() = nullptr;
                                                    g_conversionState = result;
                                                }));
}

} // namespace

namespace ConversionTracker
{

void track(tmv::Identity* identity)
{
    if (g_conversionState != 0)
        return;
    if (identity == nullptr)
    {
        static const char* const MESSAGE = "Identity parameter cannot be null";
        LANG_LOG(CONVERSION_TAG, lang::log::ERROR, "%s", MESSAGE);
        throw tmv::CloudServiceException(MESSAGE);
    }
    try
    {
        util::RegistryAccessor accessor;
        util::JSON& ads = accessor.getRegistry()["ads"];
        // Creates the branch on first use, so that the key test below has an object to look in.
        if (ads.isNull())
            ads = util::JSON::ObjectType{};
        if (ads.hasKey("conversionTracked"))
        {
            g_conversionState = 2;
            return;
        }
    }
    catch (const std::exception& e)
    {
        // A registry that cannot be read counts as not reported, and the report is sent.
        LANG_LOG(CONVERSION_TAG, lang::log::WARNING, "Failed to read registry: %s", e.what());
    }
    // From here on further calls to track() return at once; a failed thread start sets the state
    // back to 0.
    g_conversionState = 1;
    try
    {
        // Not owned: the caller's identity outlives the report (its owner may
        // not count references).
        const int generation = g_conversionGeneration;
        // The generation is copied on the main thread and captured by value, so the report's
        // thread does not touch the global counter.
        conversionThread() = new lang::Thread(
            lang::heldFromNow([identity, generation] { sendConversionEvent(identity, generation); }), true);
    }
    catch (const std::exception& e)
    {
        g_conversionState = 0;
        LANG_LOG(CONVERSION_TAG, lang::log::WARNING, "Failed to spawn a thread: %s", e.what());
    }
}

int state()
{
    return g_conversionState;
}

// state() still answers 1 after this returns, until the posted event has run; a track() in between
// does nothing.
void waitForReport()
{
    // Releasing the thread joins it; its result still arrives as a posted event.
    conversionThread() = nullptr;
}

} // namespace ConversionTracker

void internal::resetConversionState()
{
    // Joined before the counter moves: the finished thread has by then posted its closure, which
    // the new generation turns into a no-op.
    conversionThread() = nullptr; // joins a running report
    g_conversionState = 0;
    ++g_conversionGeneration;
}

InstallTracker::InstallTracker(tmv::Identity* identity)
{
    try
    {
        util::RegistryAccessor accessor;
        util::JSON& stored = accessor.getRegistry()["ads"]["installTracker"];
        if (stored.isNull())
            stored = util::JSON::ObjectType{};
        // fetchTrackedApps() adds "ts" itself, so its presence marks an answer that was once
        // stored.
        if (stored.hasKey("ts"))
        {
            // Done even for an expired answer, so that a list is available while the new one is
            // fetched. If the stored answer is malformed this throws past the age check, and a
            // fetch follows however recent it is.
            updateInstalledApps(stored);
            const int64_t fetched = stored.getLong("ts");
            const int64_t ttlHours = stored.getInt("ttl");
            // With ts 1000 and ttl 2 the answer holds until second 8199, as 1000 + 2 * 3600 =
            // 8200.
            if (nowSeconds() < fetched + ttlHours * 3600)
                return;
        }
    }
    catch (const std::exception& e)
    {
        LANG_LOG(INSTALL_TAG, lang::log::WARNING, "Failed to read tracked apps: %s", e.what());
    }
    // Releases the finished thread once a refresh is announced. A failed fetch posts nothing, so
    // its handle stays until the destructor.
    m_updateLink = lang::event::listen(trackedAppsUpdated, [this] { m_fetchThread = nullptr; });
    try
    {
        m_fetchThread = new lang::Thread(lang::heldFromNow([this, identity] { fetchTrackedApps(identity); }), true);
    }
    catch (const std::exception& e)
    {
        LANG_LOG(INSTALL_TAG, lang::log::WARNING, "Failed to spawn a thread: %s", e.what());
    }
}

InstallTracker::~InstallTracker()
{
    // The link goes first, so its callback cannot touch m_fetchThread during teardown. Then the
    // join: the thread uses this object's members and must end while they exist. Destruction can
    // therefore last as long as a running request.
    m_updateLink = nullptr;
    m_fetchThread = nullptr;
}

std::string InstallTracker::getInstalledApps()
{
    std::lock_guard<lang::Mutex> lock(m_mutex);
    return m_installedApps;
}

void InstallTracker::fetchTrackedApps(tmv::Identity* identity)
{
    try
    {
        tmv::ParameterList fields;
        addFormParameter(fields, "did", pf::DeviceID().getDeviceID());
        const net::HttpResponse response = sendForm(identity, "gameList", fields);
        util::JSON answer;
        answer.parse(response.body);
        answer["ts"] = nowSeconds();
        {
            // The accessor's scope ends before updateInstalledApps() starts to query the launcher.
            util::RegistryAccessor accessor;
            accessor.getRegistry()["ads"]["installTracker"] = answer;
        }
        updateInstalledApps(answer);
        // Posted after the new list is in place, because listeners read it back with
        // getInstalledApps().
        lang::event::post(trackedAppsUpdated);
    }
    catch (const std::exception& e)
    {
        LANG_LOG(INSTALL_TAG, lang::log::WARNING, "Failed to fetch tracked apps: %s", e.what());
    }
}

void InstallTracker::updateInstalledApps(const util::JSON& trackedApps)
{
    const int32_t count = trackedApps.getInt("gameCount");
    // Built in a local and stored at the end, so readers see either the old or the new list, and
    // the lock is not held during launcher queries.
    std::string list;
    pf::Launcher launcher;
    for (uint32_t i = 0; i < static_cast<uint32_t>(count); ++i)
    {
        const util::JSON& game = trackedApps.getValue(lang::Format("game_{0}", static_cast<int>(i)).toString());
        const std::string& name = game.getString("name");
        const std::string& scheme = game.getString("scheme");
        // Games that cannot be opened leave no gap: with game_0 "A" and game_2 "C" installed and
        // game_1 not, the list is "A,C".
        if (!launcher.canOpenProgram(scheme, ""))
            continue;
        if (!list.empty())
            list += ",";
        list += name;
    }
    std::lock_guard<lang::Mutex> lock(m_mutex);
    m_installedApps = list;
}

} // namespace tmv::ads
