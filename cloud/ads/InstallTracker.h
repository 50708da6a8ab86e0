#pragma once

// Facts about the installation rather than single ads.
//
// ConversionTracker: tells the ads API once per installation that the game
// was installed and run ("track/download" with did and cs). A registry
// flag ("ads"/"conversionTracked", its presence alone counts) keeps a
// succeeded report from being sent again; a failed one is tried again at
// the next track() (the manager calls it at creation and at each session
// start). The report runs on a thread of its own and ends on the main
// thread.
//
// InstallTracker: the publisher's apps that are installed here. The ads
// API names them ("gameList"); the answer is kept in the registry
// ("ads"/"installTracker", with the client's fetch time "ts") for "ttl"
// hours, and each app counts when the launcher can open its scheme. One per
// process, made by the first ads Config. A refresh posts trackedAppsUpdated.

#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Mutex.h"
#include "cloud/framework/lang/Object.h"
#include "cloud/framework/lang/Thread.h"
#include "cloud/framework/util/JSON.h"

#include <string>

namespace tmv
{
class Identity;
}

namespace tmv::ads
{

extern const lang::event::Event<void()> trackedAppsUpdated;

namespace ConversionTracker
{

// Main thread. Throws CloudServiceException for a null identity unless the
// report is done or running.
void track(tmv::Identity* identity);
// 0 nothing running and not reported, 1 running, 2 reported.
int state();
// Main thread. Waits for a running report: the report borrows the identity
// it was given, so whoever passed it calls this before that identity goes.
void waitForReport();

} // namespace ConversionTracker

class InstallTracker : public lang::Object
{
public:
    explicit InstallTracker(tmv::Identity* identity);
    ~InstallTracker() override;

    // Comma-separated names, in the order of their numbers; any thread.
    std::string getInstalledApps();
    // The "gameList" request and the refresh (blocking).
    void fetchTrackedApps(tmv::Identity* identity);
    // Throws the JSON reader's exceptions for a missing or mistyped member;
    // the list then stays as it was.
    void updateInstalledApps(const util::JSON& trackedApps);

private:
    std::string m_installedApps;
    lang::Mutex m_mutex;
    lang::Ptr<lang::Thread> m_fetchThread;
    lang::Ptr<lang::event::Link> m_updateLink;
};

} // namespace tmv::ads
