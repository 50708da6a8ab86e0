#include "engine/core/EditorExtension.h"

#include "engine/core/ClassRegistry.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/RemapPPtrTransfer.h"
#include "engine/serialize/TypeTreeTransfer.h"

ORVEX_TRANSFER_BASE_FIELDS_ONLY(EditorExtension)
ORVEX_IMPLEMENT_CLASS(EditorExtension)
