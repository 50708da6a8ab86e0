#include "cloud/messaging/NotificationService.h"

#include "cloud/core/encoding/StringUtils.h"
#include "cloud/core/requests/Body.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Thread.h"

namespace tmv
{

NotificationService::NotificationService(Identity* identity, const std::string& messageToken)
    : m_identity(identity), m_messageToken(messageToken)
{
}

NotificationService::~NotificationService() = default;

void NotificationService::registerDevice(const SuccessCallback& onSuccess, const ErrorCallback& onError)
{
    run(true, onSuccess, onError);
}

void NotificationService::unregisterDevice(const SuccessCallback& onSuccess, const ErrorCallback& onError)
{
    run(false, onSuccess, onError);
}

void NotificationService::run(bool registering, const SuccessCallback& onSuccess, const ErrorCallback& onError)
{
    if (!onSuccess || !onError)
        return;
    Identity* identity = m_identity;
    const std::string token = m_messageToken;
    lang::Ptr<lang::Thread> worker = new lang::Thread(
        lang::Functor(lang::heldFromNow(
            [identity, token, registering, onSuccess, onError]
            {
                try
                {
                    NotificationRequest request(registering ? "register" : "unregister");
                    if (registering)
                    {
                        ParameterList fields;
                        fields.emplace_back("messageToken", token);
                        fields.emplace_back("utcOffset", getUtcOffset());
                        fields.emplace_back("serviceIds", "channel");
                        request.setBody(FormDataBody(fields));
                    }
                    executeAuthorizedSend(CloudNetworkAccessProxy::getInstance(), *identity, request,
                                          Identity::RequireOwnToken);
                    lang::event::post(lang::event::EXECUTE, std::function<void()>([onSuccess] { onSuccess(); }));
                }
                catch (const CloudServiceException& e)
                {
                    const int code = e.getCode();
                    const std::string message = e.what();
                    lang::event::post(lang::event::EXECUTE,
                                      std::function<void()>([onError, code, message] { onError(code, message); }));
                }
            })),
        false);
}

} // namespace tmv
