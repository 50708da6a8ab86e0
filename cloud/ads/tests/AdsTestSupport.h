#pragma once

// Shared by the ads tests: a temporary data home, the fake cloud with the
// device access routes and the ads service, a device identity against it,
// a page engine the test plays the page's part of, a recording view
// listener and renderer, and a recording system launcher.

#include "cloud/ads/View.h"
#include "cloud/ads/internal/ProcessState.h"
#include "cloud/core/tests/CloudTestSupport.h"
#include "platform/ads/AdDevice.h"
#include "platform/foundation/SystemURL.h"
#include "platform/movieplayer/MoviePlayer.h"
#include "platform/views/Screen.h"
#include "platform/webview/PageEngine.h"
#include "tests/fake_cloud/FakeAds.h"
#include "tests/fake_cloud/FakeCloud.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace adstest
{

using cloudtest::pumpUntil;

inline fakecloud::Answer answer(int status, const std::string& body = "")
{
    fakecloud::Answer a;
    a.status = status;
    a.body = body;
    return a;
}

// A page engine that records what the view asks of it. Loads finish at
// once unless `holdLoads` is set; the test plays the page's navigations.
class FakePageEngine final : public platform::PageEngine
{
public:
    void SetClient(platform::PageEngineClient* c) override { client = c; }
    void LoadURL(const std::string& url) override
    {
        loads.push_back(url);
        if (client && !client->ShouldStartLoad({url, platform::NavigationType::Other, ""}))
            return;
        document = url;
        if (!holdLoads && client)
            client->DidFinishLoad();
    }
    void LoadHTML(const std::string& html, const std::string& baseURL) override
    {
        htmls.push_back(html);
        document = baseURL;
        if (!holdLoads && client)
            client->DidFinishLoad();
    }
    void Reload() override { ++reloads; }
    void StopLoading() override { ++stops; }
    std::string Evaluate(const std::string& script) override
    {
        scripts.push_back(script);
        return script == "navigator.userAgent" ? userAgent : "";
    }

    bool navigate(const std::string& url, platform::NavigationType type = platform::NavigationType::Other)
    {
        return client->ShouldStartLoad({url, type, document});
    }
    // The scripts evaluated since the last call.
    std::vector<std::string> takeScripts() { return std::exchange(scripts, {}); }

    platform::PageEngineClient* client = nullptr;
    std::string document;
    std::string userAgent = "TestAgent/1.0";
    bool holdLoads = false;
    int reloads = 0;
    int stops = 0;
    std::vector<std::string> loads;
    std::vector<std::string> htmls;
    std::vector<std::string> scripts;
};

// Installs a factory of fake page engines; `last` is the newest one.
class FakePages
{
public:
    FakePages()
    {
        platform::SetPageEngineFactory(
            [this]
            {
                auto made = std::make_unique<FakePageEngine>();
                made->holdLoads = holdLoads;
                last = made.get();
                all.push_back(last);
                return made;
            });
    }
    ~FakePages() { platform::SetPageEngineFactory(nullptr); }

    bool holdLoads = false;
    FakePageEngine* last = nullptr;
    std::vector<FakePageEngine*> all;
};

// Records what would leave the application and which schemes other
// applications answer.
class RecordingLauncher
{
public:
    RecordingLauncher()
    {
        platform::SetSystemURLOpener(
            [this](const std::string& url)
            {
                opened.push_back(url);
                return true;
            });
    }
    ~RecordingLauncher()
    {
        platform::SetSystemURLOpener(nullptr);
        platform::SetInstalledURLSchemes({});
    }

    std::vector<std::string> opened;
};

struct ListenerCall
{
    std::string what;
    std::string text;
    int a = 0;
    int b = 0;
    bool operator==(const ListenerCall& o) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ListenerCall& c)
{
    return out << c.what << "(" << c.text << "," << c.a << "," << c.b << ")";
}

class RecordingListener : public tmv::ads::ViewListener
{
public:
    void onStateChanged(tmv::ads::View*, int state) override { calls.push_back({"state", "", state, 0}); }
    void onSizeChanged(tmv::ads::View*, int w, int h) override { calls.push_back({"size", "", w, h}); }
    void trackClick(tmv::ads::View*, const std::string& id) override { calls.push_back({"click", id}); }
    void trackVideoClick(tmv::ads::View*, int p, const std::string& id) override
    {
        calls.push_back({"videoClick", id, p});
    }
    void trackImpression(tmv::ads::View*, const std::string& id) override { calls.push_back({"impression", id}); }
    void trackVideoProgress(tmv::ads::View*, int p, const std::string& id) override
    {
        calls.push_back({"videoProgress", id, p});
    }
    void track3rdParty(tmv::ads::View*, const std::string& url) override { calls.push_back({"3rdParty", url}); }
    void openLink(tmv::ads::View*, const std::string& url, bool embeddable) override
    {
        calls.push_back({"openLink", url, embeddable ? 1 : 0});
    }

    std::vector<ListenerCall> take() { return std::exchange(calls, {}); }

    std::vector<ListenerCall> calls;
};

class RecordingRenderer : public tmv::ads::Renderer
{
public:
    bool onRenderableReady(const std::string& placement, const tmv::ads::Renderable& content) override
    {
        ready.push_back({placement, content});
        return accept;
    }
    void onRenderableShow(const std::string& placement) override { calls.push_back("show " + placement); }
    void onRenderableHide(const std::string& placement) override { calls.push_back("hide " + placement); }

    bool accept = true;
    std::vector<std::pair<std::string, tmv::ads::Renderable>> ready;
    std::vector<std::string> calls;
};

// A movie the test plays: playable when told, at the time the test sets.
class FakeMovie final : public platform::MoviePlayer
{
public:
    void SetObserver(platform::MoviePlayerObserver* o) override { observer = o; }
    void PrepareToPlay() override {}
    void Play() override { state = platform::MoviePlaybackPlaying; }
    void Pause() override { state = platform::MoviePlaybackPaused; }
    void Stop() override { state = platform::MoviePlaybackStopped; }
    int LoadState() const override { return load; }
    int PlaybackState() const override { return state; }
    double CurrentPlaybackTime() const override { return time; }
    void SetCurrentPlaybackTime(double seconds) override { time = seconds; }
    void SetInitialPlaybackTime(double) override {}
    double Duration() const override { return duration; }
    void Poll() override {}

    void becomePlayable()
    {
        load = platform::MovieLoadPlayable | platform::MovieLoadPlaythroughOK;
        observer->LoadStateChanged();
    }
    void finish(int reason) { observer->PlaybackFinished(reason, nullptr); }

    platform::MoviePlayerObserver* observer = nullptr;
    int load = 0;
    int state = platform::MoviePlaybackStopped;
    double time = 0;
    double duration = 3;
};

// Installs a factory of fake movies; `movies` holds every one made.
class FakeMovies
{
public:
    FakeMovies()
    {
        platform::SetMoviePlayerFactory(
            [this](const std::string&)
            {
                auto made = std::make_unique<FakeMovie>();
                movies.push_back(made.get());
                return made;
            });
    }
    ~FakeMovies() { platform::SetMoviePlayerFactory(nullptr); }

    FakeMovie& last() { return *movies.back(); }

    std::vector<FakeMovie*> movies;
};

// Starts the ads service's process-wide state afresh on construction and
// again when it goes, so that cases share nothing in one process.
struct FreshAdsState
{
    FreshAdsState() { reset(); }
    ~FreshAdsState() { reset(); }
    static void reset()
    {
        tmv::ads::internal::resetProcessStateForTests();
        platform::ads::SetAdDeviceFacts(platform::ads::AdDeviceFacts());
    }
};

// A fresh data home, the fake cloud with device access and the ads
// service, a device identity, device facts and a 480 x 320 point screen.
class AdsFixture : public ::testing::Test
{
protected:
    AdsFixture() : ads(cloud, "api")
    {
        cloud.serveIdentity("api", cloudtest::CLIENT_ID, cloudtest::CLIENT_SECRET);
        identity = cloudtest::newDeviceIdentity(cloud.baseUrl("api"));
        platform::ads::SetAdDeviceFacts(platform::ads::AdDeviceFacts());
        platform::SetMainScreenScale(1.0f);
        platform::SetMainScreenBounds(480, 320);
        platform::SetInterfaceLandscape(true);
    }

    cloudtest::TempHome home;
    fakecloud::FakeCloud cloud;
    fakecloud::FakeAds ads;
    lang::Ptr<tmv::Identity> identity;
    // Last member: its reset waits for report threads while the cloud and
    // the identity still stand.
    FreshAdsState fresh;
};

} // namespace adstest
