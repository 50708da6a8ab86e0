#include "game/plugins/InGameWebView.h"

#include "engine/base/Log.h"
#include "host/start/OrvexAppController.h"
#include "host/views/ViewHierarchy.h"
#include "platform/webview/SystemBrowserPageEngine.h"

namespace game_plugins
{

InGameWebView::InGameWebView(ScaleSource scale) : m_Scale(std::move(scale))
{
    if (!m_Scale)
        m_Scale = []
        {
            Orvex::OrvexAppController* app = Orvex::OrvexAppController::Shared();
            if (app == nullptr || app->Views() == nullptr)
                return 1.0f;
            return app->Views()->View().ContentScaleFactor();
        };
}

InGameWebView::~InGameWebView()
{
    Close();
}

InGameWebView& InGameWebView::Shared()
{
    static InGameWebView view;
    return view;
}

void InGameWebView::SetViewBounds(float x, float y, float width, float height)
{
    float scale = m_Scale();
    if (!(scale > 0))
        scale = 1; // a view not laid out yet has no scale to divide by
    m_Frame = {x / scale, y / scale, width / scale, height / scale};
}

void InGameWebView::Open(const std::string& url)
{
    // Callers close before they open again; a page still open gives way.
    Close();
    m_View = std::make_unique<platform::webview::WebView>();
    m_View->frame = m_Frame;
    m_View->scalesPageToFit = true;
    m_View->AddToKeyWindow();
    m_Engine = platform::CreatePageEngine();
    m_Engine->SetClient(this);
    m_URL = url;
    m_Engine->LoadURL(url);
}

void InGameWebView::OpenWithBounds(const std::string& url, float x, float y, float width, float height)
{
    SetViewBounds(x, y, width, height);
    Open(url);
}

void InGameWebView::Close()
{
    if (!m_View)
        return;
    if (m_Engine)
        m_Engine->SetClient(nullptr);
    m_Engine.reset();
    m_View->RemoveFromSuperview();
    m_View.reset();
}

bool InGameWebView::ShouldStartLoad(const platform::NavigationRequest&)
{
    return true;
}

// A desktop hands the page to the system browser: it never shows over the game.
static bool InSystemBrowser(const platform::PageEngine* engine)
{
    return dynamic_cast<const platform::SystemBrowserPageEngine*>(engine) != nullptr;
}

void InGameWebView::DidFinishLoad()
{
    if (InSystemBrowser(m_Engine.get()))
        Orvex::PrintConsole("In-game web view: %s opened in the system browser, not over the game\n", m_URL.c_str());
    else
        Orvex::PrintConsole("In-game web view: %s shown\n", m_URL.c_str());
}

void InGameWebView::DidFailLoad(const std::string& errorDomain, int errorCode)
{
    if (InSystemBrowser(m_Engine.get()))
        Orvex::PrintConsole("In-game web view: %s not shown: no system browser opened it (%s error %d)\n",
                            m_URL.c_str(), errorDomain.c_str(), errorCode);
    else
        Orvex::PrintConsole("In-game web view: %s could not be shown (%s error %d)\n", m_URL.c_str(),
                            errorDomain.c_str(), errorCode);
}

} // namespace game_plugins
