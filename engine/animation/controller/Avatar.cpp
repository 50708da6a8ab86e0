/*
 * Loads and saves the avatar constant through AvatarData and tells the avatar's users when it has
 * been loaded or is about to go.
 */
#include "engine/animation/controller/Avatar.h"

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/object/ObjectDefines.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/RemapPPtrTransfer.h"
#include "engine/transfer/TypeTreeTransfer.h"

#include <type_traits>

namespace Orvex
{
template <class TransferFunction>
void Avatar::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // RemapPPtrTransfer matches no branch here, so it visits the base class fields alone.
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
        m_Data.TransferRead(transfer);
    else if constexpr (std::is_same_v<TransferFunction, BinaryWriteTransfer>)
        m_Data.TransferWrite(transfer);
    else if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
        m_Data.TransferTypeTree(transfer);
}

ORVEX_IMPLEMENT_CLASS(Avatar)

Avatar::~Avatar()
{
    // Users drop their records before the constant they point into goes.
    m_Users.Notify(kDidModifyAvatar);
}

void Avatar::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // Sent once the base class has finished its own awake step, so users respond to an avatar
    // whose data is already in place.
    m_Users.Notify(kDidModifyAvatar);
}

void Avatar::CheckConsistency()
{
    Super::CheckConsistency();
    // The base class checks its fields first, then AvatarData checks the constant.
    m_Data.CheckConsistency();
}

} // namespace Orvex
