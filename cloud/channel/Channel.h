#pragma once

// The one object through which the system drives the video channel: it
// owns the channel's configuration, model, deep-link handler, requests and
// analytics logger, creates and releases the channel view, decides at open
// time between the front page, one video, a linked video or the channel's
// web site, and turns what the view reports into listener notices and
// analytics events. Main thread only, except the services-configuration
// fetch, which runs on a thread of its own and posts its outcome back; a
// channel destroyed meanwhile waits for that thread and hears nothing.

#include "cloud/channel/ChannelConfig.h"
#include "cloud/channel/ChannelView.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Object.h"
#include "cloud/socialnetwork/SocialRecords.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tmv
{
class Configuration;
class Identity;
} // namespace tmv

namespace lang
{
class Thread;
}

namespace social
{
class SocialSharingView;
}

namespace channel
{

class ChannelAnalyticsLogger;
class ChannelDeepLinkHandler;
class ChannelModel;
class ChannelRequests;
class HalveryChannelAudioEngine;

class ChannelListener
{
public:
    virtual ~ChannelListener() = default;
    virtual void onLoadingError() = 0;
    virtual void onShown() = 0;
    virtual void onShowCredits() = 0;
    virtual void onClosed() = 0;
    virtual void onCancelled() = 0;
    virtual void onNewContentAvailable(int count) = 0;
    virtual std::string loadChannelData() = 0;
    virtual void saveChannelData(const std::string& data) = 0;
};

// Heard by every channel: releases a view that closed.
extern const lang::event::Event<void()> viewReleaseEvent;

class Channel : public lang::Object, public ChannelViewListener
{
public:
    // The mention text of shared videos.
    static constexpr char SHARING_MENTION[] = "@GlimmetsTV";

    Channel(ChannelListener* listener, HalveryChannelAudioEngine* audioEngine, tmv::Identity* identity,
            const std::string& text);
    ~Channel() override;

    void initialize(ChannelListener* listener, HalveryChannelAudioEngine* audioEngine, tmv::Identity* identity,
                    const std::string& text);
    void openChannelView(const std::string& locale, int width, int height, const std::string& opening,
                         const std::string& entryPoint, bool viewFlag, const std::string& clientId,
                         const std::string& channelId, const std::string& videoId, const std::string& groupId);
    void loadChannelFromUrl(const std::string& url, int width, int height, const std::string& locale,
                            const std::string& opening, const std::string& entryPoint, bool viewFlag,
                            const std::string& clientId, const std::string& backButtonArg);
    bool closeChannelView();
    bool isChannelViewOpened() const { return m_view.get() != nullptr; }
    void navigateBack();
    void activate(bool active);

    void onChannelViewLoaded(bool success) override;
    void onShowCredits() override;
    void onChannelViewClosed() override;
    void onViewDataChanged(const util::JSON& data) override;
    void onVideoStarted(const std::string& videoId, const std::string& videoName,
                        const std::string& trackingQuery) override;
    void onVideoFinished(const std::string& videoId, const std::string& videoName, bool abnormalEnd, float position,
                         float duration, bool firstViewToday) override;
    void logQuartile(const std::string& videoId, const std::string& quartile) override;
    void onAllVideosWatched() override;
    void onAllEpisodesWatched() override;
    void logEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override;
    void shareVideo(const VideoInfo& video) override;

    // Seams for tests and the service entry.
    int state() const { return m_state; }
    ChannelView* view() { return m_view.get(); }
    ChannelModel* model() { return m_model.get(); }
    ChannelConfig* config() { return m_config.get(); }
    const std::string& groupId() const { return m_groupId; }
    const std::string& channelId() const { return m_channelId; }
    const std::string& videoId() const { return m_videoId; }
    social::SocialSharingView* sharingView() { return m_sharingView.get(); }
    void onSharingViewClosed();
    void onSharingFinished(const std::vector<social::SharingResponse>& responses);

    // The screen in pixels, landscape when the interface is.
    static void screenSize(int& width, int& height);

private:
    struct OpenArguments
    {
        std::string locale;
        int width = 0;
        int height = 0;
        std::string opening;
        std::string entryPoint;
        std::string clientId;
    };

    void fetchServicesConfiguration(const OpenArguments& arguments);
    void openChannelContent(const OpenArguments& arguments);
    void applyServicesConfiguration();
    void openChannelFrontView(const OpenArguments& arguments);
    void loadSingleVideo(int width, int height);
    void handledWithVideoId(const std::string& link, int width, int height);
    void onDeepLinkVideoLoaded(const std::string& response);
    void openVideoView(const VideoInfo& video, int width, int height);
    void onNewContentLoaded(const std::string& response);
    void storeChannelModel();
    void updateNewContent(int count, bool stamp);
    void releaseClosedView();
    void redirect(const std::string& url);
    void requestContentList();
    ChannelView* createView(const std::string& clientId, const std::string& channelId, const std::string& groupId);
    // Runs `call` on the main thread only while this channel lives.
    std::function<void()> guarded(std::function<void()> call);
    std::function<void(const std::string&)> guardedBody(std::function<void(const std::string&)> call);

    int m_state = 0;
    std::unique_ptr<ChannelConfig> m_config;
    std::unique_ptr<tmv::Configuration> m_configuration;
    tmv::Identity* m_identity = nullptr;
    social::SharingRequest m_sharingRequest;
    bool m_active = true;
    bool m_configurationLoaded = false;
    bool m_backButtonRequested = false;
    lang::Ptr<ChannelDeepLinkHandler> m_deepLinkHandler;
    lang::Ptr<ChannelModel> m_model;
    lang::Ptr<ChannelView> m_view;
    lang::Ptr<ChannelRequests> m_requests;
    lang::Ptr<ChannelAnalyticsLogger> m_analytics;
    std::vector<lang::Ptr<lang::event::Link>> m_links;
    std::unique_ptr<social::SocialSharingView> m_sharingView;
    ChannelListener* m_listener = nullptr;
    HalveryChannelAudioEngine* m_audioEngine = nullptr;
    std::string m_channelId;
    std::string m_videoId;
    std::string m_groupId;
    std::string m_pendingUrl;
    // Cleared by the destructor; posted outcomes check it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    lang::Ptr<lang::Thread> m_fetchThread;
};

} // namespace channel
