#pragma once

#include <functional>
#include <string>

// A web view and a push button laid over the game's window. The web view is
// a sandbox: it loads HTML text it is given, and answers every URL request
// with a load failure, as a device without a network would.
namespace platform::webview
{

struct Frame
{
    float x = 0, y = 0, width = 0, height = 0;
};

// Views in the key window, in the order they were added (tests, tools).
class View;
int KeyWindowViewCount();
const View* KeyWindowView(int index);

class View
{
public:
    View() = default;
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    Frame frame;
    // Adds the view to the key window's top (a view already there moves up).
    void AddToKeyWindow();
    void RemoveFromSuperview();
    bool InKeyWindow() const;
};

struct WebViewDelegate
{
    std::function<void()> didStartLoad;
    std::function<void()> didFinishLoad;
    std::function<void(const std::string& localizedDescription)> didFailLoad;
};

class WebView : public View
{
public:
    bool whiteBackground = false;
    bool scalesPageToFit = false;
    WebViewDelegate delegate;

    // The sandbox fetches nothing: a URL is logged, the load starts and fails
    // with "not available". Text that is not a URL fails with "bad URL".
    void LoadRequest(const std::string& url);
    // Shows the HTML text as the page.
    void LoadHTMLString(const std::string& html);
    const std::string& Html() const { return m_Html; }
    // The URL of the last request, empty when it was not a URL.
    const std::string& RequestedURL() const { return m_RequestedURL; }

private:
    std::string m_Html;
    std::string m_RequestedURL;
};

class Button : public View
{
public:
    std::string title;
    bool clearBackground = false;
    std::function<void()> touchUpInside;
    // The user taps the button.
    void Tap() const
    {
        if (touchUpInside)
            touchUpInside();
    }
};

// Whether the text is a URL the platform accepts: a scheme, ':' and a
// rest without spaces or control characters.
bool IsWellFormedURL(const std::string& text);

} // namespace platform::webview
