/*
 * Runs a web page screen by tying three flows together: the page engine's callbacks, the
 * presentation callbacks and the toolbar taps. Each load the engine asks about is either handed to
 * the system or counted and put in the history, and the toolbar state is derived again from those
 * two. Closing goes through dismiss(), which waits when a transition is running, and ends in
 * viewDidDisappear(), where the owner is told.
 */
#include "cloud/ads/internal/BrowserController.h"

#include "cloud/ads/AdsUtils.h"
#include "platform/foundation/SystemURL.h"
#include "platform/views/Alert.h"
#include "platform/views/Pasteboard.h"

namespace tmv::ads::internal
{

namespace
{

const char* const TAG = "Ads/Browser";
constexpr float TOOLBAR_HEIGHT = 44;

ToolbarButton button(const char* image)
{
    ToolbarButton b;
    b.image = pathToImage(image);
    b.imageDown = pathToImage(std::string(image) + "_down");
    return b;
}

// The scheme of an address in lower case; empty without one.
std::string schemeOf(const std::string& url)
{
    const std::size_t colon = url.find(':');
    return colon == std::string::npos ? std::string() : url.substr(0, colon);
}

} // namespace

BrowserController::BrowserController(std::function<void()> onHidden)
    : m_onHidden(std::move(onHidden)), m_engine(platform::CreatePageEngine())
{
    m_engine->SetClient(this);
    m_toolbar.close = button("ads_browser_back");
    m_toolbar.reload = button("ads_browser_refresh");
    m_toolbar.back = button("ads_browser_backward");
    m_toolbar.forward = button("ads_browser_forward");
    m_toolbar.share = button("ads_browser_open_in_browser");
    doLayout();
}

BrowserController::~BrowserController()
{
    // The engine holds a plain pointer to this object, so it is taken back before the members are
    // destroyed.
    m_engine->SetClient(nullptr);
}

void BrowserController::load(const std::string& url)
{
    // A text without a scheme is a host and path: load it as an http address.
    const std::string address = schemeOf(url).empty() ? "http://" + url : url;
    m_engine->LoadURL(address);
    m_url = url;
}

void BrowserController::present()
{
    // A dismiss() made while the screen was disappearing leaves this flag set; without the
    // clearing, the new presentation would close as soon as it appeared.
    m_dismissWhenVisible = false;
    presentation::present(this, true);
}

void BrowserController::dismiss()
{
    m_engine->StopLoading();
    m_toolbar.spinning = false;
    // The stopped loads are written off here, so an end reported for them later finds the count at
    // zero.
    m_pendingLoads = 0;
    // A transition is not interrupted: the request is remembered and viewDidAppear() carries it
    // out.
    if (m_isBeingPresentedOrDismissed)
    {
        m_dismissWhenVisible = true;
        return;
    }
    presentation::dismiss(this, true);
}

void BrowserController::viewWillAppear()
{
    doLayout();
    m_isBeingPresentedOrDismissed = true;
}

void BrowserController::viewDidAppear()
{
    // Both flags are cleared before dismiss() is called again, since it would otherwise only
    // postpone itself once more.
    m_isBeingPresentedOrDismissed = false;
    if (m_dismissWhenVisible)
    {
        m_dismissWhenVisible = false;
        dismiss();
    }
}

void BrowserController::viewWillDisappear()
{
    m_isBeingPresentedOrDismissed = true;
}

void BrowserController::viewDidDisappear()
{
    m_isBeingPresentedOrDismissed = false;
    // The callback may destroy this controller's owner: touch nothing after.
    if (m_onHidden)
    {
        // The local copy keeps the function alive while it runs, even if the call destroys this
        // controller and m_onHidden with it.
        const std::function<void()> onHidden = m_onHidden;
        onHidden();
    }
}

void BrowserController::doLayout()
{
    const Rect view = presentation::rootBounds();
    m_toolbar.frame = {0, 0, view.width, TOOLBAR_HEIGHT};
    m_webViewFrame = {0, TOOLBAR_HEIGHT, view.width, view.height - TOOLBAR_HEIGHT};
    // Buttons are 30 by 30 and placed from the right edge leftwards, so the order of these lines
    // matters. For a width of 320, share is at 275, forward at 230, back at 185, reload at 140 and
    // the spinner at 100.
    const auto place = [](float x) { return Rect{x, 7, 30, 30}; };
    m_toolbar.share.frame = place(view.width - 45);
    m_toolbar.forward.frame = place(m_toolbar.share.frame.x - 45);
    m_toolbar.back.frame = place(m_toolbar.forward.frame.x - 45);
    m_toolbar.reload.frame = place(m_toolbar.back.frame.x - 45);
    m_toolbar.spinnerFrame = place(m_toolbar.reload.frame.x - 40);
    m_toolbar.close.frame = place(15);
}

void BrowserController::updateToolbar()
{
    m_toolbar.back.enabled = canGoBack();
    m_toolbar.forward.enabled = canGoForward();
    m_toolbar.spinning = m_pendingLoads != 0;
}

void BrowserController::refreshTapped()
{
    m_engine->Reload();
}

void BrowserController::go(int step)
{
    const int target = m_historyIndex + step;
    if (target < 0 || target >= static_cast<int>(m_history.size()))
        return;
    m_historyIndex = target;
    // ShouldStartLoad() calls made during LoadURL() see the flag and leave the history alone, so
    // moving back keeps the entries ahead for moving forward.
    m_goingThroughHistory = true;
    m_engine->LoadURL(m_history[target]);
    m_goingThroughHistory = false;
    updateToolbar();
}

void BrowserController::backTapped()
{
    go(-1);
}

void BrowserController::fwdTapped()
{
    go(1);
}

void BrowserController::actionTapped()
{
    if (!m_actionSheet)
    {
        std::vector<std::string> buttons = {"Open in Safari", "Copy link"};
        if (!interfaceIdiomIsIpad())
            buttons.push_back("Cancel");
        m_actionSheet = buttons;
    }
}

void BrowserController::actionSheetDismissed(int index)
{
    m_actionSheet.reset();
    if (index == 0)
        openOutside(m_url, TAG);
    else if (index == 1)
        platform::SetPasteboardText(m_url);
}

bool BrowserController::ShouldStartLoad(const platform::NavigationRequest& request)
{
    updateToolbar();
    const std::string scheme = schemeOf(request.url);
    // An address with another scheme that the system cannot open falls through and is loaded like
    // a web page.
    if (scheme != "http" && scheme != "https" && platform::CanOpenURLWithSystem(request.url))
    {
        openOutside(request.url, TAG);
        dismiss();
        return false;
    }
    if (!m_goingThroughHistory && request.type != platform::NavigationType::Reload &&
        request.type != platform::NavigationType::BackForward)
    {
        // A new page drops the entries ahead of the current one. With A, B, C and index 0, opening
        // D leaves A, D and index 1. For the first page the index is -1, so the list is cut to
        // zero entries and the index becomes 0.
        m_history.resize(static_cast<std::size_t>(m_historyIndex + 1));
        m_history.push_back(request.url);
        m_historyIndex = static_cast<int>(m_history.size()) - 1;
    }
    ++m_pendingLoads;
    updateToolbar();
    return true;
}

void BrowserController::loadEnded()
{
    // Ends can arrive after dismiss() has zeroed the count, which must not go negative: the
    // spinner turns for any value other than 0.
    if (m_pendingLoads > 0)
        --m_pendingLoads;
    updateToolbar();
}

void BrowserController::DidFinishLoad()
{
    loadEnded();
}

void BrowserController::DidFailLoad(const std::string& errorDomain, int errorCode)
{
    loadEnded();
    if (m_errorAlertUp)
        return;
    // These two codes mean a cancelled load and a load interrupted by a policy decision, such as
    // the refusal in ShouldStartLoad(), so the user sees no alert.
    if ((errorDomain == "NSURLErrorDomain" && errorCode == -999) ||
        (errorDomain == "WebKitErrorDomain" && errorCode == 102))
        return;
    m_errorAlertUp = true;
    platform::ShowAlert({"Error", errorDomain + " error " + std::to_string(errorCode), {"OK"}},
                        [token = std::weak_ptr<PresentedController*>(token)](int)
                        {
                            if (auto alive = token.lock())
                                static_cast<BrowserController*>(*alive)->m_errorAlertUp = false;
                        });
}

} // namespace tmv::ads::internal
