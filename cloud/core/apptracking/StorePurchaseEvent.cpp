#include "cloud/core/apptracking/StorePurchaseEvent.h"

namespace tmv
{

const lang::event::Event<StorePurchaseSignature> storePurchaseEvent;

} // namespace tmv
