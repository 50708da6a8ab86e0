#pragma once

// Reports application opens, sign-ups, tutorial and progress milestones,
// free-form events and purchases to the attribution tracker (AppTracker.h).
// Purchases need no call: the instance listens to storePurchaseEvent for as
// long as it lives. Used from the main thread only.

#include "cloud/core/apptracking/AppTracker.h"
#include "cloud/framework/lang/Event.h"

#include <memory>
#include <string>

namespace tmv::apptrack
{

class AppTrack
{
public:
    struct Config
    {
        std::string urlScheme;
        std::string clientId;
        std::string appleId;
        std::string bundleId;
    };

    explicit AppTrack(const Config& config);
    ~AppTrack();
    AppTrack(const AppTrack&) = delete;
    AppTrack& operator=(const AppTrack&) = delete;

    void launch();
    void signup();
    // "Tutorial_passed" for 0, else "Tutorial_passed_<n>".
    void tutorialPassed(int n);
    void playerProgress(int n);
    void freeFormat(const std::string& name);
    void setIsUpgrade(bool upgrade);
    void sale(const std::string& data);
    // Test server until today plus 10 days.
    void enableDebug();

    // Seven entries: "Sale", price, currency, "", state, receipt, transaction.
    void onPurchase(const std::string& price, const std::string& currency, int transactionState,
                    const std::string& receipt, const std::string& transactionId);

private:
    std::unique_ptr<Tracker> m_tracker;
    lang::Ptr<lang::event::Link> m_link;
};

} // namespace tmv::apptrack
