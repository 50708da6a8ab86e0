#pragma once

// Registers the device's push token with the push service ("push", "1.0")
// and removes the registration. Each call sends one request on a detached
// worker and ends in exactly one callback on the main thread inside
// tmv::Cloud::update; a call missing either callback sends nothing. Keep
// the service alive until the callbacks of its requests have run.

#include <functional>
#include <string>

namespace tmv
{

class Identity;

class NotificationService
{
public:
    using SuccessCallback = std::function<void()>;
    using ErrorCallback = std::function<void(int code, const std::string& message)>;

    NotificationService(Identity* identity, const std::string& messageToken);
    ~NotificationService();

    // Form fields "messageToken", "utcOffset", "serviceIds" = "channel".
    void registerDevice(const SuccessCallback& onSuccess, const ErrorCallback& onError);
    void unregisterDevice(const SuccessCallback& onSuccess, const ErrorCallback& onError);

private:
    void run(bool registering, const SuccessCallback& onSuccess, const ErrorCallback& onError);

    Identity* m_identity;
    std::string m_messageToken;
};

} // namespace tmv
