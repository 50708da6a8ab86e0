#pragma once

// The desktop's engine: pages open in the system browser, handed over as
// one argument of a new process. Only http, https and file pages are handed
// over; scripts do not run in the application.

#include "platform/webview/PageEngine.h"

namespace platform
{

class SystemBrowserPageEngine final : public PageEngine
{
public:
    void SetClient(PageEngineClient* client) override { m_Client = client; }
    void LoadURL(const std::string& url) override;
    void LoadHTML(const std::string& html, const std::string& baseURL) override;
    void Reload() override;
    void StopLoading() override {}
    std::string Evaluate(const std::string&) override { return {}; }

private:
    void Open(const std::string& url);

    PageEngineClient* m_Client = nullptr;
    std::string m_Current;
};

} // namespace platform
