/*
 * Picks the engine that shows web pages, works out the origin of a URL, and implements the engine
 * whose loads fail. An installed factory decides first in both create functions. Without one, only
 * CreatePageEngine checks for a display.
 */
#include "platform/webview/PageEngine.h"

#include "platform/webview/NullPageEngine.h"
#include "platform/webview/SystemBrowserPageEngine.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace platform
{

namespace
{

PageEngineFactory g_Factory;

bool HasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

std::string Lower(std::string text)
{
    // std::tolower needs a value in unsigned char range; a plain char may be negative.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::unique_ptr<PageEngine> CreatePageEngine()
{
    if (g_Factory)
        return g_Factory();
    if (HasDisplay())
        return std::make_unique<SystemBrowserPageEngine>();
    return std::make_unique<NullPageEngine>();
}

std::unique_ptr<PageEngine> CreateEmbeddedPageEngine()
{
    if (g_Factory)
        return g_Factory();
    // The system browser is not used here, even when there is a display.
    return std::make_unique<NullPageEngine>();
}

void SetPageEngineFactory(PageEngineFactory factory)
{
    g_Factory = std::move(factory);
}

std::string OriginOf(const std::string& url)
{
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return {};
    const std::string scheme = Lower(url.substr(0, colon));
    for (char c : scheme)
    {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return {};
    }
    const std::size_t end = url.find_first_of("?#", colon);
    // For files the whole path is the origin, with its case kept and only the query and fragment
    // cut off, so two files never share one.
    if (scheme == "file")
        return "file:" + url.substr(colon + 1, end == std::string::npos ? std::string::npos : end - colon - 1);
    // Without "://" the scheme alone is the origin: about:blank gives "about:".
    if (url.compare(colon, 3, "://") != 0)
        return scheme + ":";
    const std::size_t hostStart = colon + 3;
    // The authority is cut out before "@" is searched for, so an "@" in the path has no effect. A
    // port stays: "Host:80" becomes "host:80".
    std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    if (hostEnd == std::string::npos)
        hostEnd = url.size();
    std::string authority = url.substr(hostStart, hostEnd - hostStart);
    // Credentials are no part of the origin.
    const std::size_t at = authority.rfind('@');
    if (at != std::string::npos)
        authority = authority.substr(at + 1);
    return scheme + "://" + Lower(authority);
}

void NullPageEngine::LoadURL(const std::string&)
{
    Fail();
}

void NullPageEngine::LoadHTML(const std::string&, const std::string&)
{
    Fail();
}

// The client is told before LoadURL or LoadHTML returns, so it must be set before loading; without
// a client nothing is reported.
void NullPageEngine::Fail()
{
    // As a device without a connection answers.
    if (m_Client)
        m_Client->DidFailLoad("NSURLErrorDomain", -1009);
}

} // namespace platform
