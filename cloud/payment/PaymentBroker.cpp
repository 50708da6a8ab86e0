#include "cloud/payment/PaymentBroker.h"

#include "cloud/core/identity/IdentityLevel2.h"
#include "cloud/core/requests/Body.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/lang/Thread.h"

namespace tmv::payment
{

namespace
{

const char TAG[] = "PaymentBroker";
const char SOURCE[] = "cloud/payment/PaymentBroker";
constexpr int32_t TIMEOUT_MS = 5000;

// A receipt is sent as an object of strings, or null when empty.
util::JSON receiptJson(const ReceiptData& receipt)
{
    return receipt.empty() ? util::JSON() : util::JSON(receipt);
}

} // namespace

class PaymentBrokerImpl : public std::enable_shared_from_this<PaymentBrokerImpl>
{
public:
    explicit PaymentBrokerImpl(Identity* identity) : identity(identity) {}

    bool isUser() const { return dynamic_cast<IdentityLevel2*>(identity) != nullptr; }

    // Runs `work` on a detached worker and posts its answer.
    template <class Work>
    void run(const PaymentBroker::Callback& callback, Work work)
    {
        std::weak_ptr<PaymentBrokerImpl> weak = weak_from_this();
        Identity* user = identity;
        lang::Ptr<lang::Thread> worker = new lang::Thread(
            lang::Functor(lang::heldFromNow(
                [weak, user, callback, work]
                {
                    int status = 0;
                    util::JSON answer;
                    work(*user, status, answer);
                    lang::event::post(lang::event::EXECUTE, std::function<void()>(
                                                                [weak, callback, status, answer]
                                                                {
                                                                    if (weak.lock() && callback)
                                                                        callback(status, answer);
                                                                }));
                })),
            false);
    }

    static void send(Identity& user, const char* function, const std::string& operation, const util::JSON* body,
                     int& status, util::JSON& answer)
    {
        HalveryRequest request("wallet", "3.0", "paymentBroker/" + operation);
        request.setTimeout(TIMEOUT_MS);
        try
        {
            net::HttpResponse response;
            if (body)
            {
                request.setBody(JsonBody(*body));
                response = executeAuthorizedSend(CloudNetworkAccessProxy::getInstance(), user, request,
                                                 Identity::RequireOwnToken);
            }
            else
            {
                response = executeAuthorizedGet(CloudNetworkAccessProxy::getInstance(), user, request,
                                                Identity::RequireOwnToken);
            }
            status = response.status;
            answer.parse(response.body);
        }
        catch (const CloudServiceException& e)
        {
            lang::log::log(TAG, SOURCE, function, __LINE__, lang::log::WARNING, "payment broker request failed: '%s'",
                           e.what());
            status = e.getCode();
            answer = util::JSON();
        }
        catch (const util::JSON::JSONException& e)
        {
            lang::log::log(TAG, SOURCE, function, __LINE__, lang::log::ERROR, "response JSON parsing failed: '%s'",
                           e.what());
            status = -1;
            answer = util::JSON();
        }
    }

    void get(const std::string& operation, const PaymentBroker::Callback& callback)
    {
        run(callback, [operation](Identity& user, int& status, util::JSON& answer)
            { send(user, "get", operation, nullptr, status, answer); });
    }

    void post(const std::string& operation, const util::JSON& body, const PaymentBroker::Callback& callback)
    {
        run(callback, [operation, body](Identity& user, int& status, util::JSON& answer)
            { send(user, "post", operation, &body, status, answer); });
    }

    Identity* identity;
};

PaymentBroker::PaymentBroker(Identity* identity) : m_impl(std::make_shared<PaymentBrokerImpl>(identity)) {}

PaymentBroker::~PaymentBroker() = default;

void PaymentBroker::availableLimit(const Callback& callback)
{
    m_impl->get("availableLimit", callback);
}

void PaymentBroker::purchase(const std::string& provider, const std::string& productToken,
                             const ReceiptData& providerReceipt, const Callback& callback)
{
    util::JSON body;
    body["productToken"] = productToken;
    body["provider"] = provider;
    body["providerReceipt"] = receiptJson(providerReceipt);
    m_impl->post(m_impl->isUser() ? "purchase" : "verify", body, callback);
}

void PaymentBroker::pending(const std::string& provider, const std::string& productToken, const Callback& callback)
{
    if (!m_impl->isUser())
    {
        // Never inside this call.
        std::weak_ptr<PaymentBrokerImpl> weak = m_impl;
        lang::event::post(lang::event::EXECUTE, std::function<void()>(
                                                    [weak, callback]
                                                    {
                                                        if (weak.lock() && callback)
                                                            callback(200, util::JSON());
                                                    }));
        return;
    }
    util::JSON body;
    body["provider"] = provider;
    body["productToken"] = productToken;
    m_impl->post("pending", body, callback);
}

void PaymentBroker::confirm(const std::string& provider, const std::string& receiptId,
                            const ReceiptData& providerReceipt, const Callback& callback)
{
    util::JSON body;
    body["provider"] = provider;
    body["receiptId"] = receiptId;
    body["providerReceipt"] = receiptJson(providerReceipt);
    m_impl->post("confirm", body, callback);
}

void PaymentBroker::failPending(const std::string& provider, const std::string& receiptId, const Callback& callback)
{
    util::JSON body;
    body["provider"] = provider;
    body["receiptId"] = receiptId;
    m_impl->post("failPending", body, callback);
}

} // namespace tmv::payment
