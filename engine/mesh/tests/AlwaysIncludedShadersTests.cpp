/*
 * Checks that collecting unused assets keeps a shader listed in the graphics settings and drops
 * one that nothing refers to. The test writes two shaders to a file, loads both, lists one in a
 * temporary settings object and then runs the collection. The settings sit in a shared manager
 * slot, so the test empties that slot and destroys its objects at the end.
 */
#include "engine/core/managers/ManagerContext.h"
#include "engine/mesh/tests/RenderTestSupport.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/serialize/assets/UnloadUnusedAssets.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/shaders/assets/Shader.h"
#include "tools/databuilder/DataBuilder.h"

#include <gtest/gtest.h>

using namespace Orvex;
using namespace Orvex::render_test;

namespace
{
// Two shaders no material uses, loaded from a file.
const char kShaders[] = R"(
file "shaders.assets"
object 1 Shader
  m_Name = "Kept"
  m_Script = "Shader \"Test/Kept\" { SubShader { Pass { Color (1, 0, 0, 1) } } }"
object 2 Shader
  m_Name = "Dropped"
  m_Script = "Shader \"Test/Dropped\" { SubShader { Pass { Color (0, 1, 0, 1) } } }"
)";

class AlwaysIncludedShadersTest : public RenderFrameTest
{
};

TEST_F(AlwaysIncludedShadersTest, ListedShadersSurviveUnusedAssetCollection)
{
    {
        // The builder's own objects go with it, before the collection.
        DataDescription description;
        std::string error;
        ASSERT_TRUE(ParseDataDescription(kShaders, description, error)) << error;
        DataBuilder builder;
        ASSERT_TRUE(builder.Build(description, error)) << error;
        ASSERT_TRUE(builder.WriteAll(m_Home.Path(), error)) << error;
    }
    const int kept = GetPersistentManager().GetInstanceIDForPath("shaders.assets", 1);
    const int dropped = GetPersistentManager().GetInstanceIDForPath("shaders.assets", 2);
    // These lookups make sure both shaders are in memory; otherwise finding one absent later would
    // prove nothing.
    ASSERT_NE(InstanceIDToObject(kept), nullptr);
    ASSERT_NE(InstanceIDToObject(dropped), nullptr);

    GraphicsSettings* settings = ProduceObject<GraphicsSettings>();
    settings->Reset();
    settings->SetAlwaysIncludedShaders({PPtr<Shader>::FromInstanceID(kept)});
    SetManagerPtrInContext(kGraphicsSettingsManager, settings);
    UnloadUnusedAssets(false);
    // The lookups after the collection must not load, since a loading lookup could bring the
    // dropped shader back from its file.
    EXPECT_NE(InstanceIDToObjectNoLoad(kept), nullptr) << "listed in the graphics settings";
    EXPECT_EQ(InstanceIDToObjectNoLoad(dropped), nullptr) << "used by nothing";

    // The slot is cleared before the settings are destroyed, so the context never points to a dead
    // object.
    SetManagerPtrInContext(kGraphicsSettingsManager, nullptr);
    DestroySingleObject(settings);
    // Looked up again because a failed expectation above does not stop the test, and the shader
    // may be gone.
    if (Object* shader = InstanceIDToObjectNoLoad(kept))
        DestroySingleObject(shader);
    GetPersistentManager().UnloadStream("shaders.assets");
}

} // namespace
