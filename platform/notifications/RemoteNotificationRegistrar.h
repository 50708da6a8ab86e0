#pragma once

// Registration for remote notifications. There is no push service on this
// platform: a registration stays pending until a device token or an error is
// injected; the answer then goes to the installed receiver on the next Poll.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform
{
struct RemoteRegistrationAnswer
{
    bool failed = false;
    std::vector<std::uint8_t> deviceToken;
    std::string errorDescription; // empty: the error has no description
};

class RemoteNotificationRegistrar
{
public:
    static RemoteNotificationRegistrar& Shared();

    void Register(std::uint32_t types);
    void Unregister();
    // The types registered for; 0 while unregistered.
    std::uint32_t EnabledTypes() const { return m_Registered ? m_Types : 0; }
    bool IsRegistered() const { return m_Registered; }

    // What the push service would answer; delivered only while registered.
    void InjectDeviceToken(std::vector<std::uint8_t> token);
    void InjectError(std::string description);

    using Receiver = std::function<void(const RemoteRegistrationAnswer&)>;
    void SetReceiver(Receiver receiver) { m_Receiver = std::move(receiver); }
    // Hands a pending answer to the receiver.
    void Poll();
    void Reset();

private:
    std::uint32_t m_Types = 0;
    bool m_Registered = false;
    bool m_HasAnswer = false;
    RemoteRegistrationAnswer m_Answer;
    Receiver m_Receiver;
};

} // namespace platform
