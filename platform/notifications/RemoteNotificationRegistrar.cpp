#include "platform/notifications/RemoteNotificationRegistrar.h"

namespace platform
{
RemoteNotificationRegistrar& RemoteNotificationRegistrar::Shared()
{
    static RemoteNotificationRegistrar registrar;
    return registrar;
}

void RemoteNotificationRegistrar::Register(std::uint32_t types)
{
    m_Types = types;
    m_Registered = true;
    m_HasAnswer = false;
}

void RemoteNotificationRegistrar::Unregister()
{
    m_Types = 0;
    m_Registered = false;
    m_HasAnswer = false;
}

void RemoteNotificationRegistrar::InjectDeviceToken(std::vector<std::uint8_t> token)
{
    m_Answer = RemoteRegistrationAnswer{false, std::move(token), {}};
    m_HasAnswer = true;
}

void RemoteNotificationRegistrar::InjectError(std::string description)
{
    m_Answer = RemoteRegistrationAnswer{true, {}, std::move(description)};
    m_HasAnswer = true;
}

void RemoteNotificationRegistrar::Poll()
{
    if (!m_HasAnswer || !m_Registered)
        return;
    m_HasAnswer = false;
    if (m_Receiver)
        m_Receiver(m_Answer);
}

void RemoteNotificationRegistrar::Reset()
{
    *this = RemoteNotificationRegistrar{};
}

} // namespace platform
