#pragma once

// The seam between the login screens' controller and the view layer: the
// controller decides which screen to show and which field to mark, the
// provider hands that to the view driver, and the screens report the
// player's actions straight back to the controller.

#include "cloud/identity/loginui/ScreenCoordinator.h"
#include "platform/loginui/LoginViews.h"

#include <cstdint>
#include <memory>

namespace tmv
{

using HalveryViewEventListener = platform::loginui::ViewEventListener;
class HalveryLoginUI;

class LoginUIProvider
{
public:
    // The controller outlives the provider.
    explicit LoginUIProvider(HalveryLoginUI* controller);
    virtual ~LoginUIProvider();
    LoginUIProvider(const LoginUIProvider&) = delete;
    LoginUIProvider& operator=(const LoginUIProvider&) = delete;

    virtual void showView(int32_t view);
    virtual void changeView(int32_t view) { showView(view); }
    virtual void hideView();
    virtual void showError(int32_t field, int32_t reason);
    // The view layer here has no use for the outcomes of the checks.
    virtual void setEmailValid(bool) {}
    virtual void setPasswordValid(bool) {}

    platform::loginui::LoginViewDriver& driver() { return *m_driver; }
    loginui::ScreenCoordinator& coordinator() { return *m_coordinator; }

private:
    HalveryLoginUI* m_controller; // not owned
    std::unique_ptr<platform::loginui::LoginViewDriver> m_driver;
    std::unique_ptr<loginui::ScreenCoordinator> m_coordinator;
};

} // namespace tmv
