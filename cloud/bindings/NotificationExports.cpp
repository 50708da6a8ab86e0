// The push registration family: one notification service for the identity
// service and four trampolines into the scripts' callbacks.

#include "cloud/bindings/HalveryBridge.h"
#include "cloud/bindings/MessagingExports.h"
#include "cloud/identity/HalveryIdentity.h"
#include "cloud/messaging/NotificationService.h"

#include <memory>

namespace
{

struct NotificationCallbacks
{
    HalveryNotificationSuccess registerSuccess = nullptr;
    HalveryNotificationError registerError = nullptr;
    HalveryNotificationSuccess unregisterSuccess = nullptr;
    HalveryNotificationError unregisterError = nullptr;
};

NotificationCallbacks g_callbacks;
std::unique_ptr<tmv::NotificationService> g_service;
// The identity service the service was made for; a service that outlived
// it (the SDK was destroyed) sends nothing.
tmv::HalveryIdentity* g_serviceIdentity = nullptr;

tmv::NotificationService* liveService()
{
    if (!g_service || Halvery::Orvex::bridgeIdentity() != g_serviceIdentity)
        return nullptr;
    return g_service.get();
}

// The completions read their slot when they run.
void run(bool registering)
{
    tmv::NotificationService* service = liveService();
    if (!service)
        return;
    auto onSuccess = [registering]
    {
        HalveryNotificationSuccess slot = registering ? g_callbacks.registerSuccess : g_callbacks.unregisterSuccess;
        if (slot)
            slot();
    };
    auto onError = [registering](int code, const std::string& message)
    {
        HalveryNotificationError slot = registering ? g_callbacks.registerError : g_callbacks.unregisterError;
        if (slot)
            slot(code, message.c_str());
    };
    if (registering)
        service->registerDevice(onSuccess, onError);
    else
        service->unregisterDevice(onSuccess, onError);
}

} // namespace

extern "C" {

void _halvery_notificationService_initialize(const char* messageToken)
{
    tmv::HalveryIdentity* identity = Halvery::Orvex::bridgeIdentity();
    if (!identity)
        return;
    g_service = std::make_unique<tmv::NotificationService>(identity->getIdentity(), messageToken ? messageToken : "");
    g_serviceIdentity = identity;
}

void _halvery_notificationService_destroy()
{
    g_service.reset();
    g_serviceIdentity = nullptr;
}

void _halvery_notificationService_registerDevice()
{
    run(true);
}

void _halvery_notificationService_unRegisterDevice()
{
    run(false);
}

void _halvery_notificationService_setCallbacks(HalveryNotificationSuccess registerSuccess,
                                               HalveryNotificationError registerError,
                                               HalveryNotificationSuccess unregisterSuccess,
                                               HalveryNotificationError unregisterError)
{
    g_callbacks = NotificationCallbacks{registerSuccess, registerError, unregisterSuccess, unregisterError};
}
}
