#pragma once

// The engine that shows web pages for the framework's web view: it loads
// URLs and HTML, evaluates scripts in the page, and asks its client before
// every navigation. One engine per view; main thread only.

#include <functional>
#include <memory>
#include <string>

namespace platform
{

enum class NavigationType
{
    LinkClicked = 0,
    FormSubmitted = 1,
    BackForward = 2,
    Reload = 3,
    FormResubmitted = 4,
    Other = 5,
};

struct NavigationRequest
{
    std::string url;
    NavigationType type = NavigationType::Other;
    // URL of the document whose script or link started the navigation;
    // empty when the application itself asked for the load.
    std::string initiatorURL;
};

class PageEngineClient
{
public:
    virtual bool ShouldStartLoad(const NavigationRequest& request) = 0;
    virtual void DidFinishLoad() = 0;
    virtual void DidFailLoad(const std::string& errorDomain, int errorCode) = 0;

protected:
    ~PageEngineClient() = default;
};

class PageEngine
{
public:
    virtual ~PageEngine() = default;
    virtual void SetClient(PageEngineClient* client) = 0;
    virtual void LoadURL(const std::string& url) = 0;
    virtual void LoadHTML(const std::string& html, const std::string& baseURL) = 0;
    virtual void Reload() = 0;
    virtual void StopLoading() = 0;
    // The script's result as text; empty when it gives nothing.
    virtual std::string Evaluate(const std::string& script) = 0;
};

using PageEngineFactory = std::function<std::unique_ptr<PageEngine>()>;

// The engine for a new view: the installed factory's, else the system
// browser's on a desktop with a display, else the null one.
std::unique_ptr<PageEngine> CreatePageEngine();
// For pages that load without the user asking (ads): the installed
// factory's engine, else the null one, so that no page opens the system
// browser by itself.
std::unique_ptr<PageEngine> CreateEmbeddedPageEngine();
// An empty factory restores the default choice.
void SetPageEngineFactory(PageEngineFactory factory);

// "scheme://host[:port]" in lower case for network URLs; the URL without
// query and fragment for file URLs; empty for URLs without a scheme.
std::string OriginOf(const std::string& url);

} // namespace platform
