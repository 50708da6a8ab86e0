#pragma once

// Steps a read cursor over one value laid out as a stored type-tree node
// describes it: readers that follow a stored tree use it for values they
// cannot or will not read.

#include "engine/transfer/ReadCursor.h"
#include "engine/transfer/TypeTree.h"

namespace Orvex
{
// False (the cursor at the object's end) when an array count cannot fit in the rest of the object.
bool SkipTypeTreeValue(const TypeTree& node, ReadCursor& cursor);

} // namespace Orvex
