#pragma once

// Runs the serialized fields of a managed script instance through one of the
// four transfers (type tree, binary read, binary write, reference remap),
// after the owning object has transferred its own native fields. The
// script cache's command lists are used when there is a cache; without one
// a list is built for this call only.

#include "engine/scripting/serialization/ScriptFieldCommands.h"

namespace Orvex
{
class TypeTreeTransfer;
class BinaryReadTransfer;
class BinaryWriteTransfer;
class RemapPPtrTransfer;

void TransferScriptFields(TypeTreeTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                          MonoScriptCache* cache);
void TransferScriptFields(BinaryReadTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                          MonoScriptCache* cache);
void TransferScriptFields(BinaryWriteTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                          MonoScriptCache* cache);
void TransferScriptFields(RemapPPtrTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                          MonoScriptCache* cache);

// The managed reference a script field gets for an instance ID: null for 0,
// for a missing object and for an object whose managed class is not
// fieldClass or derived from it. With kTransferOnLoadingThread in
// transferFlags the object is found the thread-safe way.
ScriptingObjectPtr TransferInstanceIDToScriptingObject(int instanceID, ScriptingClassPtr fieldClass,
                                                       std::uint32_t transferFlags);

} // namespace Orvex
