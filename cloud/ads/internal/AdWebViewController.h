#pragma once

// The controller under the ads web view: it places the page full screen or
// inline, presents and dismisses it, runs the close button and its timer,
// injects the bridge of the page's standard before each load, intercepts
// "js-call:" navigations and carries out the MRAID commands with their
// state machine, telling the page through mraidbridge.fireChangeEvent.
// The page runs on the platform's page engine. Main thread only.

#include "cloud/ads/internal/Presentation.h"
#include "cloud/core/tasks/Timer.h"
#include "platform/webview/PageEngine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tmv::ads::internal
{

class AdWebViewDelegate
{
public:
    virtual void onWebViewHidden() = 0;
    virtual void onWebViewExpanded() = 0;
    virtual void onWebViewCollapsed() = 0;
    virtual void onWebViewLinkClicked(const std::string& url) = 0;
    virtual void onNorvashTrackEvent(const std::string& type, const std::string& id) = 0;
    virtual void onWebViewPageLoaded(bool success) = 0;

protected:
    ~AdWebViewDelegate() = default;
};

enum class RichMediaStandard
{
    Plain = 0,
    Norvash = 1,
    Mraid = 2,
};

enum class Animation
{
    Slide = 0,
    Fade = 1,
    FadeIn = 2,
    None = 3,
};

enum class MraidState
{
    Loading = 0,
    Default = 1,
    Expanded = 2,
    Resized = 3,
    Hidden = 4,
};

// CloseGravity bits.
enum : int
{
    GravityTop = 1,
    GravityBottom = 2,
    GravityRight = 4,
    GravityLeft = 8,
    GravityCenterHorizontal = 16,
    GravityCenterVertical = 32,
};

// "top-right" 5, "top-left" 9, "top-center" 17, "center" 48,
// "bottom-right" 6, "bottom-left" 10, "bottom-center" 18; others 5.
int closeGravityOf(const std::string& position);
// The close button's frame in a view of that size (points).
Rect closeButtonFrame(int gravity, float viewWidth, float viewHeight, bool pad);
const char* mraidStateName(MraidState state);

struct CloseButton
{
    Rect frame;
    std::string image;     // "" for an invisible tap area
    std::string imageDown; // highlighted
    float alpha = 1;
    bool inView = false;
};

// A player for MRAID playVideo (url, properties JSON); installed by the
// video module. Without one the command is dropped.
using MraidVideoLauncher = std::function<void(const std::string& url, const std::string& properties)>;
void setMraidVideoLauncher(MraidVideoLauncher launcher);

class AdWebViewController : public PresentedController, private platform::PageEngineClient
{
public:
    explicit AdWebViewController(AdWebViewDelegate* delegate, bool endCard = false);
    ~AdWebViewController() override;

    void setDelegate(AdWebViewDelegate* delegate) { m_delegate = delegate; }
    void setScrollable(bool scrollable) { m_scrollable = scrollable; }
    // Pixels; places the view inline.
    void setFrame(int x, int y, int width, int height);
    void setScale(float scale);
    void setUIProperties(const std::string& json);
    void setRichMediaStandard(const std::string& name);
    void load(const std::string& url);
    void loadHTML(const std::string& html, const std::string& baseURL);
    void reload();
    void present();
    void dismissAnimated(bool animated);
    void executeJavaScript(const std::string& script, bool async);
    bool visible() const { return inWindow(); }
    void onCloseClicked();

    // The second part of a two-part expansion, on the new controller.
    void mraidLoadSecondPart(const std::string& url, AdWebViewController* parent, bool customClose);
    void mraidSecondPartClosed();

    // What the view shows, for the platform's drawing and for tests.
    platform::PageEngine& engine() { return *m_engine; }
    RichMediaStandard standard() const { return m_rms; }
    MraidState state() const { return m_state; }
    const Rect& frame() const { return m_frame; }
    bool fullScreen() const { return m_fullScreen; }
    bool closable() const { return m_closable; }
    bool customClose() const { return m_customClose; }
    int closeGravity() const { return m_closeGravity; }
    int closeTimeoutSeconds() const { return m_closeTimeoutSeconds; }
    Animation animation() const { return m_animation; }
    bool scrollable() const { return m_scrollable; }
    float contentScale() const { return m_contentScale; }
    float backgroundAlpha() const { return m_backgroundAlpha; }
    const std::optional<CloseButton>& closeButton() const { return m_closeButton; }
    bool closeTimerRunning() const { return m_timer && m_timer->isRunning(); }
    AdWebViewController* child() const { return m_child.get(); }
    // The last presentation or dismissal animation ("fade-in", "slide-out",
    // "none" ...) and its length in seconds.
    const std::string& lastAnimation() const { return m_lastAnimation; }
    float lastAnimationSeconds() const { return m_lastAnimationSeconds; }

private:
    bool ShouldStartLoad(const platform::NavigationRequest& request) override;
    void DidFinishLoad() override;
    void DidFailLoad(const std::string& errorDomain, int errorCode) override;

    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void viewDidDisappear() override;

    void injectBindings();
    void doLayout();
    void layoutCloseButton();
    void showCloseButton(bool animated);
    void animate(const std::string& name, float seconds);

    void handleMraidCommand(const std::string& command);
    void mraidClose();
    void closeExpanded();
    void mraidExpand(const std::string& url, const std::string& useCustomClose);
    void mraidResize(const std::map<std::string, std::string>& args);

    void setState(MraidState state);
    void fireChange(const std::string& json);
    void sendReady();
    void sendPosition();
    void sendViewable(bool viewable);

    AdWebViewDelegate* m_delegate;
    std::unique_ptr<platform::PageEngine> m_engine;
    std::optional<CloseButton> m_closeButton;
    bool m_loaded = false;
    bool m_fullScreen = true;
    bool m_visibilityChangeExpected = false;
    bool m_dismissWhenVisible = false;
    bool m_dismissing = false; // a dismissal of the visible view is under way
    bool m_isEndCard;
    bool m_closable = true;
    bool m_scrollable = false;
    int m_closeTimeoutSeconds = 0;
    std::unique_ptr<tmv::Timer> m_timer; // the close button's delay
    RichMediaStandard m_rms = RichMediaStandard::Plain;
    Animation m_animation = Animation::Slide;
    Rect m_frame;
    float m_contentScale = 1;
    float m_backgroundAlpha = 0;
    std::string m_lastAnimation;
    float m_lastAnimationSeconds = 0;

    // The MRAID bridge.
    MraidState m_state = MraidState::Loading;
    int m_closeGravity = GravityTop | GravityRight;
    Rect m_savedFrame;
    bool m_customClose = false;
    bool m_secondPart = false;
    std::unique_ptr<AdWebViewController> m_child; // parent of a two-part expansion
    AdWebViewController* m_parent = nullptr;      // its second part
};

} // namespace tmv::ads::internal
