#pragma once

// Everything the .cpp of an object class needs for ORVEX_IMPLEMENT_CLASS:
// the registry and the four transfer kinds its Transfer template is built for.

#include "engine/core/ClassRegistry.h"
#include "engine/core/ObjectDefines.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/RemapPPtrTransfer.h"
#include "engine/serialize/TypeTreeTransfer.h"
