#pragma once

#include <functional>
#include <string>

// A full-screen ad: loaded from the sandbox when made, shown over the main
// view, and used up once closed.
namespace platform::ads
{

struct InterstitialAdDelegate
{
    std::function<bool(bool willLeaveApplication)> actionShouldBegin;
    std::function<void(const std::string& error)> didFail;
    std::function<void()> didUnload;
    std::function<void()> actionDidFinish;
    std::function<void()> didLoad;
};

// How a shown ad covers and uncovers the main view (the view controller
// presenting it).
struct AdPresenter
{
    std::function<void()> cover;
    std::function<void()> uncover;
};

class InterstitialAd
{
public:
    InterstitialAd() = default;
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    InterstitialAdDelegate delegate;

    // Asks the sandbox for an ad; its answer (didLoad or didFail) comes from
    // DeliverDueAdAnswers.
    void Load();
    bool Loaded() const { return m_Loaded; }
    bool Presented() const { return m_Presented; }
    // Covers the main view with the loaded ad; false (and nothing shown)
    // when there is none.
    bool PresentFrom(const AdPresenter& presenter);
    // The user closes the shown ad: the main view is uncovered, the ad is
    // used up and the delegate hears actionDidFinish.
    void Close();

private:
    bool m_Loaded = false;
    bool m_Presented = false;
    AdPresenter m_Presenter;
};

} // namespace platform::ads
