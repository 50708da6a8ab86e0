#pragma once

// Classes and helpers of the asset tests. A global environment registers the
// classes, creates the persistent manager and a temporary data folder (the
// working directory of relative path names) once per process.

#include "engine/core/scene/GameObject.h"
#include "engine/core/object/NamedObject.h"
#include "engine/core/object/PPtr.h"
#include "engine/core/tests/StandInClass.h"

#include <string>
#include <vector>

// Stand-ins of the asset classes, under their engine names and IDs.
namespace assetstest
{
ORVEX_STAND_IN_CLASS(Texture2D, NamedObject, kTexture2DClassID, PPtr<Object> m_Source;)
ORVEX_STAND_IN_CLASS(Mesh, NamedObject, kMeshClassID)
ORVEX_STAND_IN_CLASS(Material, NamedObject, kMaterialClassID, PPtr<Object> m_Texture; PPtr<Object> m_Other;)
ORVEX_STAND_IN_CLASS(AssetBundle, NamedObject, kAssetBundleClassID, std::vector<PPtr<Object>> m_Container;)
ORVEX_STAND_IN_CLASS(Shader, NamedObject, kShaderClassID)
ORVEX_STAND_IN_CLASS(Font, NamedObject, kFontClassID)
ORVEX_STAND_IN_CLASS(MonoBehaviour, Orvex::Component, kMonoBehaviourClassID, PPtr<Object> m_Script;)
// A scene component holding references, as renderers hold materials.
ORVEX_STAND_IN_CLASS(Holder, Orvex::Component, 205, PPtr<Object> m_Reference;)
} // namespace assetstest

const std::string& TestDataFolder();
// Builds the description and writes its files into the test data folder; fails the test on error.
void WriteTestFiles(const std::string& description);
// The instance ID of an object in a written file (not loaded).
int InstanceIDInFile(const std::string& pathName, int localID);
