// Internal calls of OrvexEngine.QualitySettings: the process-wide quality
// level; without the settings manager the setters do nothing.

#include "engine/gfx/GraphicsCaps.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/QualitySettings.h"
#include "engine/scripting/InternalCallTable.h"

#include <mono/utils/mono-publib.h>

#include <cstdint>

namespace Orvex
{
ORVEX_INTERNAL_CALL void OrvexEngine_QualitySettings_SetQualityLevel(std::int32_t index,
                                                                     MonoBoolean applyExpensiveChanges)
{
    if (QualitySettings* settings = GetQualitySettings(); settings != nullptr && settings->GetLevelCount() > 0)
        settings->SetQualityLevel(index, applyExpensiveChanges != 0);
}

// Linear only where the device samples sRGB textures.
ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_QualitySettings_get_activeColorSpace()
{
    const PlayerSettings* player = GetPlayerSettings();
    if (player == nullptr || !GetGraphicsCaps().hasSRGB)
        return 0;
    return player->GetActiveColorSpace();
}

ORVEX_INTERNAL_CALL void OrvexEngine_QualitySettings_set_blendWeights(std::int32_t value)
{
    if (QualitySettings* settings = GetQualitySettings(); settings != nullptr && settings->GetLevelCount() > 0)
        settings->SetCurrentBlendWeights(value);
}

} // namespace Orvex
