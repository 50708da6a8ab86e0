/*
 * Shows a web page over the game, with a close button below it. The constructor wires both
 * controls: a failed load puts the error page into the same view, and a touch on the button runs
 * Close. Load shows the controls, and Close or the destructor takes them down.
 */
#include "host/views/WebViewController.h"

#include "engine/player/PlayerLoop.h"

namespace Orvex
{
namespace
{
// Each input character is read once, so the ampersand of an entity just written is not escaped
// again: "5 < 6" becomes "5 &lt; 6".
std::string EscapeHtml(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text)
    {
        switch (c)
        {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}
} // namespace

std::string WebViewErrorPage(const std::string& localizedDescription)
{
    // The description may quote the page or the URL: it must not become markup.
    return "<html><center><font size=+5 color='red'>An error occurred:<br>" + EscapeHtml(localizedDescription) +
           "</font></center></html>";
}

WebViewController::WebViewController()
{
    m_WebView.frame = {0, 16, 320, 432};
    m_WebView.whiteBackground = true;
    m_WebView.scalesPageToFit = true;
    // This handler and the button's capture this, so the controller must stay at one address; its
    // copy operations are deleted.
    m_WebView.delegate.didFailLoad = [this](const std::string& description)
    { m_WebView.LoadHTMLString(WebViewErrorPage(description)); };
    // The button starts where the page ends: 16 + 432 = 448, and 448 + 32 = 480.
    m_CloseButton.frame = {0, 448, 320, 32};
    m_CloseButton.title = "Close";
    m_CloseButton.clearBackground = true;
    m_CloseButton.touchUpInside = [this] { Close(); };
}

WebViewController::~WebViewController()
{
    m_WebView.RemoveFromSuperview();
    m_CloseButton.RemoveFromSuperview();
}

void WebViewController::Load(const std::string& url)
{
    m_WebView.AddToKeyWindow();
    m_CloseButton.AddToKeyWindow();
    m_WebView.LoadRequest(url);
}

// Load does not pause the player, yet closing always sets it running; the destructor leaves the
// pause state alone.
void WebViewController::Close()
{
    m_WebView.RemoveFromSuperview();
    m_CloseButton.RemoveFromSuperview();
    SetPlayerPauseState(kPlayerRunning);
}

} // namespace Orvex
