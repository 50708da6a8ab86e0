#include "cloud/core/StorePurchaseEvent.h"

namespace tmv
{

const lang::event::Event<StorePurchaseSignature> storePurchaseEvent;

} // namespace tmv
