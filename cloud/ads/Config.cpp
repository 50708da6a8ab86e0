/*
 * Builds the form parameters of ad requests in two stages. The constructor writes the fixed ones
 * into m_parameters, and later the tracked-apps event rewrites "ia" while setTargetingParams() and
 * mergeDeviceInfo() rewrite "cs". getParameters() then copies that list under m_mutex and adds
 * what depends on the placement or the moment. The install tracker and the device map belong to
 * the process, not to one Config, and have locks of their own.
 */
#include "cloud/ads/Config.h"

#include "cloud/ads/AdsRequest.h"
#include "cloud/ads/AdsUtils.h"
#include "cloud/ads/InstallTracker.h"
#include "cloud/ads/internal/ProcessState.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/lang/String.h"
#include "cloud/framework/pf/DeviceID.h"
#include "cloud/framework/pf/DeviceInfo.h"
#include "cloud/framework/util/JSON.h"

#include <mutex>

namespace tmv::ads
{

const char* const AD_FORMATS = "video=1.2,interstitial=1.0,rm=1.0,vast=1.0,sdk=1.13.1";

namespace
{

const char* const TAG = "Ads/Config";

// The tracked-apps keeper: made by the first Config, kept for the process.
lang::Ptr<InstallTracker>& trackedAppsKeeper()
{
    // Allocated and not deleted, so no static destructor releases the tracker, and joins its
    // thread, at process exit.
    static lang::Ptr<InstallTracker>* keeper = new lang::Ptr<InstallTracker>;
    return *keeper;
}

std::mutex& keeperLock()
{
    static std::mutex lock;
    return lock;
}

lang::Mutex& deviceMapLock()
{
    static lang::Mutex* lock = new lang::Mutex;
    return *lock;
}

std::map<std::string, std::string>& deviceMap()
{
    static auto* map = new std::map<std::string, std::string>;
    return *map;
}

std::string installedApps()
{
    // The keeper is null before the first Config and after resetConfigState(); both give an empty
    // list.
    std::lock_guard<std::mutex> lock(keeperLock());
    return trackedAppsKeeper() ? trackedAppsKeeper()->getInstalledApps() : std::string();
}

// Adds the entries of `from` whose keys `into` lacks.
void addMissing(std::map<std::string, std::string>& into, const std::map<std::string, std::string>& from)
{
    // map::insert leaves existing keys alone: {a:1} with {a:2, b:3} added becomes {a:1, b:3}.
    // Callers therefore choose who wins by which map they pass as `into`.
    into.insert(from.begin(), from.end());
}

} // namespace

void internal::resetConfigState()
{
    lang::Ptr<InstallTracker> keeper;
    {
        std::lock_guard<std::mutex> lock(keeperLock());
        // The reference is moved out under the lock but released after it. Releasing it can wait
        // for a network request, and installedApps() would block on keeperLock() all that time.
        keeper = trackedAppsKeeper();
        trackedAppsKeeper() = nullptr;
    }
    keeper = nullptr; // joins a running refresh
    std::lock_guard<lang::Mutex> lock(deviceMapLock());
    // The next getDeviceInfo() reads the platform again.
    deviceMap().clear();
}

std::string customParamsJson(const std::map<std::string, std::string>& params)
{
    // Made an object from the start, so that an empty map is still written as one.
    util::JSON object(util::JSON::ObjectType{});
    for (const auto& [key, value] : params)
        object[key] = value;
    return object.toString(false);
}

Config::Config(tmv::Identity* identity) : m_identity(identity)
{
    if (identity == nullptr)
    {
        static const char* const MESSAGE = "Identity cannot be null when creating Ads manager";
        LANG_LOG(TAG, lang::log::ERROR, "%s", MESSAGE);
        throw tmv::CloudServiceException(MESSAGE);
    }
    // Read once: a later setGameScreenPixels() changes neither these fields nor "sw" and "sh".
    m_screenWidth = getScreenWidthPixels();
    m_screenHeight = getScreenHeightPixels();

    addFormParameter(m_parameters, "did", pf::DeviceID().getDeviceID());
    addFormParameter(m_parameters, "mn", pf::DeviceInfo().getManufacturer());
    addFormParameter(m_parameters, "sw", lang::toString(m_screenWidth));
    addFormParameter(m_parameters, "sh", lang::toString(m_screenHeight));
    const std::string networkType = getNetworkType();
    if (!networkType.empty())
        addFormParameter(m_parameters, "nt", networkType);
    addFormParameter(m_parameters, "av", AD_FORMATS);

    // Listening starts before the tracker exists, so a refresh that ends quickly is not missed.
    m_trackedAppsLink = lang::event::listen(trackedAppsUpdated, [this] { onTrackedAppsUpdated(); });
    {
        std::lock_guard<std::mutex> lock(keeperLock());
        // A later Config shares the first one's tracker, and its own identity is not used for
        // tracking.
        if (!trackedAppsKeeper())
            trackedAppsKeeper() = new InstallTracker(identity);
    }
    // Holds the list restored from the registry, if there was one; a finished refresh replaces it
    // through onTrackedAppsUpdated().
    addFormParameter(m_parameters, "ia", installedApps());
}

Config::~Config()
{
    // The callback captures this and locks m_mutex. As the last member, m_mutex would be destroyed
    // before the link, so the link has to go first.
    m_trackedAppsLink = nullptr;
}

void Config::onTrackedAppsUpdated()
{
    // Read before m_mutex is taken, so the keeper's lock is not nested inside it.
    const std::string apps = installedApps();
    std::lock_guard<lang::Mutex> lock(m_mutex);
    setFormParameter(m_parameters, "ia", apps);
}

void Config::startSession()
{
    std::lock_guard<lang::Mutex> lock(m_mutex);
    m_sessionStartMillis = lang::timerMillis();
}

void Config::setTargetingParams(const std::map<std::string, std::string>& params)
{
    // An empty map changes nothing; it does not clear earlier values.
    if (params.empty())
        return;
    std::lock_guard<lang::Mutex> lock(m_mutex);
    // After the merge each call starts again from the device map, which drops the previous call's
    // values. With device {ppi:320}, params {ppi:1, level:3} give {ppi:320, level:3}.
    // getDeviceInfo() locks deviceMapLock() inside m_mutex but does not take m_mutex itself, so
    // the order cannot invert.
    if (m_deviceInfoMerged)
        m_customParams = getDeviceInfo();
    addMissing(m_customParams, params);
    setFormParameter(m_parameters, "cs", customParamsJson(m_customParams));
}

void Config::setPlacementTargetingParams(const std::string& placement,
                                         const std::map<std::string, std::string>& params)
{
    std::lock_guard<lang::Mutex> lock(m_mutex);
    if (params.empty())
        m_placementParams.erase(placement);
    else
        m_placementParams[placement] = params;
}

void Config::mergeDeviceInfo()
{
    {
        std::lock_guard<lang::Mutex> lock(m_mutex);
        if (m_deviceInfoMerged)
            return;
    }
    // Called without m_mutex, since the first call queries the platform. Another thread may
    // complete the merge meanwhile, hence the second check of the flag.
    std::map<std::string, std::string> merged = getDeviceInfo();
    std::lock_guard<lang::Mutex> lock(m_mutex);
    if (m_deviceInfoMerged)
        return;
    addMissing(merged, m_customParams);
    m_customParams = merged;
    setFormParameter(m_parameters, "cs", customParamsJson(m_customParams));
    m_deviceInfoMerged = true;
}

tmv::ParameterList Config::getParameters(const std::string& placement)
{
    tmv::ParameterList list;
    int64_t sessionStart = -1;
    int directAdIndex = 1;
    {
        std::lock_guard<lang::Mutex> lock(m_mutex);
        list = m_parameters;
        sessionStart = m_sessionStartMillis;
        directAdIndex = m_directAdIndex;
        const auto own = m_placementParams.find(placement);
        if (own != m_placementParams.end())
        {
            // Works on copies, so the shared values stay untouched. The placement's values win:
            // own {level:1} and shared {level:2, ppi:320} send {level:1, ppi:320}.
            std::map<std::string, std::string> merged = own->second;
            addMissing(merged, m_customParams);
            setFormParameter(list, "cs", customParamsJson(merged));
        }
    }
    // -1 means that startSession() has not run, and "sd" is then left out.
    if (sessionStart != -1)
    {
        // Whole seconds, cut off: 12999 ms are sent as 12.
        const int64_t seconds = (lang::timerMillis() - sessionStart) / 1000;
        addFormParameter(list, "sd", lang::toString(static_cast<long>(seconds)));
    }
    addFormParameter(list, "si", lang::toString(directAdIndex));
    return list;
}

void Config::incrementDirectAdIndex()
{
    std::lock_guard<lang::Mutex> lock(m_mutex);
    ++m_directAdIndex;
}

std::map<std::string, std::string> Config::getDeviceInfo()
{
    std::lock_guard<lang::Mutex> lock(deviceMapLock());
    std::map<std::string, std::string>& cache = deviceMap();
    // Empty means not read yet. That works because "ppi" is stored on every read, even when the
    // identifiers are missing.
    if (!cache.empty())
        return cache;
    const std::string advertisingId = getAdvertisingIdentifier();
    // Without an identifier the tracking flag is left out too.
    if (!advertisingId.empty())
    {
        cache["advertisingId"] = advertisingId;
        cache["advertisingTracking"] = isAdvertisingTrackingEnabled() ? "true" : "false";
    }
    const std::string bundleId = getBundleIdentifier();
    if (!bundleId.empty())
        cache["bundleId"] = bundleId;
    cache["ppi"] = lang::toString(getScreenDpi());
    return cache;
}

} // namespace tmv::ads
