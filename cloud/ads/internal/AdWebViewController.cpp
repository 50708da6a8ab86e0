/*
 * Shows an HTML ad and keeps its place on screen, the state the page believes it is in and the
 * delegate's view of it in step. Requests come from the owner or from the page as intercepted
 * navigations, and most lead to presentation calls whose appear and disappear callbacks finish the
 * work. m_visibilityChangeExpected joins the two halves: it is set when a change is requested and
 * cleared when the change has happened, so unrequested callbacks are not reported. The rich-media
 * standard must be set before loading, since that is when the bridge is injected.
 */
#include "cloud/ads/internal/AdWebViewController.h"

#include "cloud/ads/AdsUtils.h"
#include "cloud/ads/internal/BridgeScripts.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/pf/WebViewScript.h"
#include "cloud/framework/util/JSON.h"
#include "platform/views/Screen.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tmv::ads::internal
{

namespace
{

const char* const TAG = "Ads/WebView";
constexpr float INLINE_FADE_SECONDS = 0.3f;
constexpr float INLINE_SLIDE_SECONDS = 0.7f;
constexpr float CLOSE_FADE_SECONDS = 0.1f;
const char* const PLAY_VIDEO_PROPERTIES = "{\"userClosable\": true, \"linkDisabled\": true, \"rewardable\": true}";

MraidVideoLauncher& videoLauncher()
{
    // Built on first use, so a launcher can be installed whatever the order in which static
    // objects are set up.
    static MraidVideoLauncher launcher;
    return launcher;
}

// The main screen's long and short side in whole points.
void screenSides(int& longSide, int& shortSide)
{
    // A screen of 375 by 812 gives 812 and 375 whichever way round it is reported. The callers
    // take the long side as the width.
    const platform::ScreenBounds b = platform::MainScreenBounds();
    longSide = static_cast<int>(std::max(b.width, b.height));
    shortSide = static_cast<int>(std::min(b.width, b.height));
}

std::string argOf(const std::optional<std::map<std::string, std::string>>& args, const char* name)
{
    // No arguments, a missing name and an empty value all come out as "", so callers cannot tell
    // them apart.
    if (!args)
        return {};
    const auto found = args->find(name);
    return found != args->end() ? found->second : std::string();
}

// Leading digits as an integer, 0 for none (missing or non-numeric text).
int leadingInt(const std::string& text)
{
    // A sign is read as well: "-20px" gives -20, and "12.9" gives 12.
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

} // namespace

void setMraidVideoLauncher(MraidVideoLauncher launcher)
{
    videoLauncher() = std::move(launcher);
}

int closeGravityOf(const std::string& position)
{
    // Each number is a sum of gravity bits: "top-right" is 1 + 4, "bottom-center" is 2 + 16, and
    // "center" is 16 + 32.
    static const std::map<std::string, int> GRAVITIES = {
        {"top-right", 5},  {"top-left", 9},     {"top-center", 17},    {"center", 48},
        {"bottom-right", 6}, {"bottom-left", 10}, {"bottom-center", 18},
    };
    const auto found = GRAVITIES.find(position);
    return found != GRAVITIES.end() ? found->second : GravityTop | GravityRight;
}

Rect closeButtonFrame(int gravity, float viewWidth, float viewHeight, bool pad)
{
    const float s = pad ? 60.0f : 50.0f;
    float x = 0;
    float y = 0;
    // Centring wins over an edge, and left or top needs no test because both coordinates start at
    // 0. Gravity 18 in a 320 by 480 view with the 50-point button gives x = (320 - 50) / 2 = 135
    // and y = 480 - 50 = 430.
    if (gravity & GravityCenterHorizontal)
        x = (viewWidth - s) / 2;
    else if (gravity & GravityRight)
        x = viewWidth - s;
    if (gravity & GravityCenterVertical)
        y = (viewHeight - s) / 2;
    else if (gravity & GravityBottom)
        y = viewHeight - s;
    // Cut to whole points: centred in a width of 375, the 50-point button lands at 162, not 162.5.
    return {std::trunc(x), std::trunc(y), s, s};
}

const char* mraidStateName(MraidState state)
{
    switch (state)
    {
    case MraidState::Loading:
        return "loading";
    case MraidState::Default:
        return "default";
    case MraidState::Expanded:
        return "expanded";
    case MraidState::Resized:
        return "resized";
    case MraidState::Hidden:
        return "hidden";
    }
    return "loading";
}

AdWebViewController::AdWebViewController(AdWebViewDelegate* delegate, bool endCard)
    : m_delegate(delegate), m_engine(platform::CreateEmbeddedPageEngine()), m_isEndCard(endCard),
      m_frame(presentation::rootBounds())
{
    m_engine->SetClient(this);
}

AdWebViewController::~AdWebViewController()
{
    // The child keeps a plain pointer back to this controller, so it has to leave the screen and
    // be destroyed first.
    if (m_child)
    {
        presentation::dismiss(m_child.get(), false);
        m_child.reset();
    }
    // The timer's callback and the engine's client pointer both refer to this object, so both are
    // dropped before the members go.
    m_timer.reset();
    m_engine->SetClient(nullptr);
}

void AdWebViewController::setFrame(int x, int y, int width, int height)
{
    // Giving a frame is what turns the view from full screen to inline. It also clears closable,
    // which a later setUIProperties sets again by default.
    m_fullScreen = false;
    m_closable = false;
    const float s = platform::MainScreenScale();
    const float left = std::floor(x / s);
    const float top = std::floor(y / s);
    // Edges are rounded outwards so the view covers every pixel asked for. At scale 2, x = 5 and
    // width = 10 give left = floor(2.5) = 2 and right = ceil(7.5) = 8, so the width is 6 points.
    m_frame = {left, top, std::ceil((x + width) / s) - left, std::ceil((y + height) / s) - top};
    doLayout();
}

void AdWebViewController::setScale(float scale)
{
    // Relative to the screen's own scale: a scale of 2 on a screen of scale 2 gives 1.
    m_contentScale = scale / platform::MainScreenScale();
}

void AdWebViewController::setUIProperties(const std::string& json)
{
    // Animation, timeout and closable go back to their defaults first, so nothing is carried over
    // from an earlier call. Scrollable is not reset and changes only when the key is present.
    m_animation = Animation::Slide;
    m_closeTimeoutSeconds = 0;
    m_closable = true;
    if (json.empty())
        return;
    try
    {
        util::JSON properties;
        properties.parse(json);
        if (properties.hasKey("animation"))
        {
            const std::string& name = properties.getString("animation");
            if (name == "fade")
                m_animation = Animation::Fade;
            else if (name == "fade-in")
                m_animation = Animation::FadeIn;
            else if (name == "none")
                m_animation = Animation::None;
        }
        if (properties.hasKey("minViewTimeSeconds"))
        {
            // Keys are read in a fixed order. If this check throws, the timeout stays 0 and
            // userClosable and scrollable are not read, while the animation already read is kept.
            properties.getValue("minViewTimeSeconds").checkType(util::JSON::TYPE_NUMBER);
            m_closeTimeoutSeconds = properties.getInt("minViewTimeSeconds");
        }
        if (properties.hasKey("userClosable"))
            m_closable = properties.getBool("userClosable");
        if (properties.hasKey("scrollable"))
            setScrollable(properties.getBool("scrollable"));
    }
    catch (const std::exception&)
    {
        // Malformed properties end the reading; what was read stays.
    }
}

void AdWebViewController::setRichMediaStandard(const std::string& name)
{
    // Names must match exactly; "html" and any unknown name give a plain page without a bridge.
    m_rms = name == "mraid" ? RichMediaStandard::Mraid
            : name == "norvash" ? RichMediaStandard::Norvash
                                : RichMediaStandard::Plain;
}

void AdWebViewController::injectBindings()
{
    if (m_rms == RichMediaStandard::Norvash)
        m_engine->Evaluate(norvashBindingsScript());
    else if (m_rms == RichMediaStandard::Mraid)
        m_engine->Evaluate(mraidPageScript());
}

void AdWebViewController::load(const std::string& url)
{
    // Lets the new page report its own success or failure, even if the page before it had already
    // reported.
    m_loaded = false;
    injectBindings();
    m_engine->LoadURL(stringToURL(url));
}

void AdWebViewController::loadHTML(const std::string& html, const std::string& baseURL)
{
    m_loaded = false;
    injectBindings();
    m_engine->LoadHTML(html, baseURL.empty() ? std::string() : stringToURL(baseURL));
}

void AdWebViewController::reload()
{
    m_engine->Reload();
}

void AdWebViewController::executeJavaScript(const std::string& script, bool async)
{
    // Evaluation returns before the script runs, because the zero timeout puts it off. The script
    // becomes a function body, so its var declarations stay local to it.
    if (async)
        m_engine->Evaluate("function HalveryAsyncExec() {" + script + "}; setTimeout(HalveryAsyncExec, 0);");
    else
        m_engine->Evaluate(script);
}

void AdWebViewController::animate(const std::string& name, float seconds)
{
    // Only records the animation. The inline presentation calls take their length from here, so
    // this must run before them.
    m_lastAnimation = name;
    m_lastAnimationSeconds = seconds;
}

void AdWebViewController::present()
{
    // A new request to present overrides a dismissal that was still waiting for the view to
    // appear.
    m_dismissWhenVisible = false;
    if (visible())
        return;
    // Set only after the check above: for a view already on screen no callback would follow to
    // clear the flag.
    m_visibilityChangeExpected = true;
    m_dismissing = false;
    if (m_fullScreen)
    {
        animate("present", presentation::MODAL_SECONDS);
        presentation::present(this, true);
        return;
    }
    switch (m_animation)
    {
    case Animation::Fade:
    // The same as Fade when appearing. The two differ on dismissal, where FadeIn goes at once and
    // only Fade fades out.
    case Animation::FadeIn:
        animate("fade-in", INLINE_FADE_SECONDS);
        break;
    case Animation::Slide:
        animate("slide-in", INLINE_SLIDE_SECONDS);
        break;
    case Animation::None:
        animate("none", 0);
        break;
    }
    presentation::addInline(this, m_lastAnimationSeconds);
}

void AdWebViewController::dismissAnimated(bool animated)
{
    if (visible())
    {
        m_visibilityChangeExpected = true;
        m_dismissing = true;
        if (m_fullScreen)
        {
            // An end card leaves without animation, even when the caller asks for one.
            const bool withAnimation = animated && !m_isEndCard;
            animate(withAnimation ? "dismiss" : "none", withAnimation ? presentation::MODAL_SECONDS : 0);
            presentation::dismiss(this, withAnimation);
            return;
        }
        if (animated && m_animation == Animation::Fade)
            animate("fade-out", INLINE_FADE_SECONDS);
        else if (animated && m_animation == Animation::Slide)
            animate("slide-out", INLINE_SLIDE_SECONDS);
        else
            animate("none", 0);
        presentation::removeInline(this, m_lastAnimationSeconds);
        return;
    }
    if (m_fullScreen && presentsAnother())
    {
        // Another controller covers this one, so it cannot be dismissed yet. viewDidAppear carries
        // the request out when this view is back on top.
        m_dismissWhenVisible = true;
        return;
    }
    // The view is not on screen and no change is under way, so no viewDidDisappear will come. The
    // delegate is told here instead.
    if (!m_visibilityChangeExpected && m_delegate)
        m_delegate->onWebViewHidden();
}

void AdWebViewController::viewWillAppear()
{
    doLayout();
    // Only a closable full-screen view that is appearing through its own present gets a button
    // here, and only once. An inline view gets one solely through MRAID commands.
    if (!m_fullScreen || !m_closable || !m_visibilityChangeExpected || m_closeButton || closeTimerRunning())
        return;
    if (m_closeTimeoutSeconds <= 0)
        showCloseButton(false);
    else
    {
        // Made when first needed: every timer keeps an event of its own.
        if (!m_timer)
        {
            m_timer = std::make_unique<tmv::Timer>();
            m_timer->setCallback([this] { showCloseButton(true); });
        }
        m_timer->start(m_closeTimeoutSeconds);
    }
}

void AdWebViewController::viewDidAppear()
{
    // Carries out the dismissal that dismissAnimated put off while another controller was on top.
    if (m_dismissWhenVisible)
    {
        m_dismissWhenVisible = false;
        dismissAnimated(true);
    }
    else if (m_visibilityChangeExpected && !m_dismissing)
    {
        // A dismissal asked for during the presentation keeps the flag for
        // its own disappearance.
        m_visibilityChangeExpected = false;
        sendViewable(true);
    }
}

void AdWebViewController::viewWillDisappear()
{
    if (m_timer)
        m_timer->stop();
}

void AdWebViewController::viewDidDisappear()
{
    if (!m_visibilityChangeExpected)
        return;
    // The flags are settled before the delegate is called, because it may call present again, and
    // clearing them afterwards would undo that request.
    m_visibilityChangeExpected = false;
    m_dismissing = false;
    sendViewable(false);
    if (m_delegate)
        m_delegate->onWebViewHidden();
}

void AdWebViewController::doLayout()
{
    layoutCloseButton();
    if (m_rms == RichMediaStandard::Mraid)
        sendPosition();
}

void AdWebViewController::layoutCloseButton()
{
    if (m_closeButton)
        m_closeButton->frame = closeButtonFrame(m_closeGravity, m_frame.width, m_frame.height, interfaceIdiomIsIpad());
}

void AdWebViewController::showCloseButton(bool animated)
{
    if (!m_closeButton)
        m_closeButton.emplace();
    // With a custom close the page draws its own sign, and the button stays as a tap area without
    // an image.
    if (m_rms == RichMediaStandard::Mraid && m_customClose)
    {
        m_closeButton->image.clear();
        m_closeButton->imageDown.clear();
    }
    else
    {
        m_closeButton->image = pathToImage("ads_close");
        m_closeButton->imageDown = pathToImage("ads_close_down");
    }
    layoutCloseButton();
    // Only the first call puts the button into the view and may fade it in. Later calls just
    // refresh its images and frame.
    if (!m_closeButton->inView)
    {
        m_closeButton->inView = true;
        m_closeButton->alpha = 1;
        if (animated)
            animate("close-button-fade-in", CLOSE_FADE_SECONDS);
    }
}

void AdWebViewController::onCloseClicked()
{
    // In an expanded ad the button goes back one step, to the ad's normal place; otherwise it
    // dismisses the whole view.
    if (m_rms == RichMediaStandard::Mraid && m_state == MraidState::Expanded)
        closeExpanded();
    else
        dismissAnimated(true);
}

bool AdWebViewController::ShouldStartLoad(const platform::NavigationRequest& request)
{
    const std::string& url = request.url;
    if (m_rms != RichMediaStandard::Plain && startsWith(url, "js-call:"))
    {
        // 8 is the length of "js-call:", so "js-call:close" gives "close". The navigation is
        // refused in any case, since the address only carries a command.
        const std::string command = url.substr(8);
        if (m_rms == RichMediaStandard::Mraid)
            handleMraidCommand(command);
        else if (startsWith(command, "track"))
        {
            const auto args = parseArgsFromURL(command);
            if (args && m_delegate)
                m_delegate->onNorvashTrackEvent(argOf(args, "type"), pf::percentDecode(argOf(args, "id")));
        }
        return false;
    }
    // Loads that do not come from a tapped link go ahead. A tapped link never replaces the ad; it
    // is handed to the delegate, or dropped if there is none.
    if (request.type != platform::NavigationType::LinkClicked)
        return true;
    if (m_delegate)
        m_delegate->onWebViewLinkClicked(url);
    return false;
}

void AdWebViewController::DidFinishLoad()
{
    // Only the first finished load leaves Loading. The state is sent before the ready event, so
    // the page already knows it when its ready handlers run.
    if (m_rms == RichMediaStandard::Mraid && m_state == MraidState::Loading)
    {
        setState(m_secondPart ? MraidState::Expanded : MraidState::Default);
        sendReady();
    }
    // Further finished loads of the same page, such as after a reload, are not reported again.
    if (m_loaded)
        return;
    m_loaded = true;
    if (m_delegate)
        m_delegate->onWebViewPageLoaded(true);
}

void AdWebViewController::DidFailLoad(const std::string& errorDomain, int errorCode)
{
    // This code in this domain means a cancelled load, for example one replaced by a newer load,
    // and does not count as a failure.
    if (errorDomain == "NSURLErrorDomain" && errorCode == -999)
        return;
    LANG_LOG(TAG, lang::log::ERROR, "webView didFailLoadWithError: %s %d", errorDomain.c_str(), errorCode);
    // Once a page has loaded, a later failure is logged but not reported.
    if (!m_loaded && m_delegate)
        m_delegate->onWebViewPageLoaded(false);
}

void AdWebViewController::handleMraidCommand(const std::string& command)
{
    const auto args = parseArgsFromURL(command);
    // Commands are matched by prefix because their arguments follow in the same string. No name
    // here begins with another, so the order of the tests does not matter.
    if (startsWith(command, "close"))
        mraidClose();
    else if (startsWith(command, "expand"))
        mraidExpand(pf::percentDecode(argOf(args, "url")), argOf(args, "useCustomClose"));
    else if (startsWith(command, "resize"))
        mraidResize(args.value_or(std::map<std::string, std::string>()));
    else if (startsWith(command, "open"))
    {
        const std::string url = pf::percentDecode(argOf(args, "url"));
        if (!url.empty() && m_delegate)
            m_delegate->onWebViewLinkClicked(url);
    }
    else if (startsWith(command, "playVideo"))
    {
        const std::string url = pf::percentDecode(argOf(args, "url"));
        if (url.empty())
            return;
        if (!isWebAddress(url))
            LANG_LOG(TAG, lang::log::WARNING, "%s", "playVideo refused: not an http(s) address");
        else if (videoLauncher())
            videoLauncher()(url, PLAY_VIDEO_PROPERTIES);
        else
            LANG_LOG(TAG, lang::log::WARNING, "%s", "No video player for playVideo");
    }
    else if (startsWith(command, "useCustomClose"))
    {
        // Only the exact text "true" turns it on. A visible button changes at once only while
        // expanded; expand and resize set the flag anew for themselves.
        m_customClose = argOf(args, "useCustomClose") == "true";
        if (m_state == MraidState::Expanded && m_closeButton)
            showCloseButton(false);
    }
}

void AdWebViewController::mraidClose()
{
    switch (m_state)
    {
    case MraidState::Loading:
    case MraidState::Hidden:
        return;
    case MraidState::Expanded:
        closeExpanded();
        return;
    case MraidState::Default:
    case MraidState::Resized:
        // Dropped while a presentation or dismissal is under way, so the page is not told it is
        // hidden in the middle of a change.
        if (m_visibilityChangeExpected)
            return;
        setState(MraidState::Hidden);
        dismissAnimated(true);
        return;
    }
}

void AdWebViewController::closeExpanded()
{
    // A second part takes down its own screen and leaves the state and the delegate's report to
    // the parent. The parent gives up its ownership in that call, so nothing may follow it here.
    if (m_secondPart)
    {
        presentation::dismiss(this, false);
        if (m_parent)
            m_parent->mraidSecondPartClosed();
        return;
    }
    m_backgroundAlpha = 0;
    // The frame from before the expansion or, if the ad had been resized, from before the resize.
    m_frame = m_savedFrame;
    setState(MraidState::Default);
    m_closeButton.reset();
    if (m_delegate)
        m_delegate->onWebViewCollapsed();
}

void AdWebViewController::mraidExpand(const std::string& url, const std::string& useCustomClose)
{
    if (m_fullScreen || (m_state != MraidState::Default && m_state != MraidState::Resized))
        return;
    // A page may name only a web page as its second part, never a local
    // file or a script.
    if (!url.empty() && !isWebAddress(url))
    {
        LANG_LOG(TAG, lang::log::WARNING, "%s", "expand refused: the second part is not an http(s) address");
        return;
    }
    m_customClose = useCustomClose == "true";
    m_closeGravity = GravityTop | GravityRight;
    // When resized, the saved frame already holds the original place. An ad of 320 by 50 that is
    // resized to 320 by 250 and then expanded in one part collapses to 320 by 50.
    if (m_state != MraidState::Resized)
        m_savedFrame = m_frame;
    setState(MraidState::Expanded);
    if (!url.empty())
    {
        m_child = std::make_unique<AdWebViewController>(nullptr);
        m_child->mraidLoadSecondPart(url, this, m_customClose);
        presentation::present(m_child.get(), true);
    }
    else
    {
        // A one-part expansion enlarges the same page over a dimmed background. The view is
        // already on screen, so it is not presented again.
        m_backgroundAlpha = 0.5f;
        m_frame = presentation::rootBounds();
        sendPosition();
        showCloseButton(false);
    }
    if (m_delegate)
        m_delegate->onWebViewExpanded();
}

void AdWebViewController::mraidLoadSecondPart(const std::string& url, AdWebViewController* parent, bool customClose)
{
    // The standard must be set before load so that the bridge is injected. m_secondPart makes the
    // first finished load go to Expanded instead of Default, and the button made here keeps
    // viewWillAppear from starting its delay.
    m_rms = RichMediaStandard::Mraid;
    m_secondPart = true;
    m_parent = parent;
    m_customClose = customClose;
    showCloseButton(false);
    load(url);
}

void AdWebViewController::mraidSecondPartClosed()
{
    // A repeated call finds no child and does nothing, so one expansion gives one collapse report.
    if (!m_child)
        return;
    setState(MraidState::Default);
    // The child is still inside its own call: release it once that returns.
    std::shared_ptr<AdWebViewController> finished(m_child.release());
    // The empty task exists only to hold the last reference, and the child goes when the task is
    // destroyed. The pointer is shared because std::function needs captures that can be copied.
    lang::event::post(lang::event::EXECUTE, std::function<void()>([finished] {}));
    if (m_delegate)
        m_delegate->onWebViewCollapsed();
}

void AdWebViewController::mraidResize(const std::map<std::string, std::string>& args)
{
    if (m_fullScreen || m_state == MraidState::Loading || m_state == MraidState::Expanded ||
        m_state == MraidState::Hidden)
        return;
    const auto arg = [&args](const char* name)
    {
        const auto found = args.find(name);
        return found != args.end() ? found->second : std::string();
    };
    const int width = leadingInt(arg("width"));
    const int height = leadingInt(arg("height"));
    const int offsetX = leadingInt(arg("offsetX"));
    const int offsetY = leadingInt(arg("offsetY"));
    const bool allowOffscreen = arg("allowOffscreen") == "true";
    if (m_state != MraidState::Resized)
        m_savedFrame = m_frame;
    // With allowOffscreen these values are used exactly as the page gave them, so zero sizes and
    // negative offsets are possible.
    Rect frame{static_cast<float>(offsetX), static_cast<float>(offsetY), static_cast<float>(width),
               static_cast<float>(height)};
    if (!allowOffscreen)
    {
        int screenW = 0;
        int screenH = 0;
        screenSides(screenW, screenH);
        // Sizes are limited before offsets, so the subtractions below cannot go negative. On a
        // screen of 812 by 375, a width of 900 and height of 200 at offset 50, 300 become 812 by
        // 200 at x = min(50, 0) = 0 and y = min(300, 175) = 175.
        const int w = width < 1 ? 1 : std::min(width, screenW);
        const int h = height < 1 ? 1 : std::min(height, screenH);
        const int x = offsetX < 0 ? 0 : std::min(offsetX, screenW - w);
        const int y = offsetY < 0 ? 0 : std::min(offsetY, screenH - h);
        frame = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
    }
    m_frame = frame;
    // A resized ad has to draw its own close sign; only the tap area is placed, at the corner the
    // page named.
    m_customClose = true;
    m_closeGravity = closeGravityOf(arg("customClosePosition"));
    showCloseButton(false);
    sendPosition();
    setState(MraidState::Resized);
}

void AdWebViewController::setState(MraidState state)
{
    m_state = state;
    fireChange(std::string("{\"state\":\"") + mraidStateName(state) + "\"}");
}

void AdWebViewController::fireChange(const std::string& json)
{
    // The text goes into the script as an object literal, so it must be valid JSON. Callers here
    // build it from fixed names and numbers only.
    if (m_rms == RichMediaStandard::Mraid)
        m_engine->Evaluate("window.mraidbridge.fireChangeEvent(" + json + ");");
}

void AdWebViewController::sendReady()
{
    int longSide = 0;
    int shortSide = 0;
    screenSides(longSide, shortSide);
    // Four integers of at most 11 characters each and the fixed text fit; snprintf would cut off
    // anything longer.
    char json[256];
    std::snprintf(json, sizeof json,
                  "{\"screenSize\":{\"width\":%d,\"height\":%d},\"maxSize\":{\"width\":%d,\"height\":%d},"
                  "\"support\":{\"inlineVideo\":\"true\"},\"placementType\":\"%s\"}",
                  longSide, shortSide, longSide, shortSide, m_fullScreen ? "interstitial" : "inline");
    fireChange(json);
    if (m_rms == RichMediaStandard::Mraid)
        m_engine->Evaluate("window.mraidbridge.fireReadyEvent();");
}

void AdWebViewController::sendPosition()
{
    char json[160];
    // Fractions are cut off, so 10.7 is reported as 10.
    std::snprintf(json, sizeof json, "{\"currentPosition\":{\"x\":%d,\"y\":%d,\"width\":%d,\"height\":%d}}",
                  static_cast<int>(m_frame.x), static_cast<int>(m_frame.y), static_cast<int>(m_frame.width),
                  static_cast<int>(m_frame.height));
    fireChange(json);
}

void AdWebViewController::sendViewable(bool viewable)
{
    // MRAID pages get the value as a text, "true" or "false". For the other bridge the script
    // first checks that the page has defined the function, and a plain page is told nothing.
    if (m_rms == RichMediaStandard::Mraid)
        fireChange(std::string("{\"viewable\":\"") + (viewable ? "true" : "false") + "\"}");
    else if (m_rms == RichMediaStandard::Norvash)
        m_engine->Evaluate(std::string("if (typeof Norvash.Platform.WebView.onVisibilityChanged === 'function')"
                                       "{Norvash.Platform.WebView.onVisibilityChanged(") +
                           (viewable ? "true" : "false") + ");}");
}

} // namespace tmv::ads::internal
