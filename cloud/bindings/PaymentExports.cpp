// The payment family: one payment service made by the initialise exports,
// state queries answered at once, list texts copied into script buffers,
// and trampolines that read their group's slot when the outcome arrives.

#include "cloud/bindings/PaymentExports.h"

#include "cloud/bindings/HalveryBridge.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/storage/DefaultPaths.h"
#include "cloud/framework/util/JSON.h"
#include "cloud/identity/HalveryIdentity.h"
#include "cloud/payment/Payment.h"

#include <cstring>
#include <memory>

namespace
{

using tmv::payment::Payment;
using tmv::payment::PurchaseInfo;

struct Group
{
    PaymentSuccessHandler success = nullptr;
    PaymentErrorHandler error = nullptr;
    PaymentProgressHandler progress = nullptr;
};

struct Slots
{
    Group initialise;
    Group restore;
    Group purchase;
    Group fetch;
    Group consume;
    PaymentRedeemSuccessHandler redeemSuccess = nullptr;
    PaymentErrorHandler redeemError = nullptr;
    Group gift;
    Group verifyCode;
    PaymentVerifySuccessHandler verifyRewardSuccess = nullptr;
    PaymentErrorHandler verifyRewardError = nullptr;
};

Slots g_slots;
// Never destroyed at exit: the services it uses go first.
Payment* g_payment = nullptr;
bool g_defaultPathsDone = false;

void deleteService()
{
    delete g_payment;
    g_payment = nullptr;
    g_slots = Slots();
}

// Trampolines into the slot a group holds when the outcome arrives.
Payment::TextCallback successOf(Group Slots::*group)
{
    return [group](const std::string& text)
    {
        if (PaymentSuccessHandler slot = (g_slots.*group).success)
            slot(text.c_str());
    };
}

Payment::ErrorCallback errorOf(Group Slots::*group)
{
    return [group](int code, const std::string& text)
    {
        if (PaymentErrorHandler slot = (g_slots.*group).error)
            slot(code, text.c_str());
    };
}

Payment::StatusCallback progressOf(Group Slots::*group)
{
    return [group](const PurchaseInfo& info)
    {
        if (PaymentProgressHandler slot = (g_slots.*group).progress)
            slot(Halvery::Orvex::purchaseJson(info).c_str());
    };
}

bool supported()
{
    if (!Payment::isSupported())
        return false;
    if (!g_defaultPathsDone)
    {
        tmv::initDefaultPaths(tmv::Cloud::AppMetaData("", ""));
        g_defaultPathsDone = true;
    }
    return true;
}

void startInitialisation(PaymentSuccessHandler success, PaymentErrorHandler error, PaymentProgressHandler progress)
{
    g_slots.initialise = {success, error, progress};
    g_payment->initialize(successOf(&Slots::initialise), errorOf(&Slots::initialise),
                          progressOf(&Slots::initialise));
}

// The list protocol: 0 when copied, else the length the text needs.
int32_t copyList(const std::string& text, char* buffer, int32_t capacity)
{
    if (text.size() < static_cast<size_t>(capacity > 0 ? capacity : 0) && buffer)
    {
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        return 0;
    }
    return static_cast<int32_t>(text.size());
}

std::string productsJson(const std::vector<tmv::catalog::Product>& products)
{
    util::JSON list(util::JSON::ArrayType{});
    for (const auto& product : products)
        list.getArray().push_back(product.toJSON());
    util::JSON out;
    out["products"] = list;
    return out.toString();
}

std::string vouchersJson(const std::vector<tmv::wallet::Voucher>& vouchers)
{
    util::JSON list(util::JSON::ArrayType{});
    for (const auto& voucher : vouchers)
    {
        util::JSON item;
        item["voucherId"] = voucher.getId();
        item["productId"] = voucher.getProductId();
        item["isConsumable"] = voucher.isConsumable();
        item["sourceType"] = tmv::wallet::Voucher::sourceTypeToString(voucher.getSourceType());
        item["sourceId"] = voucher.getSourceId();
        item["clientData"] = util::JSON(util::JSON::ObjectType{});
        for (const auto& [key, value] : voucher.getClientData())
            item["clientData"][key] = value;
        list.getArray().push_back(item);
    }
    util::JSON out;
    out["vouchers"] = list;
    return out.toString();
}

} // namespace

std::string Halvery::Orvex::purchaseJson(const PurchaseInfo& info)
{
    util::JSON out;
    out["transactionId"] = info.getTransactionId();
    out["productId"] = info.getProductId();
    out["receiptId"] = info.getReceiptId();
    out["statusString"] = PurchaseInfo::statusToString(info.getStatus());
    out["status"] = static_cast<int32_t>(info.getStatus());
    return out.toString();
}

extern "C" {

bool _halvery_payment_initialize(PaymentSuccessHandler success, PaymentErrorHandler error,
                                 PaymentProgressHandler progress, const char* clientBundleId,
                                 const char* providerName)
{
    if (!supported())
        return false;
    tmv::HalveryIdentity* identity = Halvery::Orvex::bridgeIdentity();
    if (!identity)
        return false;
    try
    {
        deleteService();
        g_payment = new Payment(identity->getIdentity(), clientBundleId, providerName);
        startInitialisation(success, error, progress);
        return true;
    }
    catch (const tmv::CloudServiceException&)
    {
        deleteService();
        return false;
    }
}

bool _halvery_payment_initialize_local(PaymentSuccessHandler success, PaymentErrorHandler error,
                                       PaymentProgressHandler progress, const char* catalogJson,
                                       const char* clientBundleId, const char* providerName)
{
    if (!supported())
        return false;
    deleteService();
    try
    {
        g_payment = new Payment(std::string(catalogJson), clientBundleId, providerName);
    }
    catch (const util::JSON::JSONException&)
    {
        return false; // not a catalogue: no service
    }
    startInitialisation(success, error, progress);
    return true;
}

void _halvery_payment_destroy()
{
    deleteService();
}

bool _halvery_payment_restore(PaymentSuccessHandler success, PaymentErrorHandler error,
                              PaymentProgressHandler progress)
{
    if (!g_payment)
        return false;
    try
    {
        if (g_payment->getCapabilities() & Payment::CAN_RESTORE)
        {
            g_slots.restore = {success, error, progress};
            g_payment->restore(successOf(&Slots::restore), errorOf(&Slots::restore), progressOf(&Slots::restore));
        }
        return true;
    }
    catch (const tmv::CloudServiceException&)
    {
        return false;
    }
}

bool _halvery_payment_fetch(PaymentSuccessHandler success, PaymentErrorHandler error)
{
    if (!g_payment)
        return false;
    g_slots.fetch = {success, error, nullptr};
    try
    {
        g_payment->fetchWallet(successOf(&Slots::fetch), errorOf(&Slots::fetch));
        return true;
    }
    catch (const tmv::CloudServiceException&)
    {
        return false;
    }
}

void _halvery_payment_get_current_provider(char* buffer, int32_t capacity)
{
    if (g_payment)
        Halvery::Orvex::copyToBuffer(g_payment->getCurrentProvider(), buffer, capacity);
}

void _halvery_payment_get_providers(char* buffer, int32_t capacity)
{
    if (!g_payment)
        return;
    util::JSON names(util::JSON::ArrayType{});
    for (const std::string& name : Payment::getProviders())
        names.getArray().push_back(util::JSON(name));
    util::JSON out;
    out["providers"] = names;
    Halvery::Orvex::copyToBuffer(out.toString(), buffer, capacity);
}

bool _halvery_payment_is_supported()
{
    return Payment::isSupported();
}

bool _halvery_payment_is_enabled()
{
    return g_payment && g_payment->isEnabled();
}

bool _halvery_payment_is_initialized()
{
    return g_payment && g_payment->isInitialized();
}

int32_t _halvery_payment_get_capabilities()
{
    return g_payment ? g_payment->getCapabilities() : -1;
}

int32_t _halvery_payment_get_products(char* buffer, int32_t capacity, bool catalogProducts)
{
    if (!g_payment)
        return 0;
    try
    {
        return copyList(productsJson(catalogProducts ? g_payment->getAllProducts() : g_payment->getProducts()),
                        buffer, capacity);
    }
    catch (const tmv::CloudServiceException&)
    {
        return 0;
    }
}

int32_t _halvery_payment_get_vouchers(char* buffer, int32_t capacity)
{
    if (!g_payment)
        return 0;
    try
    {
        return copyList(vouchersJson(g_payment->getVouchers()), buffer, capacity);
    }
    catch (const tmv::CloudServiceException&)
    {
        return 0;
    }
}

bool _halvery_payment_purchase_product(const char* productId, PaymentSuccessHandler success,
                                       PaymentErrorHandler error, PaymentProgressHandler progress)
{
    if (!g_payment)
        return false;
    g_slots.purchase = {success, error, progress};
    try
    {
        for (const auto& product : g_payment->getProducts())
        {
            if (product.getId() != productId)
                continue;
            std::string transactionId;
            const int result = g_payment->purchase(
                product,
                [](const PurchaseInfo& info)
                {
                    if (PaymentSuccessHandler slot = g_slots.purchase.success)
                        slot(Halvery::Orvex::purchaseJson(info).c_str());
                },
                [](int code, const PurchaseInfo& info)
                {
                    if (PaymentErrorHandler slot = g_slots.purchase.error)
                        slot(code, Halvery::Orvex::purchaseJson(info).c_str());
                },
                transactionId, progressOf(&Slots::purchase));
            return result == 0;
        }
        throw tmv::CloudServiceException("Product not found!", -11);
    }
    catch (const tmv::CloudServiceException&)
    {
        return false;
    }
}

bool _halvery_payment_consume_voucher(const char* voucherId, PaymentSuccessHandler success, PaymentErrorHandler error)
{
    if (!g_payment)
        return false;
    g_slots.consume = {success, error, nullptr};
    try
    {
        for (const auto& voucher : g_payment->getVouchers())
        {
            if (voucher.getId() != voucherId)
                continue;
            g_payment->consumeVoucher(voucher, successOf(&Slots::consume), errorOf(&Slots::consume));
            return true;
        }
        throw tmv::CloudServiceException("Voucher not found!", -13);
    }
    catch (const tmv::CloudServiceException&)
    {
        return false;
    }
}

bool _halvery_payment_redeem_code(const char* code, PaymentRedeemSuccessHandler success, PaymentErrorHandler error)
{
    if (!g_payment)
        return false;
    g_slots.redeemSuccess = success;
    g_slots.redeemError = error;
    try
    {
        g_payment->redeem(
            code,
            [](const std::string& redeemed, const std::string& voucherId)
            {
                if (PaymentRedeemSuccessHandler slot = g_slots.redeemSuccess)
                    slot(redeemed.c_str(), voucherId.c_str());
            },
            [](int value, const std::string& text)
            {
                if (PaymentErrorHandler slot = g_slots.redeemError)
                    slot(value, text.c_str());
            });
        return true;
    }
    catch (const tmv::CloudServiceException&)
    {
        return false;
    }
}

bool _halvery_payment_verify_code(const char* code, PaymentSuccessHandler success, PaymentErrorHandler error)
{
    if (!g_payment)
        return false;
    g_slots.verifyCode = {success, error, nullptr};
    try
    {
        g_payment->verifyRewardCode(code, successOf(&Slots::verifyCode), errorOf(&Slots::verifyCode));
        return true;
    }
    catch (const tmv::CloudServiceException&)
    {
        return false;
    }
}

float _halvery_payment_purchase_limit()
{
    if (!g_payment)
        return 0.0f;
    try
    {
        return g_payment->getPurchaseLimit();
    }
    catch (const tmv::CloudServiceException&)
    {
        return 0.0f;
    }
}

bool _halvery_payment_send_gift(const char* voucherId, const char* targetAccountId, PaymentSuccessHandler success,
                                PaymentErrorHandler error)
{
    if (!g_payment)
        return false;
    g_slots.gift = {success, error, nullptr};
    try
    {
        g_payment->sendToAnotherAccount(voucherId, targetAccountId, successOf(&Slots::gift), errorOf(&Slots::gift));
        return true;
    }
    catch (const tmv::CloudServiceException&)
    {
        return false;
    }
}

bool _halvery_payment_verify_reward(const char* ruleId, PaymentVerifySuccessHandler success,
                                    PaymentErrorHandler error)
{
    if (!g_payment)
        return false;
    g_slots.verifyRewardSuccess = success;
    g_slots.verifyRewardError = error;
    try
    {
        g_payment->verifyRewardRule(
            ruleId,
            [](const std::string& id, int next)
            {
                if (PaymentVerifySuccessHandler slot = g_slots.verifyRewardSuccess)
                    slot(id.c_str(), next);
            },
            [](int value, const std::string& text)
            {
                if (PaymentErrorHandler slot = g_slots.verifyRewardError)
                    slot(value, text.c_str());
            });
        return true;
    }
    catch (const tmv::CloudServiceException&)
    {
        return false;
    }
}

} // extern "C"
