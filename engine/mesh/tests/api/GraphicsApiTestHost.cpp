// Runs the graphics scripting API's NUnit tests inside the engine's own
// script host on a real off-screen OpenGL ES device: the texture, shader,
// render, mesh and sprite modules started (their internal calls registered
// when the runtime starts), the engine assembly loaded by MonoManager, the
// sample content's shaders in the script mapper. Probes registered here let
// the tests look at native state.

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/math/AnimationCurve.h"
#include "engine/base/math/Gradient.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/GlobalModeFlag.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/scene/AddComponent.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/TagManager.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/mesh/MeshModule.h"
#include "engine/mesh/MeshSkinData.h"
#include "engine/mesh/internal/ScriptCombineInstance.h"
#include "engine/particles/ParticlesModule.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/RaycastCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Physics2DModule.h"
#include "engine/player/PlayerClasses.h"
#include "engine/render/Camera.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/render/lighting/FlareManager.h"
#include "engine/render/lighting/LightmapSettings.h"
#include "engine/render/lighting/RenderSettings.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptEngineHooks.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/behaviour/ScriptComponentClasses.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptWrapperRecords.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"
#include "engine/serialize/assets/BuiltinResources.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/serialize/streaming/DownloadEstimate.h"
#include "engine/shaders/BuiltinParamNames.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/ScriptMapper.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpritesModule.h"
#include "engine/text/TextModule.h"
#include "engine/textures/BuiltinTextures.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureScriptAccess.h"
#include "engine/textures/TexturesModule.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/LoopbackServer.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/gfx/HeadlessGfxDevice.h"
#include "tests/support/monotest/MonoTestHost.h"
#include "tests/support/physics/PhysicsManagers.h"
#include "tests/support/scripthost/EngineScriptHost.h"
#include "tools/databuilder/DataBuilder.h"
#include "tools/databuilder/DataDescription.h"

#include <GLES2/gl2.h>
#include <mono/metadata/class.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{
// Width and height in pixels of both the off-screen device and the render manager's window
// rectangle; main passes it to each, so screen coordinates and device pixels agree one to one.
constexpr int kScreenSize = 64;

// Null while no capture is running. The readers below treat that as an empty log, so a script may
// ask for entries before LogStart or after LogStop.
std::unique_ptr<engine_test::ConsoleCapture> s_Capture;

// --- Log capture.

void LogStart()
{
    s_Capture = std::make_unique<engine_test::ConsoleCapture>(engine_test::LogEntries::kCollect);
}
void LogStop()
{
    // Destroying the capture drops what it collected, so a test has to read its entries before it
    // calls this; afterwards the count is 0 and the text is empty.
    s_Capture.reset();
}
std::vector<engine_test::CapturedLogEntry> Entries()
{
    return s_Capture != nullptr ? s_Capture->Entries() : std::vector<engine_test::CapturedLogEntry>();
}
std::int32_t LogEntryCount()
{
    return static_cast<std::int32_t>(Entries().size());
}
MonoString* LogEntryMessage(std::int32_t index)
{
    // Takes a fresh snapshot and checks the index against that, not against a count the script
    // fetched earlier. A negative or too large index gives an empty string, which a caller cannot
    // tell from an entry whose message is empty.
    const auto entries = Entries();
    if (index < 0 || index >= static_cast<std::int32_t>(entries.size()))
        return CreateScriptingStringFromStdString(std::string());
    return CreateScriptingStringFromStdString(entries[static_cast<std::size_t>(index)].message);
}

MonoString* ConsoleText()
{
    return CreateScriptingStringFromStdString(s_Capture != nullptr ? s_Capture->Text() : std::string());
}

// --- Native state.

MonoBoolean IsRegistered(MonoString* name)
{
    return IsInternalCallInTables(ScriptingStringToStdString(name).c_str()) ? 1 : 0;
}

// RGBA bytes of the active render target at (x, y), packed r | g << 8 | b << 16 | a << 24.
std::int32_t ReadPixel(std::int32_t x, std::int32_t y)
{
    // Zeroed first because glReadPixels leaves the buffer untouched on an error, so a failed read
    // gives 0. Rows count from the bottom of the target. Opaque red packs to 255 | 255 << 24, that
    // is 0xFF0000FF, which the script sees as the negative number -16776961.
    unsigned char pixel[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return pixel[0] | (pixel[1] << 8) | (pixel[2] << 16) | (pixel[3] << 24);
}

RenderTexture* ActiveRenderTexture()
{
    return RenderTexture::GetActive();
}
MonoObject* ActiveTarget()
{
    return ScriptingWrapperFor(ActiveRenderTexture());
}

// Draw calls the device made since the last reset.
std::int32_t DrawCalls()
{
    return GetGfxDevice()->GetFrameStats().GetCounters().drawCalls;
}

void ResetDrawCalls()
{
    GetGfxDevice()->GetFrameStats().ResetCounters();
}

std::int32_t PoolFreeCount()
{
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    // -1 tells a host without a pool from a pool that has no free textures, which gives 0.
    return pool != nullptr ? pool->GetFreeCount() : -1;
}

// The native conversions, called straight on the camera.
ScriptingVector3 NativeWorldToScreen(MonoObject* camera, const ScriptingVector3* point)
{
    Vector3f out;
    ScriptingObjectToObjectOrRaise<Camera>(camera).WorldToScreenPoint(ToNative(*point), out);
    return ToScripting(out);
}
ScriptingRay NativeScreenPointToRay(MonoObject* camera, const ScriptingVector3* point)
{
    Vector3f origin, direction;
    ScriptingObjectToObjectOrRaise<Camera>(camera).ScreenPointToRay(ToNative(*point), origin, direction);
    return {ToScripting(origin), ToScripting(direction)};
}

// A sprite as asset loading would make it: rect, border, the rectangle it
// occupies in the texture with its offset, and the packing bits.
MonoObject* MakeSprite(MonoObject* texture, const ScriptingRect* rect, const ScriptingVector4* border,
                       const ScriptingRect* textureRect, const ScriptingVector2* offset, std::int32_t settings)
{
    Sprite* sprite = ProduceObject<Sprite>();
    sprite->Reset();
    // The script's values go in after Reset, so nothing that Reset writes can replace them.
    sprite->SetRect(Rectf{rect->x, rect->y, rect->width, rect->height});
    sprite->SetBorder(Vector4f(border->x, border->y, border->z, border->w));
    SpriteRenderData& data = sprite->GetRenderDataForWriting();
    data.texture = ScriptingObjectToObject<Texture2D>(texture);
    data.textureRect = Rectf{textureRect->x, textureRect->y, textureRect->width, textureRect->height};
    data.textureRectOffset = Vector2f(offset->x, offset->y);
    // The cast keeps the bit pattern, so packing bits that make the script's signed integer
    // negative still arrive unchanged.
    data.settingsRaw = static_cast<std::uint32_t>(settings);
    return ScriptingWrapperFor(sprite);
}

void RegisterLayer(std::int32_t layer, MonoString* name)
{
    RegisterDefaultLayer(layer, ScriptingStringToStdString(name));
}

// Gives the host a scene's render settings (on) or takes them away (off).
void UseRenderSettings(MonoBoolean on)
{
    // The old settings go first in both cases, so switching on twice gives a newly created object
    // and not the one an earlier test may have altered.
    if (RenderSettings* old = GetRenderSettings())
    {
        // The context lets go of the pointer before the object is destroyed, so GetRenderSettings
        // cannot hand out a dead object in between.
        SetManagerPtrInContext(kRenderSettingsManager, nullptr);
        DestroySingleObject(old);
    }
    if (on)
        SetManagerPtrInContext(kRenderSettingsManager, CreateGameManagerFromCode(kRenderSettingsClassID));
}

// The scene's lightmaps as "lightmap indirect" instance IDs, one pair a line.
MonoString* Lightmaps()
{
    // Stays empty both without lightmap settings and with settings that list no lightmaps. A
    // lightmap with ID 12 whose indirect one has ID 14 adds the line "12 14".
    std::string text;
    if (const LightmapSettings* settings = GetLightmapSettings())
        for (const LightmapData& data : settings->GetLightmaps())
            text += std::to_string(data.m_Lightmap.GetInstanceID()) + " " +
                    std::to_string(data.m_IndirectLightmap.GetInstanceID()) + "\n";
    return CreateScriptingStringFromStdString(text);
}

void SetScreenReadAllowed(MonoBoolean allowed)
{
    // The accessor returns a reference to the engine's own flag, so the value written here
    // outlasts the test that set it until another call changes it.
    ScreenReadAllowed() = allowed != 0;
}

double DownloadEstimate(std::int32_t received, std::int32_t expected, double start, double now)
{
    return EstimateRemainingDownloadTime(received, expected, start, now);
}

std::int32_t LiveWrapperRecords()
{
    return GetLiveScriptWrapperRecordCount();
}

// The compute-buffer handle a material binds to the named property (0 for none).
std::int32_t MaterialBufferHandle(MonoObject* material, MonoString* name)
{
    Material& native = ScriptingObjectToObjectOrRaise<Material>(material);
    // The property name is turned into its ID first, as the material's property sheet is searched
    // by ID and not by text.
    return native.GetProperties().GetHandle(ShaderPropertyIDFromScriptingString(name));
}

// The device ID behind a script's compute buffer (0 when released).
std::int32_t ComputeBufferDeviceID(MonoObject* buffer)
{
    const ComputeBuffer* record = ComputeBufferOfScript(buffer);
    return record != nullptr ? record->GetDeviceID() : 0;
}

// Where a native record and its managed twin disagree: "Class.field native managed" lines, empty when all agree.
struct FieldCheck
{
    const char* className;
    // Name of the field on the managed side, which need not match the native member it is paired
    // with: Rect's m_XMin stands against ScriptingRect's x.
    const char* field;
    // Bytes from the start of the native record, with no object header counted.
    std::size_t nativeOffset;
};

// A record that scripts and native code exchange by address needs its entries here and its size in
// kRecordSizes. Where the native side holds an array, the entry adds the element's place: m33 is
// float 15 of the matrix, so 15 * 4 = 60 bytes past m, and m_Weight3 lies 12 bytes past the first
// weight.
const FieldCheck kRecordFields[] = {
    {"Vector2", "x", offsetof(ScriptingVector2, x)},
    {"Vector2", "y", offsetof(ScriptingVector2, y)},
    {"Vector3", "z", offsetof(ScriptingVector3, z)},
    {"Vector4", "w", offsetof(ScriptingVector4, w)},
    {"Color", "a", offsetof(ScriptingColor, a)},
    {"Rect", "m_XMin", offsetof(ScriptingRect, x)},
    {"Rect", "m_YMin", offsetof(ScriptingRect, y)},
    {"Rect", "m_Width", offsetof(ScriptingRect, width)},
    {"Rect", "m_Height", offsetof(ScriptingRect, height)},
    {"Ray", "m_Origin", offsetof(ScriptingRay, origin)},
    {"Ray", "m_Direction", offsetof(ScriptingRay, direction)},
    {"Bounds", "m_Center", offsetof(ScriptingBounds, center)},
    {"Bounds", "m_Extents", offsetof(ScriptingBounds, extents)},
    {"Matrix4x4", "m33", offsetof(ScriptingMatrix4x4, m) + 15 * sizeof(float)},
    {"BoneWeight", "m_Weight3", offsetof(BoneInfluence, weight) + 3 * sizeof(float)},
    {"BoneWeight", "m_BoneIndex0", offsetof(BoneInfluence, boneIndex)},
    {"GradientColorKey", "time", offsetof(GradientColorKey, time)},
    {"GradientAlphaKey", "time", offsetof(GradientAlphaKey, time)},
    {"Color32", "a", offsetof(ColorRGBA32, a)},
    {"CombineInstance", "m_MeshInstanceID", offsetof(ScriptingCombineInstance, meshInstanceID)},
    {"CombineInstance", "m_SubMeshIndex", offsetof(ScriptingCombineInstance, subMeshIndex)},
    {"CombineInstance", "m_Transform", offsetof(ScriptingCombineInstance, transform)},
    {"Keyframe", "m_Value", offsetof(Keyframe<float>, value)},
    {"Keyframe", "m_InTangent", offsetof(Keyframe<float>, inSlope)},
    {"Keyframe", "m_OutTangent", offsetof(Keyframe<float>, outSlope)},
};

struct SizeCheck
{
    const char* className;
    // Size in bytes including any tail padding, which the field offsets alone would not reveal.
    std::size_t nativeSize;
};

// Sizes matter most for arrays of records: if the two sides differ in size, element 0 still reads
// correctly but each later one starts at the wrong address, even when the field offsets within a
// record agree.
const SizeCheck kRecordSizes[] = {
    {"Vector2", sizeof(ScriptingVector2)},
    {"Vector3", sizeof(ScriptingVector3)},
    {"Vector4", sizeof(ScriptingVector4)},
    {"Color", sizeof(ScriptingColor)},
    {"Color32", sizeof(ColorRGBA32)},
    {"Rect", sizeof(ScriptingRect)},
    {"Ray", sizeof(ScriptingRay)},
    {"Bounds", sizeof(ScriptingBounds)},
    {"Matrix4x4", sizeof(ScriptingMatrix4x4)},
    {"BoneWeight", sizeof(BoneInfluence)},
    {"GradientColorKey", sizeof(GradientColorKey)},
    {"GradientAlphaKey", sizeof(GradientAlphaKey)},
    {"CombineInstance", sizeof(ScriptingCombineInstance)},
    {"Keyframe", sizeof(Keyframe<float>)},
};

// Looks up each managed class by name and compares what the Mono runtime reports with the
// compiler's sizeof and offsetof values. The report goes back as text so that a failing test shows
// each disagreement at once and not just the first. A managed value of -1 means that the class or
// the field was not found; no native size or offset is negative, so it always counts as a
// mismatch.
MonoString* RecordLayoutMismatches()
{
    std::string report;
    for (const SizeCheck& check : kRecordSizes)
    {
        MonoClass* klass = GetEngineScriptingClass(check.className, true);
        // For a value type the array element size is the bare value without an object header, the
        // same thing sizeof measures. For a reference type it would be the size of a pointer, so a
        // struct turned into a class shows up here unless its size happens to equal that.
        const long managed = klass != nullptr ? long(mono_class_array_element_size(klass)) : -1;
        if (managed != long(check.nativeSize))
            report += std::string(check.className) + " size " + std::to_string(check.nativeSize) + " " +
                      std::to_string(managed) + "\n";
    }
    for (const FieldCheck& check : kRecordFields)
    {
        MonoClass* klass = GetEngineScriptingClass(check.className, true);
        MonoClassField* field = klass != nullptr ? mono_class_get_field_from_name(klass, check.field) : nullptr;
        // Value types: the runtime's offset counts the object header, which a record passed by address lacks.
        const long managed = field != nullptr ? long(mono_field_get_offset(field)) - long(sizeof(MonoObject)) : -1;
        // Worked through for Vector3.z in a 64-bit process: the runtime reports 24, the header of
        // two pointers takes 16, and the remaining 8 equals the offset of the third float.
        if (managed != long(check.nativeOffset))
            report += std::string(check.className) + "." + check.field + " " + std::to_string(check.nativeOffset) +
                      " " + std::to_string(managed) + "\n";
    }
    return CreateScriptingStringFromStdString(report);
}

// --- Collider shapes.

std::string Describe(const Vector3f& v)
{
    // %g drops trailing zeros, so a vector of 1, 0.5 and 2 reads "(1, 0.5, 2)". The managed tests
    // receive this text, so a change of format here changes what they see.
    return LogFormat("(%g, %g, %g)", v.x, v.y, v.z);
}
std::string Describe(const Vector2f& v)
{
    return LogFormat("(%g, %g)", v.x, v.y);
}

// The shape values of the game object's first 3D or 2D collider, or "none".
std::string DescribeCollider(const Component& c)
{
    // The casts are tried in turn and the first that fits wins. A cast also succeeds for derived
    // classes, so a collider type that derives from one handled here needs its branch above its
    // base's. A type without a branch ends as "unknown", while "none" from ColliderShape means
    // that there was no collider.
    if (auto* box = dynamic_cast<const BoxCollider*>(&c))
        return "size " + Describe(box->GetSize()) + " centre " + Describe(box->GetCenter());
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&c))
        return LogFormat("radius %g centre ", sphere->GetRadius()) + Describe(sphere->GetCenter());
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c))
        return LogFormat("radius %g height %g centre ", capsule->GetRadius(), capsule->GetHeight()) +
               Describe(capsule->GetCenter());
    if (auto* controller = dynamic_cast<const CharacterController*>(&c))
        return LogFormat("radius %g height %g centre ", controller->GetRadius(), controller->GetHeight()) +
               Describe(controller->GetCenter());
    if (auto* wheel = dynamic_cast<const WheelCollider*>(&c))
        return LogFormat("radius %g suspension %g centre ", wheel->GetRadius(), wheel->GetSuspensionDistance()) +
               Describe(wheel->GetCenter());
    if (auto* probe = dynamic_cast<const RaycastCollider*>(&c))
        return LogFormat("length %g centre ", probe->GetLength()) + Describe(probe->GetCenter());
    if (auto* box2D = dynamic_cast<const BoxCollider2D*>(&c))
        return "size " + Describe(box2D->GetSize()) + " centre " + Describe(box2D->GetCenter());
    if (auto* circle = dynamic_cast<const CircleCollider2D*>(&c))
        return LogFormat("radius %g centre ", circle->GetRadius()) + Describe(circle->GetCenter());
    if (auto* edge = dynamic_cast<const EdgeCollider2D*>(&c))
    {
        // An edge from (0, 0) to (1, 0) gives "points (0, 0) (1, 0)"; one without points gives the
        // bare word.
        std::string points = "points";
        for (const Vector2f& point : edge->GetPoints())
            points += " " + Describe(point);
        return points;
    }
    return "unknown";
}

MonoString* ColliderShape(ScriptingObjectPtr gameObjectWrapper)
{
    // The cast yields null when the wrapper stands for some other kind of object, such as a
    // component, and the answer is then "none".
    auto* gameObject = dynamic_cast<GameObject*>(ScriptingObjectGetCachedPtr(gameObjectWrapper));
    Component* collider = gameObject == nullptr ? nullptr : gameObject->QueryComponentDerivedFrom(kColliderClassID);
    // The 2D search runs just when the 3D one found nothing, so on an object that has both kinds
    // the 3D collider is described.
    if (collider == nullptr && gameObject != nullptr)
        collider = gameObject->QueryComponentDerivedFrom(kCollider2DClassID);
    return CreateScriptingStringFromStdString(collider != nullptr ? DescribeCollider(*collider) : "none");
}

// --- A web server on 127.0.0.1 that hands back what was last stored.

struct StoreServer : engine_test::LoopbackServer
{
    // Guards stored: the HTTP library runs its handlers on its own threads, so a post and a get
    // may overlap.
    std::mutex mutex;
    // Body of the latest post, empty until the first. Each post replaces it whole.
    std::string stored;
};
// Created by the first WebStart and kept until main resets it after the test run, so the tests
// share one server.
std::unique_ptr<StoreServer> s_Web;

std::int32_t WebStart()
{
    // Later calls return the running server's port. What an earlier test stored is still there, so
    // a test should post its own data before it reads.
    if (s_Web != nullptr)
        return s_Web->port;
    s_Web = std::make_unique<StoreServer>();
    // The handlers capture this reference. It stays valid because the server lives on the heap and
    // s_Web is not replaced while set.
    StoreServer& web = *s_Web;
    web.server.Post("/store",
                    [&web](const httplib::Request& request, httplib::Response& response)
                    {
                        std::lock_guard<std::mutex> lock(web.mutex);
                        web.stored = request.body;
                        response.set_content("stored", "text/plain");
                    });
    web.server.Get("/stored",
                   [&web](const httplib::Request&, httplib::Response& response)
                   {
                       std::lock_guard<std::mutex> lock(web.mutex);
                       response.set_content(web.stored, "application/octet-stream");
                   });
    // Started after both routes are in place, so the first request already finds them.
    return web.Start();
}

Shader* AddShader(ScriptMapper& mapper, const std::string& text)
{
    Shader* shader = ProduceObject<Shader>(kMemShader);
    // The source goes in before the mapper is told of the shader, because the shader is registered
    // under the name that GetName gives once the text has been taken in.
    shader->SetScriptText(text);
    mapper.AddShader(*shader, shader->GetName());
    return shader;
}

// Borrowed pointer to the manager held by the context, set by LoadContentShaders before scripts
// can run. FlareBrightnessAfterDrawing relies on that order; AddShaderSource returns null to the
// script if it is unset.
ScriptMapper* s_Mapper = nullptr;

// A test's own shader source, compiled and found by its name from then on.
MonoObject* AddShaderSource(MonoString* text)
{
    if (s_Mapper == nullptr || text == nullptr)
        return nullptr;
    return ScriptingWrapperFor(AddShader(*s_Mapper, ScriptingStringToStdString(text)));
}

// A built-in shader vector as a camera would set it (no camera renders in these tests).
void SetBuiltinVector(MonoString* name, float x, float y, float z, float w)
{
    // Filled in by the lookup and read just when that succeeds, so a null or unknown name leaves
    // the device's values as they were.
    int index;
    if (name != nullptr && LookupBuiltinVectorParam(ScriptingStringToStdString(name).c_str(), index))
        GetGfxDevice()->GetBuiltinParamValues().SetVector(index, x, y, z, w);
}

// --- Flares.

// The brightness of a flare in the camera's view, unblocked, after one
// drawing of the camera's flares with the global mode flag given: the fade
// steps by the frame time only while the world plays (this host has no time
// manager, so a playing world's step is nothing).
float FlareBrightnessAfterDrawing(std::int32_t modeFlag)
{
    // A function-local static runs its initializer once per process, so repeated calls register
    // the flare shader a single time. It waits for the first call because s_Mapper is set at run
    // time.
    static const bool shaderAdded = [] {
        AddShader(*s_Mapper, "Shader \"Hidden/Internal-Flare\" { SubShader { Pass { Color (1, 1, 1, 1) } } }");
        return true;
    }();
    (void)shaderAdded;
    // The null pointer ends the variable-length list of component names and must stay last.
    GameObject& object = CreateGameObject("Flare camera", "Transform", "Camera", nullptr);
    Camera* camera = object.QueryComponent<Camera>();
    FlareManager& flares = GetFlareManager();
    flares.AddCamera(camera->GetInstanceID());
    const int slot = flares.AddFlare();
    flares.UpdateFlare(slot, nullptr, Vector3f(0, 0, 10), false, 1.0f, ColorRGBAf{1, 1, 1, 1}, 3.0f, 1, 6);
    // The mode flag and the current camera are global to the engine. Both are saved here and put
    // back below, so that the tests which follow see the state they had before.
    const std::uint8_t savedFlag = GetGlobalModeFlag();
    Camera* savedCamera = GetRenderManager().GetCurrentCamera();
    SetGlobalModeFlag(static_cast<std::uint8_t>(modeFlag));
    GetRenderManager().SetCurrentCamera(camera);
    flares.RenderFlares();
    // Brightness is kept for a pair of camera and slot, so it has to be read before either is
    // removed.
    const float brightness = flares.GetBrightness(*camera, slot);
    // Restored before the game object is destroyed, or the render manager would go on pointing at
    // a camera that no longer exists.
    GetRenderManager().SetCurrentCamera(savedCamera);
    SetGlobalModeFlag(savedFlag);
    flares.RemoveFlare(slot);
    flares.RemoveCamera(camera->GetInstanceID());
    // Comes last because the lines above still ask the camera for its instance ID, and the camera
    // goes with its game object.
    DestroyObjectHighLevel(&object);
    return brightness;
}

// OpenGL ES 2.0 unless ORVEX_TEST_GLES asks for 3 (tests of 3D textures and ES 3.0 programs).
int ApiVersionAsked()
{
    // Just the exact text "3" selects version 3; an unset variable, "3.0" or "2" gives version 2.
    const char* asked = std::getenv("ORVEX_TEST_GLES");
    return asked != nullptr && std::string(asked) == "3" ? 3 : 2;
}

// Makes the managed name and the address from one token, so the script method must be called
// exactly like the function and sit in the class GraphicsProbe of the namespace OrvexEngine.Tests.
// The name carries no parameter types and the cast drops the native ones, so the managed
// declaration has to be kept in step with the C++ signature by hand.
#define ORVEX_PROBE(fn)                                                                                                \
    monotest::InternalCall                                                                                             \
    {                                                                                                                  \
        "OrvexEngine.Tests.GraphicsProbe::" #fn, reinterpret_cast<const void*>(&fn)                                    \
    }

// main registers what is listed here. A probe left out still compiles, but Mono cannot resolve the
// script's call to it at run time.
const monotest::InternalCall kProbes[] = {
    ORVEX_PROBE(LogStart),
    ORVEX_PROBE(UseRenderSettings),
    ORVEX_PROBE(LogStop),
    ORVEX_PROBE(LogEntryCount),
    ORVEX_PROBE(LogEntryMessage),
    ORVEX_PROBE(ConsoleText),
    ORVEX_PROBE(IsRegistered),
    ORVEX_PROBE(ReadPixel),
    ORVEX_PROBE(ActiveTarget),
    ORVEX_PROBE(PoolFreeCount),
    ORVEX_PROBE(DrawCalls),
    ORVEX_PROBE(ResetDrawCalls),
    ORVEX_PROBE(NativeWorldToScreen),
    ORVEX_PROBE(NativeScreenPointToRay),
    ORVEX_PROBE(MakeSprite),
    ORVEX_PROBE(RegisterLayer),
    ORVEX_PROBE(LiveWrapperRecords),
    ORVEX_PROBE(DownloadEstimate),
    ORVEX_PROBE(SetScreenReadAllowed),
    ORVEX_PROBE(Lightmaps),
    ORVEX_PROBE(RecordLayoutMismatches),
    ORVEX_PROBE(WebStart),
    ORVEX_PROBE(AddShaderSource),
    ORVEX_PROBE(SetBuiltinVector),
    ORVEX_PROBE(MaterialBufferHandle),
    ORVEX_PROBE(ComputeBufferDeviceID),
    ORVEX_PROBE(ColliderShape),
    ORVEX_PROBE(FlareBrightnessAfterDrawing),
};

// The sample content's shaders and a test's own, found by their names.
bool LoadContentShaders()
{
    auto* mapper = static_cast<ScriptMapper*>(CreateGameManagerFromCode(kScriptMapperClassID));
    // The context and s_Mapper get the same object, so shaders that a test adds later land where
    // the engine looks them up by name.
    SetManagerPtrInContext(kScriptMapperManager, mapper);
    s_Mapper = mapper;
    for (const char* file : {"Simple-Color.shader", "Internal-BlitCopy.shader"})
    {
        std::string text;
        // The folder comes from the build as a macro. One unreadable file makes the function
        // return false, and main then exits with 255 before a test has run.
        if (!ReadFileToString(text, std::string(ORVEX_CONTENT_SHADERS_DIR) + "/" + file))
        {
            std::fprintf(stderr, "cannot read the content shader %s\n", file);
            return false;
        }
        AddShader(*mapper, text);
    }
    // The two passes differ in colour so that a pixel read back tells which one drew it: red for
    // the first, green for the second.
    AddShader(*mapper,
              "Shader \"Test/TwoPass\" { SubShader { Pass { Color (1, 0, 0, 1) } Pass { Color (0, 1, 0, 1) } } }");
    // A present name that a former built-in name leads to.
    AddShader(*mapper, "Shader \"Specular\" { SubShader { Pass { Color (1, 1, 1, 1) } } }");
    // The shader of the engine's default material.
    AddShader(*mapper, "Shader \"Diffuse\" { Properties { _Color (\"Colour\", Color) = (1, 1, 1, 1) }\n"
                       "SubShader { Pass { Color [_Color] } } }");
    // A tint that covers whatever it is drawn over, as a blit's material must.
    AddShader(*mapper, R"(Shader "Test/Tint" { Properties { _Color ("Colour", Color) = (1, 1, 1, 1) }
SubShader { Pass { ZTest Always Cull Off ZWrite Off
  Program "vp" { SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
void main() { gl_FragColor = _Color; }
#endif
" } } } } Fallback Off })");
    return true;
}

// Built-in meshes of the primitives, generated (the cube's of three different
// sides, so a collider that fits it shows); the quad's is left out so that its
// primitive meets a missing resource.
const char* const kBuiltinMeshes = R"(
file "Library/orvex default resources"
object 10202 Mesh
  m_Name = "Cube"
  generated = "box 1 2 3"
object 10206 Mesh
  m_Name = "Cylinder"
  generated = "box 1 2 1"
object 10207 Mesh
  m_Name = "Sphere"
  generated = "box 1 1 1"
object 10208 Mesh
  m_Name = "Capsule"
  generated = "box 1 2 1"
object 10209 Mesh
  m_Name = "Plane"
  generated = "plane 10 10"
)";

// Turns the description above into resource files in the data folder, then starts the built-in
// resources. main passes the same Data folder that it gave the script host.
bool WriteBuiltinMeshes(const std::string& dataFolder)
{
    DataDescription description;
    std::string error;
    DataBuilder builder;
    // Parsing, building and writing share one error string. The chain stops at the first step that
    // fails, so the message printed is that step's.
    if (!ParseDataDescription(kBuiltinMeshes, description, error) || !builder.Build(description, error) ||
        !builder.WriteAll(dataFolder, error))
    {
        std::fprintf(stderr, "the built-in meshes were not written: %s\n", error.c_str());
        return false;
    }
    // Runs after the files have been written, so the built-in resources are set up when their data
    // is already on disk.
    InitializeBuiltinResources();
    return true;
}

} // namespace
} // namespace Orvex

using namespace Orvex;

int main(int argc, char** argv)
{
    // Checked before anything is started, so a call without a test assembly ends at once with
    // nothing to undo.
    if (!engine_test::HasTestAssemblyArgument(argc, argv))
        return 255;
    // Registers the classes of the modules before anything is created. The steps below make
    // managers by class ID, and the probes produce sprites and shaders, which need their classes
    // to be known. A test that uses a class from a further module needs that module's callback in
    // this list.
    StartObjectModel({&RegisterCoreClassCallbacks, &RegisterScriptingClassCallbacks,
                      &RegisterScriptComponentClassCallbacks, &RegisterTexturesClasses, &RegisterTextClasses,
                      &RegisterShadersClasses, &RegisterRenderClasses, &RegisterMeshClasses, &RegisterSpritesClasses,
                      &RegisterPlayerClassCallbacks, &RegisterPhysicsClassCallbacks, &RegisterPhysics2DClasses,
                      &RegisterParticlesClasses});
    // Lives until main returns, which keeps the working directory and the Data folder under it
    // available for the whole run.
    const engine_test::ScopedDataHome home;
    SetWorkingDirectory(home.Path());
    CreatePersistentManager();
    StartTexturesModule();
    StartShadersModule();
    StartRenderModule();
    StartMeshModule();
    StartSpritesModule();
    StartParticlesModule();
    // Colliders for the primitives, with the physics settings manager; 2D
    // colliders with theirs.
    engine_test::StartPhysicsManager();
    engine_test::StartPhysics2DSettings();

    // Held by main so that the device outlives the test run. It is declared after the data home
    // and is therefore destroyed before it.
    engine_test::HeadlessGfxDevice gfx;
    std::string error;
    if (!gfx.Start(ApiVersionAsked(), kScreenSize, kScreenSize, &error))
    {
        // The set-up installs the device: without it the suite fails, never skips.
        std::fprintf(stderr, "no OpenGL ES device here: %s\n", error.c_str());
        return 1;
    }
    GetRenderManager().SetWindowRect(Rectf{0, 0, float(kScreenSize), float(kScreenSize)});
    // Until this call PoolFreeCount answers -1.
    CreateTemporaryRenderTexturePool();
    InitializeBuiltinTextures();
    // Lightmap settings exist from the start, whereas render settings are left for a test to bring
    // in through UseRenderSettings.
    SetManagerPtrInContext(kLightmapSettingsManager, CreateGameManagerFromCode(kLightmapSettingsClassID));
    ResetTagsAndLayers();
    if (!LoadContentShaders())
        return 255;

    if (!engine_test::StartEngineScriptHost(home.Path() + "/Data", ORVEX_TEST_ENGINE_ASSEMBLY))
        return 255;
    if (!WriteBuiltinMeshes(home.Path() + "/Data"))
        return 255;
    // Mono finds internal calls by name when a script method first needs them, so the probes have
    // to be registered before the runner starts the tests.
    for (const monotest::InternalCall& probe : kProbes)
        mono_add_internal_call(probe.name, probe.function);
    InstallScriptingEngineHooks();
    InstallScriptComponentHooks();

    // No runtime shutdown: it waits for the runtime's threads; the process ends here.
    const int status = monotest::ExitStatusFor(monotest::RunNUnitInDomain(GetScriptingRootDomain(), argc, argv));
    // The run is over and its status is kept, so the server can go. Doing it here stops it while
    // main is still running instead of leaving it to the destruction of statics at exit. If no
    // test started a server, this does nothing.
    s_Web.reset();
    return status;
}
