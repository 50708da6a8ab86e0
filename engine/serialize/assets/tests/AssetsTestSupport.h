#pragma once

// Classes and helpers of the asset tests. A global environment registers the
// classes, creates the persistent manager and a temporary data folder (the
// working directory of relative path names) once per process.

#include "engine/core/GameObject.h"
#include "engine/core/NamedObject.h"
#include "engine/core/PPtr.h"

#include <string>
#include <vector>

#define ASSETS_TEST_CLASS(ClassName, BaseName, ClassIDValue, Fields)                     \
    class ClassName : public BaseName                                                    \
    {                                                                                    \
        ORVEX_OBJECT_CLASS(ClassName, BaseName, ClassIDValue)                            \
    public:                                                                              \
        ClassName(MemoryLabel label, ObjectCreationMode mode) : BaseName(label, mode) {} \
        template <class TransferFunction>                                                \
        void Transfer(TransferFunction& transfer);                                       \
        Fields                                                                           \
    };

// Stand-ins of the asset classes, under their engine names and IDs.
namespace assetstest
{
ASSETS_TEST_CLASS(Texture2D, NamedObject, kTexture2DClassID, PPtr<Object> m_Source;)
ASSETS_TEST_CLASS(Mesh, NamedObject, kMeshClassID, )
ASSETS_TEST_CLASS(Material, NamedObject, kMaterialClassID, PPtr<Object> m_Texture; PPtr<Object> m_Other;)
ASSETS_TEST_CLASS(AssetBundle, NamedObject, kAssetBundleClassID, std::vector<PPtr<Object>> m_Container;)
// A scene component holding references, as renderers hold materials.
ASSETS_TEST_CLASS(Shader, NamedObject, kShaderClassID, )
ASSETS_TEST_CLASS(Font, NamedObject, kFontClassID, )
ASSETS_TEST_CLASS(Holder, Orvex::Component, 205, PPtr<Object> m_Reference;)
} // namespace assetstest

#undef ASSETS_TEST_CLASS

const std::string& TestDataFolder();
// Builds the description and writes its files into the test data folder; fails the test on error.
void WriteTestFiles(const std::string& description);
// The instance ID of an object in a written file (not loaded).
int InstanceIDInFile(const std::string& pathName, int localID);
