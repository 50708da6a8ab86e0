/*
 * Registers GraphicsSettings with a transfer that handles base-class fields alone.
 */
#include "engine/player/GraphicsSettings.h"

#include "engine/core/object/ClassImplementation.h"

namespace Orvex
{
ORVEX_TRANSFER_BASE_FIELDS_ONLY(GraphicsSettings)
ORVEX_IMPLEMENT_CLASS(GraphicsSettings)

} // namespace Orvex
