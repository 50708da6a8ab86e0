// The sample level's frame (a ground plane, three boxes, one sun with hard
// shadows, 640 x 480 on the headless OpenGL ES 3.0 device) drawn through the
// engine ("ours") beside the same scene drawn by a small raw OpenGL ES 3
// program with the same shadow-map size ("peer"): a depth pass into the map,
// then the lit pass reading it. Each frame ends with glFinish, so both sides
// include the rasteriser's work.

#include "bench/PeerReport.h"
#include "bench/render/BenchRenderEngine.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/math/QuaternionMath.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlDispatch.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshModule.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/mesh/PrimitiveMeshes.h"
#include "engine/player/PlayerClasses.h"
#include "engine/player/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderModule.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/shadows/ShadowMaps.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/textures/TexturesModule.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/engine/TestGameObjects.h"
#include "tests/support/gfx/HeadlessGfxDevice.h"

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <string>
#include <vector>

namespace Orvex
{
namespace
{
// Draws one small shadowed scene through two renderers that share a single device and times whole
// frames of each. Both benchmarks go through GetEngine and skip when it is not ready. BM_Ours
// builds an EngineScene of game objects and lets the render manager draw it, while BM_Peer makes
// its own buffers, programs and shadow map with direct GL calls. Boxes, rotations and map side
// come from shared constants and ShadowMapSide. The ground, the camera and sun positions, the
// clear colour and the far plane are written out on both sides, so a change to one needs the same
// change to the other.
constexpr int kWidth = 640, kHeight = 480;

struct Box
{
    Vector3f position, size;
    ColorRGBAf color;
};
// The sample level's ground and boxes.
const Box kBoxes[] = {{Vector3f(-2.5f, 0.5f, 0), Vector3f(1, 1, 1), ColorRGBAf{0.85f, 0.2f, 0.18f, 1}},
                      {Vector3f(0, 1, 2), Vector3f(1.5f, 2, 1.5f), ColorRGBAf{0.25f, 0.7f, 0.3f, 1}},
                      {Vector3f(2.5f, 0.5f, -1), Vector3f(1, 1, 1), ColorRGBAf{0.95f, 0.8f, 0.2f, 1}}};
// A turn of 20 degrees about x: the half angle gives sin 10 = 0.1736 and cos 10 = 0.9848. The
// forward axis becomes about (0, -0.34, 0.94), so the camera looks down at the boxes.
const Quaternionf kCameraRotation{0.1736482f, 0, 0, 0.9848078f};
// Turns the forward axis to about (-0.32, -0.77, 0.56), the way the sunlight travels.
const Quaternionf kSunRotation{0.40822f, -0.23457f, 0.10938f, 0.87543f};

bench_render::BenchEngine& GetEngine()
{
    // Built on the first call and kept, so both benchmarks draw on the same device whichever runs
    // first.
    static bench_render::BenchEngine engine(3, kWidth, kHeight);
    return engine;
}

// The map side the engine picks for the sample's view at the highest resolution.
int ShadowMapSide()
{
    // The 3 has to stay equal to m_Resolution in EngineScene, or the peer's map would no longer
    // have the size that the engine's light asks for.
    const int side = CalculateDirectionalShadowMapSize(kWidth, kHeight, 3, GetGraphicsCaps().maxRenderTextureSize);
    return FitShadowMapToBudget(side, ShadowMapMemoryBudget(), 2);
}

// ---------------------------------------------------------------- ours

struct EngineScene
{
    // In creation order, which the destructor relies on to walk backwards.
    std::vector<GameObject*> objects;
    // Made and destroyed by this struct; the manager context only borrows the pointer in between.
    QualitySettings* quality = nullptr;

    EngineScene()
    {
        quality = ProduceObject<QualitySettings>(kMemManager);
        quality->Reset();
        SetManagerPtrInContext(kQualitySettingsManager, quality);
        std::string text;
        ReadFileToString(text, std::string(ORVEX_CONTENT_SHADERS_DIR) + "/Lit-Diffuse.shader");
        // One shader serves all four materials, which differ only in colour.
        Shader* lit = ProduceObject<Shader>(kMemShader);
        lit->SetScriptText(text);
        const auto material = [&](const ColorRGBAf& color)
        {
            Material* m = ProduceObject<Material>(kMemShader);
            m->Reset();
            m->AwakeAfterLoad(kAwakeCreatedOrCloned);
            m->SetShader(lit);
            m->SetColor(FastPropertyName("_Color"), color);
            return m;
        };
        // Records the object for teardown and then places it. No rotation or scale is set, which
        // is why the peer can use a pure translation as its world matrix.
        const auto add = [&](Mesh* mesh, const Vector3f& position, Material* m)
        {
            GameObject& object = engine_test::NewGameObject("object");
            objects.push_back(&object);
            object.QueryComponent<Transform>()->SetPosition(position);
            engine_test::AddNew<MeshFilter>(object).SetSharedMesh(mesh);
            engine_test::AddNew<MeshRenderer>(object).SetMaterial(m, 0);
        };
        Mesh* ground = ProduceObject<Mesh>(kMemGeometry);
        ground->Reset();
        ground->AwakeAfterLoad(kAwakeCreatedOrCloned);
        // A flat plane at height 0. The peer stands in a thin box whose top face lies at the same
        // height.
        BuildPlaneMesh(*ground, 20, 20);
        add(ground, Vector3f(0, 0, 0), material(ColorRGBAf{0.45f, 0.5f, 0.42f, 1}));
        for (const Box& box : kBoxes)
        {
            Mesh* mesh = ProduceObject<Mesh>(kMemGeometry);
            mesh->Reset();
            mesh->AwakeAfterLoad(kAwakeCreatedOrCloned);
            // The size goes into the vertices, not into the transform, as in the peer's MakeBox.
            BuildBoxMesh(*mesh, box.size.x, box.size.y, box.size.z);
            add(mesh, box.position, material(box.color));
        }
        GameObject& eye = engine_test::NewGameObject("camera");
        objects.push_back(&eye);
        eye.QueryComponent<Transform>()->SetPosition(Vector3f(0, 4, -10));
        eye.QueryComponent<Transform>()->SetRotation(kCameraRotation);
        Camera& camera = engine_test::AddNew<Camera>(eye);
        camera.SetClearFlags(kClearSolidColor);
        camera.SetBackgroundColor(ColorRGBAf{0.42f, 0.62f, 0.86f, 1});
        // The same far plane as the peer's projection; field of view and near plane are not set
        // here, while the peer passes 60 and 0.3.
        camera.SetFar(100);
        GameObject& sun = engine_test::NewGameObject("sun");
        objects.push_back(&sun);
        sun.QueryComponent<Transform>()->SetPosition(Vector3f(0, 10, 0));
        sun.QueryComponent<Transform>()->SetRotation(kSunRotation);
        Light& light = engine_test::AddNew<Light>(sun);
        light.SetType(kLightDirectional);
        light.SetIntensity(0.6f);
        ShadowSettings shadows;
        shadows.m_Type = kShadowsHard;
        shadows.m_Resolution = 3;
        // A shadow of strength 0.7 leaves 1 - 0.7 = 0.3 of the sun's light, the factor the peer's
        // fragment shader applies to shadowed pixels.
        shadows.m_Strength = 0.7f;
        light.SetShadowSettings(shadows);
    }
    // The benchmark library may enter BM_Ours several times while it settles on an iteration
    // count, and each entry builds a scene. Everything placed in the world must therefore go
    // again, or later runs would draw more objects.
    ~EngineScene()
    {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            engine_test::DestroyHierarchy(**it);
        // The slot is cleared before the object is destroyed, so the context does not keep a
        // pointer to a dead object.
        SetManagerPtrInContext(kQualitySettingsManager, nullptr);
        DestroySingleObject(quality);
    }
};

void BM_Ours(benchmark::State& state)
{
    if (!GetEngine().ready)
    {
        state.SkipWithError("no OpenGL ES 3.0 device");
        return;
    }
    EngineScene scene;
    // Untimed frames first, so that work done only on the first draws stays out of the
    // measurement.
    for (int frame = 0; frame < 3; ++frame)
        RenderFrameCameras();
    // Waits for the warm-up frames, whose remaining GL work would otherwise be charged to the
    // first timed one.
    glFinish();
    for (auto _ : state)
    {
        GetGfxDevice()->BeginFrame();
        RenderFrameCameras();
        GetGfxDevice()->EndFrame();
        glFinish();
    }
    // Worked out again by the formula, not read back from the map that was drawn into.
    state.counters["shadow map"] = ShadowMapSide();
    // The map the frames drew into, kept by the pool (0 would mean a frame without shadows).
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    state.counters["pooled maps"] = pool != nullptr ? pool->GetCreatedCount() : 0;
}

// ---------------------------------------------------------------- peer

GLuint Compile(GLenum type, const char* source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint Link(const char* vertex, const char* fragment)
{
    const GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, vertex));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, fragment));
    // Attribute locations take effect at the next link, so they are bound before it. With 0 and 1
    // fixed for both programs, DrawMesh can set up its arrays without knowing which program is in
    // use. The depth program has no normal, and GL allows binding a name that a shader does not
    // use.
    glBindAttribLocation(program, 0, "position");
    glBindAttribLocation(program, 1, "normal");
    glLinkProgram(program);
    return program;
}

// The buffers supply three floats per position; GL fills the missing w with 1, which lets the
// translation part of mvp act.
const char* const kDepthVertex = "#version 300 es\n"
                                 "in vec4 position;\n"
                                 "uniform highp mat4 mvp;\n"
                                 "void main() { gl_Position = mvp * position; }\n";
// The depth pass has no colour target, and depth is written without any help from the fragment
// shader.
const char* const kDepthFragment = "#version 300 es\n"
                                   "void main() {}\n";
// Lighting is worked out per vertex. The shadow coordinate goes on without a divide by w, which
// holds only because the light's projection is orthographic and keeps w at 1.
const char* const kLitVertex = "#version 300 es\n"
                               "in vec4 position;\n"
                               "in vec3 normal;\n"
                               "uniform highp mat4 mvp;\n"
                               "uniform highp mat4 world;\n"
                               "uniform highp mat4 worldToShadow;\n"
                               "uniform mediump vec3 lightDirection;\n"
                               "out mediump float ndotl;\n"
                               "out highp vec4 shadow;\n"
                               "void main() {\n"
                               "  gl_Position = mvp * position;\n"
                               "  ndotl = max(0.0, dot(normalize(mat3(world) * normal), lightDirection));\n"
                               "  shadow = worldToShadow * (world * position);\n"
                               "}\n";
// A pixel is in shadow when its depth from the light, less a bias of 0.002, is still behind the
// stored depth. With 0.500 against a stored 0.499, 0.498 is not greater and the pixel stays lit;
// against 0.400 it is shadowed. The bias keeps a surface from shadowing itself through rounding,
// and over the light's depth range of 59.9 units it equals about 0.12 units. The sun's term is
// scaled by 0.3 in shadow, while the ambient 0.3 is untouched.
const char* const kLitFragment = "#version 300 es\n"
                                 "uniform lowp vec4 color;\n"
                                 "uniform highp sampler2D shadowMap;\n"
                                 "in mediump float ndotl;\n"
                                 "in highp vec4 shadow;\n"
                                 "out lowp vec4 fragColor;\n"
                                 "void main() {\n"
                                 "  lowp float lit = shadow.z - 0.002 > texture(shadowMap, shadow.xy).r ? 0.3 : 1.0;\n"
                                 "  fragColor = vec4(color.rgb * (0.3 + ndotl * lit * 1.2), 1.0);\n"
                                 "}\n";

// Plain buffer names with no destructor, so copies share the same GL buffers. BM_Peer deletes them
// once, after its loop.
struct RawMesh
{
    GLuint vertices = 0, indices = 0;
    // The number of indices, not of vertices: 36 for a box.
    GLsizei count = 0;
};

// A box's 24 vertices (position and normal) with 36 indices.
RawMesh MakeBox(const Vector3f& size)
{
    std::vector<float> data;
    std::vector<uint16_t> indices;
    // Half sizes, as the box is centred on its own origin.
    const Vector3f h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2)
        {
            Vector3f n(0, 0, 0);
            n[axis] = float(sign);
            // The two axes that span the face, in cyclic order: for axis 1 (y) they are 2 (z) and
            // 0 (x).
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            // Six floats make a vertex, so this is the number of vertices so far, and it must be
            // read before the face adds its own four. After two faces, 48 floats give a base of 8.
            const uint16_t base = uint16_t(data.size() / 6);
            for (int corner = 0; corner < 4; ++corner)
            {
                // The normal sets the coordinate along the axis, and the corner's two bits choose
                // the signs of the other two. For size (1.5, 2, 1.5) on the +x face, corner 1
                // gives (0.75, 1, -0.75).
                Vector3f p = n * h[axis];
                p[u] = ((corner & 1) ? 1.0f : -1.0f) * h[u];
                p[v] = ((corner & 2) ? 1.0f : -1.0f) * h[v];
                data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
            }
            // Two triangles that share the diagonal from corner 0 to corner 3.
            indices.insert(indices.end(), {base, uint16_t(base + 1), uint16_t(base + 3), base, uint16_t(base + 3),
                                           uint16_t(base + 2)});
        }
    RawMesh mesh;
    glGenBuffers(1, &mesh.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    // Two bytes per index, matching the GL_UNSIGNED_SHORT in DrawMesh. GL copies the data here, so
    // the vectors may go when the function returns.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    mesh.count = GLsizei(indices.size());
    return mesh;
}

void DrawMesh(const RawMesh& mesh)
{
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // The attribute pointer remembers the array buffer bound at this moment, so the bind above has
    // to come first. A vertex is 6 floats of 4 bytes, hence the stride of 24, with the normal
    // starting at byte 12.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(12));
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_SHORT, nullptr);
}

Matrix4x4f Translation(const Vector3f& t)
{
    Matrix4x4f m;
    m.SetIdentity();
    // The offset sits in the fourth column, so matrices multiply column vectors and a product
    // applies its rightmost factor first.
    m.Get(0, 3) = t.x;
    m.Get(1, 3) = t.y;
    m.Get(2, 3) = t.z;
    return m;
}

// Builds the viewer's placement in the world and inverts it, which takes the viewer's own position
// to the origin. It serves the camera and the sun alike, so both look along the forward axis of
// their rotation.
Matrix4x4f WorldToCamera(const Vector3f& position, const Quaternionf& rotation)
{
    Matrix4x4f cameraToWorld;
    QuaternionToMatrix(rotation, cameraToWorld);
    // Cameras look down -z.
    for (int r = 0; r < 3; ++r)
        cameraToWorld.Get(r, 2) = -cameraToWorld.Get(r, 2);
    cameraToWorld.Get(0, 3) = position.x;
    cameraToWorld.Get(1, 3) = position.y;
    cameraToWorld.Get(2, 3) = position.z;
    Matrix4x4f view;
    Matrix4x4f::InvertFull(cameraToWorld, view);
    return view;
}

void BM_Peer(benchmark::State& state)
{
    if (!GetEngine().ready)
    {
        state.SkipWithError("no OpenGL ES 3.0 device");
        return;
    }
    // Called before and after the raw GL work, because the calls in between change GL state
    // without going through the device.
    GetGfxDevice()->InvalidateState();
    const int side = ShadowMapSide();
    GLuint map = 0, framebuffer = 0;
    glGenTextures(1, &map);
    glBindTexture(GL_TEXTURE_2D, map);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, side, side, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // Only level 0 exists and the default minifying filter expects mipmaps, so without this the
    // texture would be incomplete. Nearest is also what ES 3.0 requires of a depth texture read
    // without comparison.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has depth only. The draw buffer setting belongs to the bound framebuffer, so
    // it needs to be made just once.
    glDrawBuffers(1, &none);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    const GLuint depth = Link(kDepthVertex, kDepthFragment);
    const GLuint lit = Link(kLitVertex, kLitFragment);
    std::vector<std::pair<RawMesh, Box>> meshes;
    // The box is 0.01 high and centred at -0.005, which puts its top face at height 0. The size
    // field stays empty because the drawing loops read only position and colour.
    meshes.emplace_back(MakeBox(Vector3f(20, 0.01f, 20)), Box{Vector3f(0, -0.005f, 0), {}, {0.45f, 0.5f, 0.42f, 1}});
    for (const Box& box : kBoxes)
        meshes.emplace_back(MakeBox(box.size), box);

    Matrix4x4f projection, lightProjection;
    projection.SetPerspective(60.0f, float(kWidth) / kHeight, 0.3f, 100.0f);
    const Matrix4x4f view = WorldToCamera(Vector3f(0, 4, -10), kCameraRotation);
    // The light sees a square of 28 x 28 units, from 0.1 to 60 units along its direction.
    lightProjection.SetOrtho(-14, 14, -14, 14, 0.1f, 60);
    const Matrix4x4f lightView = WorldToCamera(Vector3f(0, 10, 0), kSunRotation);
    // Maps clip space from -1..1 to the 0..1 of texture coordinates and stored depth: -1 gives 0,
    // 0 gives 0.5 and 1 gives 1.
    Matrix4x4f scaleBias;
    scaleBias.SetIdentity();
    for (int r = 0; r < 3; ++r)
    {
        scaleBias.Get(r, r) = 0.5f;
        scaleBias.Get(r, 3) = 0.5f;
    }
    // Read from the right: world to light, then to clip space, then to the map. Neither sun nor
    // projection moves, so it is computed once outside the loop.
    const Matrix4x4f worldToShadow = scaleBias * lightProjection * lightView;
    Matrix4x4f sun;
    QuaternionToMatrix(kSunRotation, sun);
    // The third column is the way the light travels, so its negative points to the sun, about
    // (0.32, 0.77, -0.56). Ground facing straight up then gets an ndotl of about 0.77.
    const Vector3f toLight(-sun.Get(0, 2), -sun.Get(1, 2), -sun.Get(2, 2));

    // Needed by both passes: with the test off GL does not write depth either, and the shadow map
    // would keep its cleared value.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    for (auto _ : state)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        // The viewport does not follow the framebuffer, so each pass sets it to the size of its
        // own target.
        glViewport(0, 0, side, side);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUseProgram(depth);
        for (const auto& [mesh, box] : meshes)
        {
            const Matrix4x4f mvp = lightProjection * lightView * Translation(box.position);
            // Uniforms go to the program in use, so glUseProgram has to come before these calls.
            glUniformMatrix4fv(glGetUniformLocation(depth, "mvp"), 1, GL_FALSE, mvp.GetPtr());
            DrawMesh(mesh);
        }
        // Leaving the map's framebuffer before the map is sampled avoids reading a texture that is
        // also the current render target.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.42f, 0.62f, 0.86f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(lit);
        glBindTexture(GL_TEXTURE_2D, map);
        // A sampler uniform holds a texture unit, not a texture name.
        glUniform1i(glGetUniformLocation(lit, "shadowMap"), 0);
        glUniformMatrix4fv(glGetUniformLocation(lit, "worldToShadow"), 1, GL_FALSE, worldToShadow.GetPtr());
        glUniform3f(glGetUniformLocation(lit, "lightDirection"), toLight.x, toLight.y, toLight.z);
        for (const auto& [mesh, box] : meshes)
        {
            const Matrix4x4f world = Translation(box.position);
            const Matrix4x4f mvp = projection * view * world;
            glUniformMatrix4fv(glGetUniformLocation(lit, "mvp"), 1, GL_FALSE, mvp.GetPtr());
            glUniformMatrix4fv(glGetUniformLocation(lit, "world"), 1, GL_FALSE, world.GetPtr());
            glUniform4f(glGetUniformLocation(lit, "color"), box.color.r, box.color.g, box.color.b, 1);
            DrawMesh(mesh);
        }
        glFinish();
    }
    state.counters["shadow map"] = side;
    for (auto& [mesh, box] : meshes)
    {
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
    }
    glDeleteProgram(depth);
    glDeleteProgram(lit);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &map);
    // Bindings and enabled arrays are put back to their defaults before the device draws again.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glUseProgram(0);
    GetGfxDevice()->InvalidateState();
}

// Wall time is measured, because CPU time of this thread would miss work that glFinish waits for
// elsewhere.
BENCHMARK(BM_Ours)->Name("ours/sample level frame")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Peer)->Name("peer/sample level frame")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace Orvex

ORVEX_BENCHMARK_PEER_MAIN()
