#pragma once

// The in-app browser's screen: a web page under a 44-point toolbar, the
// page-load bookkeeping that drives the spinner and the back and forward
// buttons, the error alert and the share sheet ("Open in Safari", "Copy
// link"). Addresses that are neither http nor https go to the application
// that answers their scheme, when one does, and close the browser.

#include "cloud/ads/internal/Presentation.h"
#include "platform/webview/PageEngine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tmv::ads::internal
{

struct ToolbarButton
{
    std::string image;
    std::string imageDown;
    Rect frame;
    bool enabled = true;
};

struct BrowserToolbar
{
    Rect frame;
    ToolbarButton close, reload, back, forward, share;
    Rect spinnerFrame;
    bool spinning = false;
};

class BrowserController : public PresentedController, private platform::PageEngineClient
{
public:
    explicit BrowserController(std::function<void()> onHidden);
    ~BrowserController() override;

    void load(const std::string& url);
    void present();
    void dismiss();

    void closeTapped() { dismiss(); }
    void refreshTapped();
    void backTapped();
    void fwdTapped();
    void actionTapped();
    // The share sheet went with the button at `index` (0 open outside,
    // 1 copy link; others nothing).
    void actionSheetDismissed(int index);

    // The page's history as far as this controller has seen it.
    bool canGoBack() const { return m_historyIndex > 0; }
    bool canGoForward() const { return m_historyIndex + 1 < static_cast<int>(m_history.size()); }

    platform::PageEngine& engine() { return *m_engine; }
    const std::string& url() const { return m_url; }
    int pendingLoads() const { return m_pendingLoads; }
    const BrowserToolbar& toolbar() const { return m_toolbar; }
    const Rect& webViewFrame() const { return m_webViewFrame; }
    // The share sheet's buttons while it is up.
    const std::optional<std::vector<std::string>>& actionSheet() const { return m_actionSheet; }
    bool errorAlertUp() const { return m_errorAlertUp; }

private:
    bool ShouldStartLoad(const platform::NavigationRequest& request) override;
    void DidFinishLoad() override;
    void DidFailLoad(const std::string& errorDomain, int errorCode) override;

    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void viewDidDisappear() override;

    void doLayout();
    void updateToolbar();
    void loadEnded();
    void go(int step);

    std::function<void()> m_onHidden;
    std::unique_ptr<platform::PageEngine> m_engine;
    BrowserToolbar m_toolbar;
    Rect m_webViewFrame;
    std::optional<std::vector<std::string>> m_actionSheet;
    bool m_errorAlertUp = false;
    std::string m_url;
    int m_pendingLoads = 0;
    bool m_isBeingPresentedOrDismissed = false;
    bool m_dismissWhenVisible = false;
    std::vector<std::string> m_history;
    int m_historyIndex = -1;
    bool m_goingThroughHistory = false;
};

} // namespace tmv::ads::internal
