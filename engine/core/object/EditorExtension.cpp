/*
 * Adds no code beyond what the two class macros generate.
 */
#include "engine/core/object/EditorExtension.h"

#include "engine/core/object/ClassImplementation.h"

namespace Orvex
{
ORVEX_TRANSFER_BASE_FIELDS_ONLY(EditorExtension)
ORVEX_IMPLEMENT_CLASS(EditorExtension)

} // namespace Orvex
