#pragma once

// Raised by the store payment provider (posted, so heard inside the cloud
// update) for every purchased transaction: price formatted with "%f",
// currency, transaction state, receipt bytes and transaction identifier.

#include "cloud/framework/lang/Event.h"

#include <string>

namespace tmv
{

using StorePurchaseSignature = void(const std::string& price, const std::string& currency, int transactionState,
                                    const std::string& receipt, const std::string& transactionId);

extern const lang::event::Event<StorePurchaseSignature> storePurchaseEvent;

} // namespace tmv
