#pragma once

// Registration for remote notifications. As a device does, the platform
// answers a registration with its device token: made once per data home and
// kept there, so every registration of the application gets the same one.
// Tests and tools may inject another token or an error instead. The answer
// goes to the installed receiver on the next Poll.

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

    // Replace the pending answer; delivered only while registered.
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

// The device token of the data home (<home>/Preferences), made on first use;
// empty with `error` set when it can be neither read nor kept.
std::vector<std::uint8_t> DeviceTokenOfDataHome(std::string* error);

} // namespace platform
