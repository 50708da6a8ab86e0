#pragma once

// Stand-ins of engine classes that modules above the object model own
// (assets, settings managers), under their engine names and IDs, for tests
// of modules that cannot link the real ones. Each test program registers the
// ones it uses (RegisterClassWithCallbacks<standin::Material>()).

#include "engine/core/managers/GameManager.h"
#include "engine/core/object/NamedObject.h"
#include "engine/core/object/PPtr.h"
#include "engine/core/scene/Component.h"
#include "tests/support/engine/StandInClass.h"

#include <vector>

namespace Orvex
{
namespace standin
{
// Assets.
ORVEX_STAND_IN_CLASS(Texture, NamedObject, kTextureClassID)
ORVEX_STAND_IN_CLASS(Texture2D, NamedObject, kTexture2DClassID, PPtr<Object> m_Source;)
ORVEX_STAND_IN_CLASS(Mesh, NamedObject, kMeshClassID)
// Holds references, as materials hold textures.
ORVEX_STAND_IN_CLASS(Material, NamedObject, kMaterialClassID, PPtr<Object> m_Texture; PPtr<Object> m_Other;)
ORVEX_STAND_IN_CLASS(AssetBundle, NamedObject, kAssetBundleClassID, std::vector<PPtr<Object>> m_Container;)
ORVEX_STAND_IN_CLASS(Shader, NamedObject, kShaderClassID)
ORVEX_STAND_IN_CLASS(Font, NamedObject, kFontClassID)
ORVEX_STAND_IN_CLASS(MonoBehaviour, Orvex::Component, kMonoBehaviourClassID, PPtr<Object> m_Script;)

// Managers, under the names their slots look up.
ORVEX_STAND_IN_CLASS(PlayerSettings, GlobalGameManager, kPlayerSettingsClassID)
ORVEX_STAND_IN_CLASS(InputManager, GlobalGameManager, kInputManagerClassID)
// Says whether it was reset.
ORVEX_STAND_IN_CLASS(
    TimeManager, GlobalGameManager, kTimeManagerClassID,
    void Reset() override { m_WasReset = true; } bool m_WasReset = false;)
ORVEX_STAND_IN_CLASS(BuildSettings, GlobalGameManager, kBuildSettingsClassID)
ORVEX_STAND_IN_CLASS(GraphicsSettings, GlobalGameManager, kGraphicsSettingsClassID)
ORVEX_STAND_IN_CLASS(QualitySettings, GlobalGameManager, kQualitySettingsClassID)
ORVEX_STAND_IN_CLASS(RenderSettings, LevelGameManager, kRenderSettingsClassID)
} // namespace standin

} // namespace Orvex
