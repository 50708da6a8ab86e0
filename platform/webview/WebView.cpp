#include "platform/webview/WebView.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

namespace platform::webview
{
namespace
{
std::vector<const View*>& KeyWindowViews()
{
    static std::vector<const View*> views;
    return views;
}
// The URL without the user name and password it may carry.
std::string WithoutCredentials(const std::string& url)
{
    const std::size_t authority = url.find("://");
    if (authority == std::string::npos)
        return url;
    const std::size_t start = authority + 3;
    const std::size_t end = url.find_first_of("/?#", start);
    const std::size_t at = url.rfind('@', end == std::string::npos ? std::string::npos : end);
    if (at == std::string::npos || at < start)
        return url;
    return url.substr(0, start) + url.substr(at + 1);
}
} // namespace

int KeyWindowViewCount()
{
    return static_cast<int>(KeyWindowViews().size());
}

const View* KeyWindowView(int index)
{
    const std::vector<const View*>& views = KeyWindowViews();
    return index >= 0 && index < static_cast<int>(views.size()) ? views[static_cast<std::size_t>(index)] : nullptr;
}

View::~View()
{
    RemoveFromSuperview();
}

void View::AddToKeyWindow()
{
    RemoveFromSuperview();
    KeyWindowViews().push_back(this);
}

void View::RemoveFromSuperview()
{
    std::erase(KeyWindowViews(), this);
}

bool View::InKeyWindow() const
{
    const std::vector<const View*>& views = KeyWindowViews();
    return std::find(views.begin(), views.end(), this) != views.end();
}

bool IsWellFormedURL(const std::string& text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (std::size_t i = 0; i < colon; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return std::none_of(text.begin() + static_cast<std::ptrdiff_t>(colon), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; });
}

void WebView::LoadRequest(const std::string& url)
{
    const bool wellFormed = IsWellFormedURL(url);
    m_RequestedURL = wellFormed ? url : std::string();
    if (wellFormed)
        std::printf("Web view sandbox: %s requested, not fetched\n", WithoutCredentials(url).c_str());
    if (delegate.didStartLoad)
        delegate.didStartLoad();
    if (delegate.didFailLoad)
        delegate.didFailLoad(wellFormed ? "not available" : "bad URL");
}

void WebView::LoadHTMLString(const std::string& html)
{
    m_Html = html;
    if (delegate.didStartLoad)
        delegate.didStartLoad();
    if (delegate.didFinishLoad)
        delegate.didFinishLoad();
}

} // namespace platform::webview
