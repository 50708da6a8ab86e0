#include "cloud/identity/LoginUIProvider.h"

#include "cloud/identity/HalveryLoginUI.h"

namespace tmv
{

LoginUIProvider::LoginUIProvider(HalveryLoginUI* controller)
    : m_controller(controller), m_driver(std::make_unique<platform::loginui::LoginViewDriver>()),
      m_coordinator(std::make_unique<loginui::ScreenCoordinator>(*m_driver))
{
    m_driver->setListener(m_controller);
    m_coordinator->setListener(m_controller);
}

LoginUIProvider::~LoginUIProvider()
{
    m_coordinator->setListener(nullptr);
    m_driver->setListener(nullptr);
}

void LoginUIProvider::showView(int32_t view)
{
    m_coordinator->showView(view);
}

void LoginUIProvider::hideView()
{
    m_coordinator->hideView();
}

void LoginUIProvider::showError(int32_t field, int32_t reason)
{
    m_coordinator->showError(field, reason);
}

} // namespace tmv
