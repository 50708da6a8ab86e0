#pragma once

// The payment family of the exports the scripts call by name. Unlike the
// other families it has no callback table: each operation that completes
// later takes its callbacks as arguments and keeps them in slots of its
// own group, replacing what the group held; every slot is cleared when
// the payment service goes. Conventions as in HalveryExports.h.

#include <cstdint>
#include <string>

extern "C" {

typedef void (*PaymentSuccessHandler)(const char* text);
typedef void (*PaymentErrorHandler)(int32_t code, const char* text);
typedef void (*PaymentProgressHandler)(const char* json);
typedef void (*PaymentRedeemSuccessHandler)(const char* code, const char* voucherId);
typedef void (*PaymentVerifySuccessHandler)(const char* ruleId, int32_t nextAvailable);

bool _halvery_payment_initialize(PaymentSuccessHandler success, PaymentErrorHandler error,
                                 PaymentProgressHandler progress, const char* clientBundleId,
                                 const char* providerName);
bool _halvery_payment_initialize_local(PaymentSuccessHandler success, PaymentErrorHandler error,
                                       PaymentProgressHandler progress, const char* catalogJson,
                                       const char* clientBundleId, const char* providerName);
void _halvery_payment_destroy();
bool _halvery_payment_restore(PaymentSuccessHandler success, PaymentErrorHandler error,
                              PaymentProgressHandler progress);
bool _halvery_payment_fetch(PaymentSuccessHandler success, PaymentErrorHandler error);
void _halvery_payment_get_current_provider(char* buffer, int32_t capacity);
void _halvery_payment_get_providers(char* buffer, int32_t capacity);
bool _halvery_payment_is_supported();
bool _halvery_payment_is_enabled();
bool _halvery_payment_is_initialized();
int32_t _halvery_payment_get_capabilities();
// 0 when the text was copied (or there is no service), else the length the
// text needs: call again with at least that plus one.
int32_t _halvery_payment_get_products(char* buffer, int32_t capacity, bool catalogProducts);
int32_t _halvery_payment_get_vouchers(char* buffer, int32_t capacity);
bool _halvery_payment_purchase_product(const char* productId, PaymentSuccessHandler success,
                                       PaymentErrorHandler error, PaymentProgressHandler progress);
bool _halvery_payment_consume_voucher(const char* voucherId, PaymentSuccessHandler success,
                                      PaymentErrorHandler error);
bool _halvery_payment_redeem_code(const char* code, PaymentRedeemSuccessHandler success, PaymentErrorHandler error);
bool _halvery_payment_verify_code(const char* code, PaymentSuccessHandler success, PaymentErrorHandler error);
float _halvery_payment_purchase_limit();
bool _halvery_payment_send_gift(const char* voucherId, const char* targetAccountId, PaymentSuccessHandler success,
                                PaymentErrorHandler error);
bool _halvery_payment_verify_reward(const char* ruleId, PaymentVerifySuccessHandler success,
                                    PaymentErrorHandler error);

} // extern "C"

namespace tmv::payment
{
class PurchaseInfo;
}

namespace Halvery::Orvex
{
// The purchase JSON text handed to the scripts.
std::string purchaseJson(const tmv::payment::PurchaseInfo& info);
} // namespace Halvery::Orvex
