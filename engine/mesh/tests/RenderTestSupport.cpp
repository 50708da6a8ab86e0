/*
 * Builds a small engine around an off-screen OpenGL ES device, so that frame tests can draw real
 * cameras and boxes and read the pixels back. SetUp starts the modules and then the device, the
 * helpers create shaders, materials, cameras and boxes in that world, and TearDown takes it apart.
 * Game objects are tracked in m_Objects, while meshes, materials and shaders are found by class at
 * the end, so a test need not destroy those itself. Recorder components append to one process-wide
 * list that tests read after rendering.
 */
#include "engine/mesh/tests/RenderTestSupport.h"

#include "engine/base/Files.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/scene/Transform.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlEntryPoints.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshModule.h"
#include "engine/mesh/PrimitiveMeshes.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RendererScene.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/textures/TexturesModule.h"
#include "tests/support/engine/TestGameObjects.h"

#include <GLES2/gl2.h>

namespace Orvex::render_test
{
ORVEX_TRANSFER_BASE_FIELDS_ONLY(RenderMessageRecorder)
ORVEX_IMPLEMENT_CLASS(RenderMessageRecorder)
ORVEX_TRANSFER_BASE_FIELDS_ONLY(BecameVisibleMover)
ORVEX_IMPLEMENT_CLASS(BecameVisibleMover)
ORVEX_IMPLEMENT_STAND_IN(Animator)

void RenderMessageRecorder::InitializeClass()
{
    RegisterMessageHandler<RenderMessageRecorder, &RenderMessageRecorder::OnPreCull>(kPreCull);
    RegisterMessageHandler<RenderMessageRecorder, &RenderMessageRecorder::OnWillRenderObject>(kWillRenderObject);
    RegisterMessageHandler<RenderMessageRecorder, &RenderMessageRecorder::OnPreRender>(kPreRender);
    RegisterMessageHandler<RenderMessageRecorder, &RenderMessageRecorder::OnPostRender>(kPostRender);
}

void RenderMessageRecorder::OnWillRenderObject()
{
    // Recorded before the move, so the message is logged whether or not a position is set; an
    // empty m_MoveOnWillRender leaves the transform alone.
    Record("OnWillRenderObject");
    if (m_MoveOnWillRender)
        GetGameObject().QueryComponent<Transform>()->SetPosition(*m_MoveOnWillRender);
}

void BecameVisibleMover::InitializeClass()
{
    RegisterMessageHandler<BecameVisibleMover, &BecameVisibleMover::OnBecameVisible>(kBecameVisible);
}

void BecameVisibleMover::OnBecameVisible()
{
    GetGameObject().QueryComponent<Transform>()->SetPosition(m_MoveTo);
}

// The function-local static is shared by the recorders of all game objects, so messages from
// cameras and boxes keep the order in which they arrived. It outlives a test, which is why SetUp
// empties it.
std::vector<std::string>& RenderMessageRecorder::Received()
{
    static std::vector<std::string> received;
    return received;
}

void RegisterRenderTestClasses()
{
    RegisterClassWithCallbacks<RenderMessageRecorder>(&RenderMessageRecorder::InitializeClass);
    RegisterClassWithCallbacks<BecameVisibleMover>(&BecameVisibleMover::InitializeClass);
    RegisterClassWithCallbacks<Animator>();
}

// A device that fails to start ends SetUp at GTEST_FAIL, before the window rect and the texture
// pool are set. GoogleTest then skips the test body but still runs TearDown, which has to cope
// with that half-built state.
void RenderFrameTest::SetUp()
{
    SetWorkingDirectory(m_Home.Path());
    CreatePersistentManager();
    StartTexturesModule();
    StartShadersModule();
    StartRenderModule();
    StartMeshModule();
    RenderMessageRecorder::Received().clear();
    std::string error;
    if (!m_Gfx.Start(ApiVersion(), kSize, kSize, &error))
        GTEST_FAIL() << "no OpenGL ES device here: " << error;
    // Matches the size given to the device, so pixel coordinates in tests run from 0 to 63 on both
    // axes.
    GetRenderManager().SetWindowRect(Rectf{0, 0, float(kSize), float(kSize)});
    CreateTemporaryRenderTexturePool();
}

void RenderFrameTest::TearDown()
{
    // Null when SetUp stopped before creating the pool.
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        pool->ReleaseAll();
    DestroyTemporaryRenderTexturePool();
    // Newest first, and ahead of the meshes and materials that the renderers on these objects
    // refer to.
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        engine_test::DestroyHierarchy(**it);
    m_Objects.clear();
    // Materials go before the shaders they use. Ids are collected first and looked up one by one,
    // so an id that no longer resolves to an object is skipped rather than followed as a stale
    // pointer.
    for (int classID : {kMeshClassID, kMaterialClassID, kShaderClassID})
    {
        std::vector<int> ids;
        Object::FindAllDerivedObjects(classID, &ids, false);
        for (int id : ids)
        {
            if (Object* object = InstanceIDToObjectNoLoad(id))
                DestroySingleObject(object);
        }
    }
    Renderer::UpdateDirtyRenderers();
    Material::ForgetProcessMaterials();
    Shader::CleanupDefaultShader();
    // The modules stop in the reverse of their start order, with the persistent manager after
    // them. The device stops last, so it still exists while they shut down.
    ShutdownMeshModule();
    ShutdownRenderModule();
    ShutdownShadersModule();
    ShutdownTexturesModule();
    DestroyPersistentManager();
    m_Gfx.Stop();
}

// `body` is pasted after "gl_FragColor = " and closed with a semicolon, so it must be a single
// expression without one of its own: "vec4(1.0 - c.rgb, 1.0)" becomes "gl_FragColor = vec4(1.0 -
// c.rgb, 1.0); }". The same pass text is repeated `passes` times, so the passes are identical.
std::string FullScreenFilterShader(const char* name, const char* body, int passes)
{
    std::string pass = R"(Pass { ZTest Always Cull Off ZWrite Off
  Program "vp" { SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying highp vec2 uv;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying highp vec2 uv;
void main() { lowp vec4 c = texture2D(_MainTex, uv); gl_FragColor = )" +
                       std::string(body) + R"(; }
#endif
" } } }
)";
    std::string text =
        std::string("Shader \"") + name + "\" { Properties { _MainTex (\"T\", 2D) = \"white\" {} }\n" + "SubShader {\n";
    for (int i = 0; i < passes; ++i)
        text += pass;
    return text + "} Fallback Off }";
}

Shader* RenderFrameTest::MakeShader(const std::string& text)
{
    Shader* shader = ProduceObject<Shader>(kMemShader);
    shader->SetScriptText(text);
    return shader;
}

// The failure is non-fatal and the test runs on, so callers have to check for null before using
// the result.
Shader* RenderFrameTest::MakeContentShader(const std::string& fileName)
{
    std::string text;
    if (!ReadFileToString(text, std::string(ORVEX_CONTENT_SHADERS_DIR) + "/" + fileName))
    {
        ADD_FAILURE() << "cannot read the content shader " << fileName;
        return nullptr;
    }
    return MakeShader(text);
}

// Builds a new shader per call with the colour written into its text; std::to_string prints six
// decimals, so 1 becomes "1.000000". Alpha is fixed at 1.
Material* RenderFrameTest::MakeColorMaterial(float r, float g, float b)
{
    const std::string text = "Shader \"Test/Unlit\" { SubShader { Pass { Cull Off Color (" + std::to_string(r) + ", " +
                             std::to_string(g) + ", " + std::to_string(b) + ", 1) } } }";
    Material* material = ProduceObject<Material>(kMemShader);
    material->Reset();
    material->AwakeAfterLoad(kAwakeCreatedOrCloned);
    material->SetShader(MakeShader(text));
    return material;
}

Material* RenderFrameTest::MakeFilterMaterial(const char* name, const char* body, int passes)
{
    Material* material = ProduceObject<Material>(kMemShader);
    material->Reset();
    material->AwakeAfterLoad(kAwakeCreatedOrCloned);
    material->SetShader(MakeShader(FullScreenFilterShader(name, body, passes)));
    return material;
}

// Clears to opaque blue, which is why tests expect {0, 0, 255, 255} wherever nothing was drawn.
// The name doubles as the recorder's tag, giving lines such as "camera OnPreRender".
Camera& RenderFrameTest::MakeCamera(const char* name, const Vector3f& position, float depth)
{
    GameObject& object = engine_test::NewGameObject(name);
    m_Objects.push_back(&object);
    object.QueryComponent<Transform>()->SetPosition(position);
    engine_test::AddNew<RenderMessageRecorder>(object).m_Tag = name;
    Camera& camera = engine_test::AddNew<Camera>(object);
    camera.SetClearFlags(kClearSolidColor);
    camera.SetBackgroundColor(ColorRGBAf{0, 0, 1, 1});
    camera.SetDepth(depth);
    return camera;
}

// Each box gets its own mesh with sides of 1, centred on `position`: at the origin its front face
// is 2.5 away from a camera at z = -3.
MeshRenderer& RenderFrameTest::MakeBox(const char* name, const Vector3f& position, Material* material,
                                       bool recordsMessages)
{
    Mesh* mesh = ProduceObject<Mesh>(kMemGeometry);
    mesh->Reset();
    mesh->AwakeAfterLoad(kAwakeCreatedOrCloned);
    BuildBoxMesh(*mesh, 1, 1, 1);
    GameObject& object = engine_test::NewGameObject(name);
    m_Objects.push_back(&object);
    object.QueryComponent<Transform>()->SetPosition(position);
    if (recordsMessages)
        engine_test::AddNew<RenderMessageRecorder>(object).m_Tag = name;
    engine_test::AddNew<MeshFilter>(object).SetSharedMesh(mesh);
    MeshRenderer& renderer = engine_test::AddNew<MeshRenderer>(object);
    renderer.SetMaterial(material, 0);
    return renderer;
}

// Reads whatever framebuffer is bound at the time, so bind the wanted target first. OpenGL counts
// y from the bottom row.
std::vector<int> RenderFrameTest::ReadPixel(int x, int y) const
{
    unsigned char pixel[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

} // namespace Orvex::render_test
