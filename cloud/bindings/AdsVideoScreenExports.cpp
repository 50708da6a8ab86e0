/*
 * Hands the video ad on the screen to the scripts as a picture with a JSON text, and turns the
 * scripts' taps into calls on the player and its overlay. A draw first fits the overlay to the
 * view, then writes its controls as text, then passes the current decoded frame and that text to
 * the callback in one call. Both entry points ask VideoPlayer::onScreen() anew, so no player or
 * overlay pointer is kept between calls.
 */
#include "cloud/bindings/AdsVideoScreenExports.h"

#include "cloud/ads/AdsUtils.h"
#include "cloud/ads/VideoOverlay.h"
#include "cloud/ads/VideoPlayer.h"
#include "platform/video/VideoDecoder.h"

#include <cstdio>
#include <string>

namespace
{

std::string quoted(const std::string& text)
{
    std::string out(1, '"');
    for (const char c : text)
    {
        if (c == '"' || c == '\\')
        {
            out += '\\';
            out += c;
        }
        else if (static_cast<unsigned char>(c) < 0x20)
        {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        }
        else
            out += c;
    }
    out += '"';
    return out;
}

std::string number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

void appendRect(std::string& out, const tmv::ads::Rect& r)
{
    out += "\"x\":";
    out += number(r.x);
    out += ",\"y\":";
    out += number(r.y);
    out += ",\"w\":";
    out += number(r.width);
    out += ",\"h\":";
    out += number(r.height);
}

// Leaves the object open after "hidden", so that the caller can add its own members and must write
// the closing brace.
void appendControl(std::string& out, const char* name, const tmv::ads::Rect& frame, bool hidden)
{
    out += ",\"";
    out += name;
    out += "\":{";
    appendRect(out, frame);
    out += hidden ? ",\"hidden\":true" : ",\"hidden\":false";
}

void appendControl(std::string& out, const char* name, const tmv::ads::OverlayControl& c)
{
    appendControl(out, name, c.frame, c.hidden);
    out += ",\"text\":";
    out += quoted(c.text);
    out += '}';
}

std::string overlayJson(const tmv::ads::VideoOverlay* overlay)
{
    if (overlay == nullptr)
        return "{}";
    std::string out = "{\"frame\":{";
    appendRect(out, overlay->frame());
    out += '}';
    appendControl(out, "skipLabel", overlay->skipLabel());
    appendControl(out, "skipButton", overlay->skipButton());
    appendControl(out, "linkButton", overlay->linkButton());
    appendControl(out, "adsLabel", overlay->adsLabel());
    const tmv::ads::ProgressControl& p = overlay->progressView();
    appendControl(out, "progress", p.frame, p.hidden);
    out += ",\"time\":";
    out += quoted(p.timeText);
    out += ",\"value\":";
    out += number(p.progress);
    // The first brace closes "progress", the second the outer object.
    out += "}}";
    return out;
}

// The overlay's frame in points: the view's pixels over the screen's density.
void fillView(tmv::ads::VideoOverlay* overlay, int32_t viewWidth, int32_t viewHeight)
{
    if (viewWidth <= 0 || viewHeight <= 0)
        return;
    // Set before the overlay is looked at, so the size is taken even while the player has no
    // overlay.
    tmv::ads::setGameScreenPixels(viewWidth, viewHeight);
    if (overlay == nullptr)
        return;
    const float density = tmv::ads::getDensityScale();
    const tmv::ads::Rect view{0, 0, static_cast<float>(viewWidth) / density, static_cast<float>(viewHeight) / density};
    const tmv::ads::Rect& frame = overlay->frame();
    // Calls setFrame only when the view has changed, not on every draw. For example, 1920 x 1080
    // pixels at density 2 give a frame of 960 x 540 points.
    if (frame.x != view.x || frame.y != view.y || frame.width != view.width || frame.height != view.height)
        overlay->setFrame(view);
}

} // namespace

extern "C" {

bool _halvery_ads_drawVideoScreen(int32_t viewWidth, int32_t viewHeight, HalveryAdsVideoPicture draw)
{
    tmv::ads::VideoPlayer* player = tmv::ads::VideoPlayer::onScreen();
    if (player == nullptr || draw == nullptr)
        return false;
    fillView(player->overlay(), viewWidth, viewHeight);
    // Built after fillView so that the text carries the new frame, and held in a local so that the
    // pointer lasts through the draw call.
    const std::string overlay = overlayJson(player->overlay());
    const platform::VideoFrame* frame = player->currentFrame();
    if (frame == nullptr)
        draw(0, 0, nullptr, overlay.c_str());
    else
        draw(frame->width, frame->height, frame->rgba.data(), overlay.c_str());
    return true;
}

void _halvery_ads_tapVideoScreen(int32_t control)
{
    tmv::ads::VideoPlayer* player = tmv::ads::VideoPlayer::onScreen();
    if (player == nullptr)
        return;
    tmv::ads::VideoOverlay* overlay = player->overlay();
    // The hidden flags are read again at the tap, because a button may have been hidden since the
    // picture the tap was aimed at. Other control numbers do nothing.
    if (control == 0)
        player->tap();
    else if (control == 1 && overlay != nullptr && !overlay->skipButton().hidden)
        overlay->skipTapped();
    else if (control == 2 && overlay != nullptr && !overlay->linkButton().hidden)
        overlay->linkTapped();
}

} // extern "C"
