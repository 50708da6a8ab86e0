#pragma once

// The in-app browser: a full-screen page with a toolbar (close, reload,
// back, forward, share) that the ads manager opens for a clicked link that
// may be shown inside the app. There is no hide: the user closes it, or it
// closes itself when a page asks for an address another application opens.
// The callback runs each time the browser has left the screen; the owner may
// drop its last reference there. Main thread only.

#include "cloud/framework/lang/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace tmv::ads
{

namespace internal
{
class BrowserController;
}

class EmbeddedBrowser : public lang::Object
{
public:
    explicit EmbeddedBrowser(std::function<void()> onHidden);
    ~EmbeddedBrowser() override;

    void load(const std::string& url);
    void show();

    internal::BrowserController& controller() { return *m_controller; }

private:
    std::unique_ptr<internal::BrowserController> m_controller;
};

} // namespace tmv::ads
