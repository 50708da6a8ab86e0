#pragma once

// The common base of the ad view kinds and the interface through which a
// view reports to the ads manager, with the codes and records shared with
// the game's listeners. Every view operation and report runs on the main
// thread.

#include "cloud/framework/lang/Object.h"

#include <functional>
#include <map>
#include <string>

namespace tmv::ads
{

using AdParams = std::map<std::string, std::string>;

// The state views report and the manager's listener receives.
enum AdState
{
    Hidden = 0,
    Shown = 1,
    Expanded = 2,
    Ready = 3,
    Failed = 4,
};

// A banner's content for the game's own renderer.
struct Renderable
{
    std::string contentType; // MIME type
    std::string data;        // the content's bytes
};

// The game's renderer of a placement's banners (not owned by the views).
class Renderer
{
public:
    // True when the game can display the content.
    virtual bool onRenderableReady(const std::string& placement, const Renderable& content) = 0;
    virtual void onRenderableShow(const std::string& placement) = 0;
    virtual void onRenderableHide(const std::string& placement) = 0;

protected:
    ~Renderer() = default;
};

class View;

class ViewListener
{
public:
    // An AdState code.
    virtual void onStateChanged(View* view, int state) = 0;
    virtual void onSizeChanged(View* view, int width, int height) = 0;
    // An empty identifier stands for the ad's own "linkId" / "adId".
    virtual void trackClick(View* view, const std::string& linkId) = 0;
    virtual void trackVideoClick(View* view, int percentage, const std::string& linkId) = 0;
    virtual void trackImpression(View* view, const std::string& adId) = 0;
    virtual void trackVideoProgress(View* view, int percentage, const std::string& adId) = 0;
    // An outside party's tracking address supplied by the ad.
    virtual void track3rdParty(View* view, const std::string& url) = 0;
    virtual void openLink(View* view, const std::string& url, bool embeddable) = 0;

protected:
    ~ViewListener() = default;
};

class View : public lang::Object
{
public:
    using AcceptsAd = std::function<bool(const AdParams&)>;

    View(ViewListener* listener, AcceptsAd accepts) : listener(listener), acceptsAd(std::move(accepts)) {}

    // Starts preparing the ad; Ready or Failed follow through the listener.
    virtual void load(const AdParams& ad) = 0;
    virtual bool show() = 0;
    // False when the view kind refuses to hide this ad.
    virtual bool hide() = 0;
    virtual bool isVisible() = 0;
    // Forgets the prepared content.
    virtual void unload() = 0;
    virtual bool isLoading() = 0;

    ViewListener* listener; // not owned
    AcceptsAd acceptsAd;

protected:
    // A page's "impression" or "click" report; other types are ignored.
    void reportPageEvent(const std::string& type, const std::string& id)
    {
        if (!listener)
            return;
        if (type == "impression")
            listener->trackImpression(this, id);
        else if (type == "click")
            listener->trackClick(this, id);
    }
};

// A parameter's value, or "" when the ad has none.
std::string paramOf(const AdParams& ad, const std::string& key);

} // namespace tmv::ads
