/*
 * Serializes the base class's fields first and then the asset list, under the name m_Assets.
 */
#include "engine/serialize/streaming/PreloadData.h"

#include "engine/core/object/ClassImplementation.h"

namespace Orvex
{
template <class TransferFunction>
void PreloadData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Assets, "m_Assets");
}

ORVEX_IMPLEMENT_CLASS(PreloadData)

} // namespace Orvex
