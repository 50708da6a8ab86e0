// Runs the UI scripting API's NUnit tests inside the engine's own script
// host: the object model with the UI classes, the UI module started (its
// internal calls and frame steps installed), the engine assembly loaded by
// MonoManager. Probes registered here build UI objects and run the canvas
// frame steps as the player loop does. The 3D and 2D physics, the
// immediate-mode GUI (its key event queue and copy buffer) and the animator
// are started too, for the collider raycasters, the text entry field and the
// controls' trigger transition, with the host's script calls for the
// on-screen keyboard.

#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/AnimatorModule.h"
#include "engine/animation/animator/tests/support/TestRider.h"
#include "engine/animation/controller/AnimatorController.h"
#include "engine/animation/controller/AnimatorControllerModule.h"
#include "engine/animation/legacy/LegacyAnimationModule.h"
#include "engine/base/Files.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/messages/InputEvent.h"
#include "engine/core/scene/GameObject.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gui/GUIModule.h"
#include "engine/gui/InputEventQueue.h"
#include "engine/mesh/MeshModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics2d/Physics2DModule.h"
#include "engine/player/PlayerClasses.h"
#include "engine/player/PlayerInternalCalls.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/player/ScreenManager.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderModule.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptEngineHooks.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/behaviour/ScriptComponentClasses.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingValueArrays.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/ScriptMapper.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpritesModule.h"
#include "engine/text/Font.h"
#include "engine/text/SystemFontFallback.h"
#include "engine/text/TextModule.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TexturesModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/tests/ScriptHostObjects.h"
#include "host/keyboard/KeyboardDelegate.h"
#include "platform/uikit/InputEvents.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/engine/TestGameObjects.h"
#include "tests/support/monotest/MonoTestHost.h"
#include "tests/support/physics/PhysicsManagers.h"
#include "tests/support/scripthost/EngineScriptHost.h"

#include <cstdio>
#include <string>
#include <vector>

namespace Orvex
{
// The host's table (input, keyboard): generated from its api/ folders.
std::span<const InternalCallEntry> GetHostInternalCalls();

namespace
{
MonoBoolean IsRegistered(MonoString* name)
{
    return IsInternalCallInTables(ScriptingStringToStdString(name).c_str()) ? 1 : 0;
}

ScriptingObjectPtr NewUIObject(MonoString* name, ScriptingObjectPtr parent)
{
    return ui_test::NewScriptUIObject(name, parent);
}

// The native rectangle and local position, as the managed side cannot fake them.
void NativeLayout(ScriptingObjectPtr rect, ScriptingArrayPtr outArray)
{
    const std::span<float> out = ScriptingArrayElements<float>(outArray);
    if (out.size() < 6)
        return;
    UI::RectTransform& native = ScriptingObjectToObjectOrRaise<UI::RectTransform>(rect);
    const Rectf r = native.GetRect();
    const Vector3f& p = native.GetLocalPosition();
    const float values[6] = {r.x, r.y, r.width, r.height, p.x, p.y};
    for (int i = 0; i < 6; ++i)
        out[i] = values[i];
}

// The screen and the cameras' window, as the player keeps them together.
void SetScreenSize(std::int32_t width, std::int32_t height)
{
    GetScreenManager().SetScreenSize(width, height);
    GetRenderManager().SetWindowRect(Rectf{0, 0, float(width), float(height)});
}

// A shader with the UI shader's stencil and colour-mask properties and a
// pass this host can use without a graphics device; once per run.
MonoBoolean LoadStencilTestShader()
{
    static bool loaded = false;
    if (loaded)
        return 1;
    ScriptMapper* mapper = GetScriptMapper();
    if (mapper == nullptr)
    {
        mapper = static_cast<ScriptMapper*>(CreateGameManagerFromCode(kScriptMapperClassID));
        SetManagerPtrInContext(kScriptMapperManager, mapper);
    }
    Shader* shader = ProduceObject<Shader>(kMemShader);
    shader->SetScriptText("Shader \"Test/UIStencil\" { Properties { _Color (\"Tint\", Color) = (1, 1, 1, 1)\n"
                          "_StencilComp (\"Stencil Comparison\", Float) = 8\n"
                          "_Stencil (\"Stencil ID\", Float) = 0\n"
                          "_ColorMask (\"Color Mask\", Float) = 15 }\n"
                          "SubShader { Pass { Color [_Color] } } }");
    mapper->AddShader(*shader, shader->GetName());
    loaded = true;
    return 1;
}

// A material's float property, which scripts cannot read back.
float MaterialFloat(ScriptingObjectPtr material, MonoString* name)
{
    const std::string property = ScriptingStringToStdString(name);
    return ScriptingObjectToObjectOrRaise<Material>(material).GetFloat(FastPropertyName(property.c_str()));
}

// A sprite over the texture: rect, border (left, bottom, right, top), pixels
// per unit, then the transparent padding trimmed off each side of the rect.
ScriptingObjectPtr NewSprite(ScriptingObjectPtr texture, ScriptingArrayPtr valuesArray)
{
    const std::span<float> v = ScriptingArrayElements<float>(valuesArray);
    if (v.size() < 13)
        return nullptr;
    Sprite* sprite = ProduceObject<Sprite>();
    sprite->Reset();
    sprite->SetRect(Rectf{v[0], v[1], v[2], v[3]});
    sprite->SetBorder(Vector4f(v[4], v[5], v[6], v[7]));
    sprite->SetPixelsToUnits(v[8]);
    SpriteRenderData& data = sprite->GetRenderDataForWriting();
    data.texture = ScriptingObjectToObject<Texture2D>(texture);
    data.textureRect = Rectf{v[0] + v[9], v[1] + v[10], v[2] - v[9] - v[11], v[3] - v[10] - v[12]};
    data.textureRectOffset = Vector2f(v[9], v[10]);
    return ScriptingWrapperFor(sprite);
}

// A dynamic font over a system font file (by file name); null when the file is not installed.
ScriptingObjectPtr NewDynamicFont(MonoString* fileName, std::int32_t size)
{
    GetGraphicsCaps().maxTextureSize = 8192;
    return ScriptingWrapperFor(ui_test::MakeSystemDynamicFont(ScriptingStringToStdString(fileName), size));
}

void SetScreenDpi(float dpi)
{
    GetScreenManager().SetDPI(dpi);
}

void Call(PlayerLoopHooks::Step step)
{
    if (step != nullptr)
        step();
}

// The canvas steps of one frame, in the player loop's order (drawing aside).
void RunCanvasFrame()
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    Call(hooks.canvasFrameStart);
    Call(hooks.canvasPlaceCameraCanvases);
    Call(hooks.canvasSendWillRender);
    Call(hooks.canvasBatchWorldCanvases);
    Call(hooks.canvasBatchCameraCanvases);
}

// A key press as the platform queues it for the immediate-mode GUI.
void QueueKeyDown(std::int32_t keyCode, std::int32_t character, std::int32_t modifiers)
{
    GUIInputEvent event;
    event.type = GUIInputEvent::kKeyPressed;
    event.keyCode = static_cast<std::uint16_t>(keyCode);
    event.character = static_cast<std::uint16_t>(character);
    event.modifiers = modifiers;
    GetInputEventQueue().Push(event);
}

void ClearKeyEvents()
{
    GetInputEventQueue().Clear();
}

// What the user does on the simulated on-screen keyboard: type text (kind 0), done (3), cancel (4).
void KeyboardInput(std::int32_t kind, MonoString* text)
{
    platform::uikit::TextInputEvent event;
    event.kind = static_cast<platform::uikit::TextInputEvent::Kind>(kind);
    event.text = ScriptingStringToStdString(text);
    KeyboardDelegate::Instance().HandleTextInput(event);
}

// The animator tests' small controller, whose parameters include the trigger "Jump".
void AttachTestController(ScriptingObjectPtr animator)
{
    static const animation_test::RiderController rider = animation_test::NewRiderController();
    ScriptingObjectToObjectOrRaise<Animator>(animator).SetController(rider.controller);
}

#define ORVEX_PROBE(fn)                                                                                                \
    monotest::InternalCall                                                                                             \
    {                                                                                                                  \
        "OrvexEngine.Tests.UIProbe::" #fn, reinterpret_cast<const void*>(&fn)                                          \
    }
const monotest::InternalCall kProbes[] = {
    ORVEX_PROBE(IsRegistered),
    ORVEX_PROBE(NewUIObject),
    ORVEX_PROBE(NativeLayout),
    ORVEX_PROBE(SetScreenSize),
    ORVEX_PROBE(SetScreenDpi),
    ORVEX_PROBE(LoadStencilTestShader),
    ORVEX_PROBE(MaterialFloat),
    ORVEX_PROBE(NewSprite),
    ORVEX_PROBE(NewDynamicFont),
    ORVEX_PROBE(RunCanvasFrame),
    ORVEX_PROBE(QueueKeyDown),
    ORVEX_PROBE(ClearKeyEvents),
    ORVEX_PROBE(AttachTestController),
    ORVEX_PROBE(KeyboardInput),
};
#undef ORVEX_PROBE

} // namespace
} // namespace Orvex

using namespace Orvex;

int main(int argc, char** argv)
{
    if (!engine_test::HasTestAssemblyArgument(argc, argv))
        return 255;
    StartObjectModel({&RegisterCoreClassCallbacks, &RegisterScriptingClassCallbacks,
                      &RegisterScriptComponentClassCallbacks, &RegisterTexturesClasses, &RegisterTextClasses,
                      &RegisterShadersClasses, &RegisterSpritesClasses, &RegisterRenderClasses, &RegisterMeshClasses, &RegisterUIClasses,
                      &RegisterPlayerClassCallbacks, &RegisterPhysics2DClasses, &RegisterPhysicsClassCallbacks,
                      &RegisterGUIClasses, &RegisterLegacyAnimationClasses, &RegisterAnimatorControllerClasses,
                      &RegisterAnimatorClasses});
    const engine_test::ScopedDataHome home;
    SetWorkingDirectory(home.Path());
    CreatePersistentManager();
    StartTexturesModule();
    StartSpritesModule();
    StartTextModule();
    StartShadersModule();
    StartRenderModule();
    StartMeshModule();
    StartUIModule();
    StartGUIModule();
    InstallPlayerInternalCalls();
    AddInternalCallTable(GetHostInternalCalls());
    StartAnimatorModule();
    engine_test::StartPhysics2DSettings();
    engine_test::StartPhysicsManager();

    return engine_test::RunHostedTests(home.Path() + "/Data", ORVEX_TEST_ENGINE_ASSEMBLY, kProbes, argc, argv);
}
