#pragma once

// The engine of a player without a web view: every load fails as a lost
// connection and scripts evaluate to nothing.

#include "platform/webview/PageEngine.h"

namespace platform
{

class NullPageEngine final : public PageEngine
{
public:
    void SetClient(PageEngineClient* client) override { m_Client = client; }
    void LoadURL(const std::string& url) override;
    void LoadHTML(const std::string& html, const std::string& baseURL) override;
    void Reload() override {}
    void StopLoading() override {}
    std::string Evaluate(const std::string&) override { return {}; }

private:
    void Fail();

    PageEngineClient* m_Client = nullptr;
};

} // namespace platform
