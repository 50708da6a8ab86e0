#pragma once

// Reads script fields from data written with an older layout of the script
// class, following the type tree stored with the data: each stored field is
// matched to the script's field of the same name, or to the field that names
// it in a FormerlySerializedAs attribute. Stored fields the script no longer
// has are skipped, script fields with no stored value keep theirs, and a
// stored value whose type differs from the field's is skipped with a warning.
// Without a stored tree, fields are read by position (TransferScriptFields).

#include "engine/scripting/serialization/ScriptFieldCommands.h"

#include <cstddef>

namespace Orvex
{
class BinaryReadTransfer;
class TypeTree;

// The cursor stands at the value of storedParent's child firstStoredField;
// every child from there on is a stored script field.
void ReadScriptFieldsFollowingTypeTree(BinaryReadTransfer& transfer, const TypeTree& storedParent,
                                       std::size_t firstStoredField, ScriptingObjectPtr instance,
                                       ScriptingClassPtr klass, MonoScriptCache* cache);

} // namespace Orvex
