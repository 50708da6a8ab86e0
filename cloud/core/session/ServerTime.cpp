#include "cloud/core/session/ServerTime.h"

#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Thread.h"
#include "cloud/framework/util/JSON.h"

namespace tmv
{

int32_t parseServerTime(const std::string& text)
{
    util::JSON json;
    try
    {
        json.parse(text);
    }
    catch (const util::JSON::ParseError&)
    {
        return 0;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(json.getValue("time").getLong()));
}

int32_t Time::fetchServerTime()
{
    const HalveryRequest request("identity", "2.0", "time");
    const net::HttpResponse response =
        executeAuthorizedGet(CloudNetworkAccessProxy::getInstance(), *m_identity, request, Identity::AllowDeviceToken);
    return parseServerTime(response.body);
}

void Time::get(const std::function<void(int32_t)>& onSuccess,
               const std::function<void(int, const std::string&)>& onError)
{
    if (!onSuccess || !onError)
        return;
    Time* self = this;
    lang::Ptr<lang::Thread> worker = new lang::Thread(
        lang::Functor(lang::heldFromNow(
            [self, onSuccess, onError]
            {
                std::function<void()> result;
                try
                {
                    const int32_t time = self->fetchServerTime();
                    result = [onSuccess, time] { onSuccess(time); };
                }
                catch (const CloudServiceException& e)
                {
                    result = [onError, code = e.getCode(), message = std::string(e.what())] { onError(code, message); };
                }
                catch (const util::JSON::JSONException& e)
                {
                    // An answer without a numeric "time" reaches the caller too.
                    result = [onError, message = std::string(e.what())] { onError(-1, message); };
                }
                lang::event::post(lang::event::EXECUTE, result);
            })),
        false);
}

} // namespace tmv
