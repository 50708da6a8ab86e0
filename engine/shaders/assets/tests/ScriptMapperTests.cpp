/*
 * Tests shader lookup by name: translation of legacy names, the mapper's choice among shaders that
 * share a name, lookup for a build, and a Fallback resolved by name. The fixture adds a
 * ScriptMapper to the ShaderAssetTest environment and publishes it in the manager context, where
 * code that is not handed the mapper can reach it. The tests build small shaders from text,
 * register them with AddShader under the name to be found, and compare the pointers that come
 * back.
 */
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/shaders/assets/ScriptMapper.h"
#include "engine/shaders/assets/tests/ShaderTestSupport.h"

#include <cstring>

using namespace Orvex;
using namespace Orvex::shader_test;

namespace
{
class ScriptMapperTest : public ShaderAssetTest
{
protected:
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        m_Mapper = ProduceObject<ScriptMapper>();
        SetManagerPtrInContext(kScriptMapperManager, m_Mapper);
    }
    void TearDown() override
    {
        // The context has to let go of the mapper first, because the base TearDown destroys
        // ScriptMapper objects and would leave a dangling pointer behind.
        SetManagerPtrInContext(kScriptMapperManager, nullptr);
        ShaderAssetTest::TearDown();
    }
    Shader* Named(const std::string& name) { return MakeShader("Shader \"" + name + "\" { SubShader { Pass { } } }"); }
    ScriptMapper* m_Mapper = nullptr;
};

// A legacy name must match as a whole, including its leading space and letter case: " Glossy"
// translates, while "Glossy" and " glossy" give null. Translation is a single step, so the new
// name "Specular" is not translated again.
TEST(LegacyShaderNames, TranslateOnceByExactMatch)
{
    struct Case
    {
        const char* oldName;
        const char* newName;
    };
    const Case cases[] = {
        {" VertexLit", "VertexLit"},
        {" Glossy", "Specular"},
        {"Alpha/BumpedSpecular", "Transparent/Bumped Specular"},
        {"Lightmapped/Glossy", "Legacy Shaders/Lightmapped/Specular"},
        {" Diffuse (fast)", "Legacy Shaders/Diffuse Fast"},
        {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Nature/Terrain/Diffuse"},
    };
    for (const Case& c : cases)
    {
        ASSERT_NE(nullptr, TranslateLegacyShaderName(c.oldName)) << c.oldName;
        EXPECT_STREQ(c.newName, TranslateLegacyShaderName(c.oldName));
    }
    EXPECT_EQ(nullptr, TranslateLegacyShaderName("Glossy"));
    EXPECT_EQ(nullptr, TranslateLegacyShaderName(" glossy"));
    EXPECT_EQ(nullptr, TranslateLegacyShaderName("Specular"));
}

TEST_F(ScriptMapperTest, FindsByNameThenByLegacyName)
{
    Shader* specular = Named("Specular");
    m_Mapper->AddShader(*specular, "Specular");
    EXPECT_EQ(specular, m_Mapper->FindShader("Specular"));
    // No entry is called " Glossy" yet, so the lookup translates it to "Specular" and finds that
    // shader.
    EXPECT_EQ(specular, m_Mapper->FindShader(" Glossy"));
    EXPECT_EQ(nullptr, m_Mapper->FindShader("Glossy"));
    Shader* glossy = Named(" Glossy");
    m_Mapper->AddShader(*glossy, " Glossy");
    // An entry with the literal name now exists and takes precedence over the translation, which
    // would still lead to the other shader.
    EXPECT_EQ(glossy, m_Mapper->FindShader(" Glossy"));
}

TEST_F(ScriptMapperTest, LaterShaderOfOneNameWinsUnlessEngineMade)
{
    // Entries of one name follow each other in instance-ID order.
    Shader* a = Named("Dup");
    Shader* b = Named("Dup");
    // Which of the two gets the lower instance ID is not assumed, so they are sorted here and the
    // expectations below hold either way.
    Shader* first = a->GetInstanceID() < b->GetInstanceID() ? a : b;
    Shader* second = first == a ? b : a;
    m_Mapper->AddShader(*first, "Dup");
    m_Mapper->AddShader(*second, "Dup");
    EXPECT_EQ(second, m_Mapper->FindShader("Dup"));
    second->SetHideFlags(kHideFlagsEngineInternal);
    EXPECT_EQ(first, m_Mapper->FindShader("Dup"));
    first->SetHideFlags(kHideFlagsEngineInternal);
    // With both marked engine-internal there is no ordinary shader to prefer, and the lookup
    // returns the first entry instead of null.
    EXPECT_EQ(first, m_Mapper->FindShader("Dup"));
}

TEST_F(ScriptMapperTest, ReferencesThatNoLongerResolveAreSkipped)
{
    Shader* gone = Named("Gone");
    Shader* kept = Named("Gone");
    m_Mapper->AddShader(*gone, "Gone");
    m_Mapper->AddShader(*kept, "Gone");
    // Only the object goes away; its entry is not removed through RemoveShader, so the lookup has
    // to step over a reference that resolves to nothing.
    DestroySingleObject(kept);
    EXPECT_EQ(gone, m_Mapper->FindShader("Gone"));
    DestroySingleObject(gone);
    EXPECT_EQ(nullptr, m_Mapper->FindShader("Gone"));
}

TEST_F(ScriptMapperTest, BuildLookupUsesOnlyTheListWhenBakedAndRecordsOnceOtherwise)
{
    Shader* diffuse = Named("Diffuse");
    m_Mapper->AddShader(*diffuse, "Diffuse");
    std::vector<PPtr<Shader>> dependencies;
    // The mapper knows this shader, but a baked lookup consults only the dependency list, which is
    // still empty.
    EXPECT_EQ(nullptr, FindShaderForBuild("Diffuse", dependencies, true));
    EXPECT_EQ(diffuse, FindShaderForBuild("Diffuse", dependencies, false));
    // The legacy name leads to the shader already recorded by the call above, so the list keeps
    // one entry.
    EXPECT_EQ(diffuse, FindShaderForBuild(" Diffuse", dependencies, false));
    ASSERT_EQ(1u, dependencies.size());
    EXPECT_EQ(diffuse->GetInstanceID(), dependencies[0].GetInstanceID());
    // Baked: found through the list, by its declared name or a legacy name of it.
    m_Mapper->RemoveShader(*diffuse);
    EXPECT_EQ(diffuse, FindShaderForBuild("Diffuse", dependencies, true));
    EXPECT_EQ(diffuse, FindShaderForBuild(" Diffuse", dependencies, true));
    EXPECT_EQ(nullptr, FindShaderForBuild("Specular", dependencies, true));
}

TEST_F(ScriptMapperTest, FallbackResolvesThroughTheMapper)
{
    ASSERT_NE(nullptr, InstallErrorShader());
    Shader* base = Named("Base/Fallback");
    m_Mapper->AddShader(*base, "Base/Fallback");
    // Without logic blend ops the only subshader of the user shader cannot run, which forces the
    // Fallback. Both this and the registration of the base shader must come before MakeShader.
    GetGraphicsCaps().hasBlendLogicOps = false;
    Shader* user =
        MakeShader("Shader \"User\" { SubShader { Pass { BlendOp LogicalXor } } Fallback \"Base/Fallback\" }");
    EXPECT_TRUE(user->IsSupported());
    ASSERT_EQ(1u, user->GetDependencies().size());
    EXPECT_EQ(base->GetInstanceID(), user->GetDependencies()[0].GetInstanceID());
}

TEST_F(ScriptMapperTest, SerializedMapRebuildsTheNameLookup)
{
    Shader* a = Named("A");
    m_Mapper->AddShader(*a, "A");
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*m_Mapper, bytes);
    ScriptMapper* read = ProduceObject<ScriptMapper>();
    ReadObjectFromVector(*read, bytes);
    EXPECT_EQ(1u, read->GetShaderCount());
    // The name was not added to this second mapper by hand, so finding it shows that reading
    // rebuilt the lookup.
    EXPECT_EQ(a, read->FindShader("A"));
    DestroySingleObject(read);
}

} // namespace
