#pragma once

// The ads service's central object: named placements, each with its
// requester and current view, the priority between them, display time and
// banner rotation, retries, the display counter, rewards, clicks and the
// tracking reports. Every operation and callback runs on the main thread
// (the thread that pumps the cloud update); fetches and reports run one at
// a time on the manager's own worker.

#include "cloud/ads/AdRequester.h"
#include "cloud/ads/View.h"
#include "cloud/core/tasks/Timer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tmv
{
class Identity;
}

namespace tmv::ads
{

enum RewardResult
{
    NotCompleted = 0,
    Pending = 2,
    Granted = 3,
    ClaimFailed = 4,
};

enum EventType
{
    Impression = 0,
    Click = 1,
};

class RewardListener
{
public:
    // Granted carries the claim's voucher id; every other result "".
    virtual void onRewardChanged(const std::string& placement, int result, const std::string& voucherId) = 0;

protected:
    ~RewardListener() = default;
};

// One placement's record.
struct Ad
{
    AdParams params;
    lang::Ptr<AdRequester> requester;
    lang::Ptr<View> view;
    lang::Ptr<lang::event::Link> stateLink;
    lang::Ptr<lang::event::Link> trackingLink;
    tmv::Timer retryTimer;
    tmv::Timer displayTimer;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Renderer* renderer = nullptr; // not owned
    bool displayed = false;
    bool refreshDue = false;
    bool rotating = false;
    bool showPending = false;
    bool usePassback = false;
    int configCounter = 0;
    int remainingDisplays = 0;
    int64_t lastResultMillis = 0;
    std::function<void()> deferredImpression;
    bool rewardPending = false;
};

class Manager
{
public:
    class Listener
    {
    public:
        virtual void onStateChanged(const std::string& placement, int state) = 0;
        virtual void onSizeChanged(const std::string& placement, int width, int height) = 0;
        // True when the game handled the in-ad action; the ad is then hidden.
        virtual bool onActionInvoked(const std::string& placement, const std::string& action) = 0;

    protected:
        ~Listener() = default;
    };

    // Throws CloudServiceException for a null identity (not owned).
    explicit Manager(tmv::Identity* identity);
    ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    void setListener(Listener* listener);
    void setRewardListener(RewardListener* listener);

    // The first call for a name creates the placement and fetches its ad;
    // later calls change nothing.
    void addPlacement(const std::string& name, Renderer* renderer);
    void addPlacement(const std::string& name, int x, int y, int width, int height);

    void setTargetingParams(const std::map<std::string, std::string>& params);
    void setPlacementTargetingParams(const std::string& name, const std::map<std::string, std::string>& params);
    void setTrackingParams(const std::string& name, const std::map<std::string, std::string>& params);

    void startSession();
    // True when the ad went on screen now.
    bool showAd(const std::string& name);
    void hideAd(const std::string& name);
    void refresh(const std::string& name);

    // A click on a banner the game draws itself.
    void handleClick(const std::string& name);
    // An EventType report of a banner the game draws itself.
    void trackEvent(const std::string& name, int type, const std::string& id);

    // Test seams: the placement record (null when unknown) and the clock
    // of the display waits and staleness rules (milliseconds).
    const Ad* placement(const std::string& name) const;
    void setClockForTests(std::function<int64_t()> clock);

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace tmv::ads
