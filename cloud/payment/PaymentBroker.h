#pragma once

// Client of the cloud's payment broker ("wallet" 3.0, "paymentBroker/..."):
// purchase limit, receipt verification, pending purchases and their
// confirmation or failure. Each operation runs on a worker of its own; the
// answer reaches the callback on the main thread as (status, JSON): the
// HTTP status and the body for 2xx, the status and null otherwise, -1 and
// null for no answer or a body that is not JSON.

#include "cloud/framework/lang/Object.h"
#include "cloud/framework/util/JSON.h"
#include "cloud/payment/PaymentTransaction.h"

#include <functional>
#include <memory>
#include <string>

namespace tmv
{
class Identity;
}

namespace tmv::payment
{

class PaymentBrokerImpl;

class PaymentBroker : public lang::Object
{
public:
    using Callback = std::function<void(int, const util::JSON&)>;

    // The identity must outlive every operation started.
    explicit PaymentBroker(Identity* identity);
    // Completions still to come are dropped.
    ~PaymentBroker() override;

    void availableLimit(const Callback& callback);
    // "purchase" for a logged-in user, "verify" for a device-level identity.
    void purchase(const std::string& provider, const std::string& productToken, const ReceiptData& providerReceipt,
                  const Callback& callback);
    // A device-level identity sends nothing and gets 200 with null.
    void pending(const std::string& provider, const std::string& productToken, const Callback& callback);
    void confirm(const std::string& provider, const std::string& receiptId, const ReceiptData& providerReceipt,
                 const Callback& callback);
    void failPending(const std::string& provider, const std::string& receiptId, const Callback& callback);

private:
    std::shared_ptr<PaymentBrokerImpl> m_impl;
};

} // namespace tmv::payment
