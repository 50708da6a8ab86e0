#pragma once

// Everything the .cpp of an object class needs for ORVEX_IMPLEMENT_CLASS:
// the registry and the four transfer kinds its Transfer template is built for.

#include "engine/core/object/ClassRegistry.h"
#include "engine/core/object/ObjectDefines.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/RemapPPtrTransfer.h"
#include "engine/transfer/TypeTreeTransfer.h"

namespace Orvex
{
} // namespace Orvex
