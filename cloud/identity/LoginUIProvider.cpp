#include "cloud/identity/LoginUIProvider.h"

#include "cloud/identity/HalveryLoginUI.h"

namespace tmv
{

LoginUIProvider::LoginUIProvider(HalveryLoginUI* controller)
    : m_controller(controller), m_driver(std::make_unique<platform::loginui::LoginViewDriver>())
{
    m_driver->setListener(m_controller);
}

LoginUIProvider::~LoginUIProvider()
{
    m_driver->setListener(nullptr);
}

void LoginUIProvider::showView(int32_t view)
{
    m_driver->showView(view);
}

void LoginUIProvider::hideView()
{
    m_driver->hideView();
}

void LoginUIProvider::showError(int32_t field, int32_t reason)
{
    m_driver->showError(field, reason);
}

} // namespace tmv
