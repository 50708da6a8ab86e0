#pragma once

// The web view of rich-media ads: an HTML ad full screen (the default) or
// at a rectangle of the screen (setFrame), with a bridge chosen by the
// ad's standard: "html" none, "norvash" the publisher's tracking bindings,
// "mraid" MRAID 2.0 (expand, resize, close, open, playVideo,
// useCustomClose). Reports to a Listener, synchronously from the page's
// and the screen's callbacks. Main thread only.

#include "cloud/framework/lang/Object.h"

#include <memory>
#include <string>

namespace tmv::ads
{

namespace internal
{
class AdWebViewController;
}

class WebView : public lang::Object
{
public:
    class Listener
    {
    public:
        virtual void onWebViewPageLoaded(WebView* view, bool success) = 0;
        virtual void onWebViewLinkClicked(WebView* view, const std::string& url) = 0;
        virtual void onNorvashTrackEvent(WebView* view, const std::string& type, const std::string& id) = 0;
        virtual void onWebViewExpanded(WebView* view) = 0;
        virtual void onWebViewCollapsed(WebView* view) = 0;
        virtual void onWebViewHidden(WebView* view) = 0;

    protected:
        ~Listener() = default;
    };

    WebView();
    ~WebView() override;

    // Null keeps the listener set before (not owned).
    void setListener(Listener* listener);
    // Pixels.
    void setFrame(int x, int y, int width, int height);
    void setScale(float scale);
    void setUIProperties(const std::string& json);
    void setRichMediaStandard(const std::string& name);
    void load(const std::string& url);
    void loadHTML(const std::string& html);
    void present();
    void dismiss(bool animated);

    internal::AdWebViewController& controller();

    class Impl;

private:
    lang::Ptr<Impl> m_impl;
};

} // namespace tmv::ads
