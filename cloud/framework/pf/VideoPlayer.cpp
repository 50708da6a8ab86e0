#include "cloud/framework/pf/VideoPlayer.h"

#include "cloud/framework/pf/VideoPlayerImplBase.h"
#include "cloud/framework/pf/internal/VideoPlayerController.h"
#include "platform/movieplayer/DecodedMoviePlayer.h"

#include <memory>

namespace pf
{

// The platform side: one controller, created on the first play or show and
// let go by close.
class VideoPlayer::VideoPlayerImpl : public VideoPlayerImplBase
{
public:
    using VideoPlayerImplBase::VideoPlayerImplBase;
    ~VideoPlayerImpl() override { close(); }

    bool play(const std::string& url, bool userControl, float startPosition) override
    {
        announceStart(url);
        if (!controller)
        {
            createController();
            for (const ExtraButtonInfo& button : extraButtons)
                controller->addExtraButton(button.id, button.image, button.position);
            for (const ExtraLayerInfo& layer : extraLayers)
                controller->addExtraLayer(layer.image, layer.text, layer.position, layer.seconds);
        }
        controller->firstAttempt();
        controller->playMovie(url, this, userControl, startPosition);
        return true;
    }
    void show() override
    {
        if (!controller)
            createController();
        controller->showThePlayer();
    }
    void hide() override
    {
        if (controller)
            controller->hideThePlayer();
    }
    void close() override
    {
        if (!controller)
            return;
        // The controller may be the caller (a list that ended): it goes
        // once the call returns.
        std::unique_ptr<internal::VideoPlayerController> closing = std::move(controller);
        closing->hideThePlayer();
        closing->closePlayer();
        retired = std::move(closing);
    }
    void pause() override
    {
        if (controller)
            controller->pause();
    }
    void resume() override
    {
        if (controller)
            controller->resume();
    }
    bool isPaused() override { return controller && controller->isPaused(); }

    void createController()
    {
        retired.reset();
        controller = std::make_unique<internal::VideoPlayerController>(this);
    }

    std::unique_ptr<internal::VideoPlayerController> controller;
    std::unique_ptr<internal::VideoPlayerController> retired;
};

VideoPlayer::VideoPlayer() : m_impl(new VideoPlayerImpl(this))
{
}

VideoPlayer::~VideoPlayer() = default;

VideoPlayerImplBase& VideoPlayer::implementation()
{
    return *m_impl;
}

internal::VideoPlayerController* VideoPlayer::screen()
{
    return m_impl->controller.get();
}

double VideoPlayer::currentPlaybackTime()
{
    internal::VideoPlayerController* controller = screen();
    platform::MoviePlayer* player = controller != nullptr ? controller->player() : nullptr;
    return player != nullptr ? player->CurrentPlaybackTime() : 0.0;
}

double VideoPlayer::duration()
{
    internal::VideoPlayerController* controller = screen();
    platform::MoviePlayer* player = controller != nullptr ? controller->player() : nullptr;
    return player != nullptr ? player->Duration() : 0.0;
}

const platform::VideoFrame* VideoPlayer::currentFrame()
{
    internal::VideoPlayerController* controller = screen();
    const auto* decoded =
        dynamic_cast<platform::DecodedMoviePlayer*>(controller != nullptr ? controller->player() : nullptr);
    if (decoded == nullptr || decoded->CurrentFrame().rgba.empty())
        return nullptr;
    return &decoded->CurrentFrame();
}

void VideoPlayer::addListener(VideoPlayerListener* listener)
{
    m_impl->addListener(listener);
}

void VideoPlayer::removeListener(VideoPlayerListener* listener)
{
    m_impl->removeListener(listener);
}

void VideoPlayer::setVideo(const std::string& url, float startPosition)
{
    m_impl->setVideo(url, startPosition);
}

void VideoPlayer::show()
{
    m_impl->show();
}

void VideoPlayer::hide()
{
    m_impl->hide();
}

bool VideoPlayer::playPlayList()
{
    return m_impl->playPlayList();
}

void VideoPlayer::pause()
{
    m_impl->pause();
}

void VideoPlayer::resume()
{
    m_impl->resume();
}

void VideoPlayer::close()
{
    m_impl->close();
}

bool VideoPlayer::isPaused()
{
    return m_impl->isPaused();
}

bool VideoPlayer::addExtraButton(const std::string& id, const std::string& image, int position)
{
    return m_impl->addExtraButton(id, image, position);
}

void VideoPlayer::addExtraLayer(const std::string& image, float seconds, int position, const std::string& text,
                                const std::string& extraText, float extraValue)
{
    m_impl->addExtraLayer(image, seconds, position, text, extraText, extraValue);
}

void VideoPlayer::setCuePoints(const std::vector<VideoPlayerListener::CuePoint>& points)
{
    m_impl->setCuePoints(points);
}

void VideoPlayer::clearCuePoints()
{
    m_impl->clearCuePoints();
}

void VideoPlayer::setCloseButtonImages(const std::string& image, const std::string& pressedImage)
{
    m_impl->closeImage = image;
    m_impl->closePressedImage = pressedImage;
}

} // namespace pf
