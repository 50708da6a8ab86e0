#include "platform/webview/SystemBrowserPageEngine.h"

#include "platform/foundation/SystemURL.h"

namespace platform
{

void SystemBrowserPageEngine::LoadURL(const std::string& url)
{
    if (m_Client && !m_Client->ShouldStartLoad({url, NavigationType::Other, ""}))
        return;
    Open(url);
}

void SystemBrowserPageEngine::LoadHTML(const std::string&, const std::string& baseURL)
{
    // The browser shows the file the HTML came from.
    Open(baseURL);
}

void SystemBrowserPageEngine::Reload()
{
    if (!m_Current.empty())
        Open(m_Current);
}

void SystemBrowserPageEngine::Open(const std::string& url)
{
    const std::string scheme = OriginOf(url).substr(0, url.find(':'));
    const bool allowed = scheme == "http" || scheme == "https" || scheme == "file";
    if (!allowed || url.find('\n') != std::string::npos || !OpenURLWithSystem(url))
    {
        if (m_Client)
            m_Client->DidFailLoad("NSURLErrorDomain", -1002);
        return;
    }
    m_Current = url;
    if (m_Client)
        m_Client->DidFinishLoad();
}

} // namespace platform
