#include "engine/core/EditorExtension.h"

#include "engine/core/ClassRegistry.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/RemapPPtrTransfer.h"
#include "engine/serialize/TypeTreeTransfer.h"

template <class TransferFunction>
void EditorExtension::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

ORVEX_IMPLEMENT_CLASS(EditorExtension)
