// Internal calls of OrvexEngine.GUI, GUIUtility, GUIClip, GUILayoutUtility
// and GUISettings: fields of the one GUI state, the natively handled
// controls, windows and the clip stack.

#include "engine/gui/GUIControls.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIResources.h"
#include "engine/gui/GUIState.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/GUIWindows.h"
#include "engine/gui/bindings/ScriptGUIObjects.h"
#include "engine/player/InputManager.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"
#include "engine/shaders/assets/Material.h"

#include <mono/metadata/object.h>

#include <optional>

namespace Orvex
{
namespace
{
// Asks for creation before each access, so a script call made before any GUI pass still finds a
// state. The event calls take a pointer instead and cope with null.
GUIState& State()
{
    CreateGUIState();
    return GetGUIState();
}

// The four converters copy member by member, so the script structs and the engine's maths types
// need not share a memory layout.
ScriptingColor ToScripting(const ColorRGBAf& c)
{
    return {c.r, c.g, c.b, c.a};
}

ColorRGBAf FromScripting(const ScriptingColor& c)
{
    return {c.r, c.g, c.b, c.a};
}

Rectf FromScripting(const ScriptingRect& r)
{
    return {r.x, r.y, r.width, r.height};
}

ScriptingRect ToScripting(const Rectf& r)
{
    return {r.x, r.y, r.width, r.height};
}

// Keeps unset and empty apart: an unset text becomes a null string, while a set but empty one
// still goes through the conversion.
ScriptingStringPtr OptionalString(const std::optional<std::u16string>& text)
{
    return text ? UTF16ToScriptString(*text) : nullptr;
}

// Backs systemCopyBuffer. Only the getter and setter below touch it, so copied text stays inside
// the process and does not reach the platform's clipboard.
std::u16string s_CopyBuffer;

// The 1 asks for a pinned strong handle: the collector neither frees nor moves the object until
// the handle is released. A null object gives 0, which is also what the window records start with.
std::uint32_t Hold(ScriptingObjectPtr object)
{
    return object != nullptr ? mono_gchandle_new(object, 1) : 0;
}

// Shared by the ordinary and the modal window call. The title is converted before any handle is
// taken, because a null content is reported there and handles taken earlier would have no owner
// yet.
Rectf Window(std::int32_t id, const ScriptingRect* rect, ScriptingObjectPtr function, ScriptingObjectPtr title,
             ScriptingObjectPtr style, ScriptingObjectPtr skin, bool forceRect, bool modal)
{
    const NativeGUIContent content = ScriptContentToNative(title);
    GUIWindowCall call;
    call.function = Hold(function);
    call.skin = Hold(skin);
    call.styleHandle = Hold(style);
    // The pointer is looked up from the same object that styleHandle holds, so the script style
    // stays alive while the window record uses its native style.
    call.style = style != nullptr ? &ScriptStyleOf(style) : nullptr;
    call.forceRect = forceRect;
    call.modal = modal;
    // The handles go over with the call, so nothing is released here.
    return DoGUIWindow(State(), id, FromScripting(*rect), content, call);
}
} // namespace

// ---- GUI

#define ORVEX_GUI_COLOR(name)                                                                                          \
    ORVEX_INTERNAL_CALL void OrvexEngine_GUI_INTERNAL_get_##name(ScriptingColor* out)                                  \
    {                                                                                                                  \
        *out = ToScripting(State().name);                                                                              \
    }                                                                                                                  \
    ORVEX_INTERNAL_CALL void OrvexEngine_GUI_INTERNAL_set_##name(const ScriptingColor* value)                          \
    {                                                                                                                  \
        State().name = FromScripting(*value);                                                                          \
    }

// Colours are stored unclamped. A window call records the ones in force at that moment, so the
// order of colour changes and window calls in a script matters.
ORVEX_GUI_COLOR(color)
ORVEX_GUI_COLOR(backgroundColor)
ORVEX_GUI_COLOR(contentColor)
#undef ORVEX_GUI_COLOR

#define ORVEX_STATE_FLAG(Class, name, field)                                                                           \
    ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_##Class##_get_##name()                                                 \
    {                                                                                                                  \
        return State().field != 0 ? 1 : 0;                                                                             \
    }                                                                                                                  \
    ORVEX_INTERNAL_CALL void OrvexEngine_##Class##_set_##name(MonoBoolean value)                                       \
    {                                                                                                                  \
        State().field = value != 0 ? 1 : 0;                                                                            \
    }

ORVEX_STATE_FLAG(GUI, changed, changed)
ORVEX_STATE_FLAG(GUI, enabled, enabled)
ORVEX_STATE_FLAG(GUIUtility, mouseUsed, mouseUsed)
#undef ORVEX_STATE_FLAG

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_GUI_get_depth()
{
    return State().depth;
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUI_set_depth(std::int32_t value)
{
    State().depth = value;
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_GUI_Internal_GetTooltip()
{
    // The mouse tooltip wins whenever it is set, even to an empty text; the keyboard one is used
    // only while the mouse one is unset.
    const GUIState& s = State();
    return OptionalString(s.mouseTooltip ? s.mouseTooltip : s.keyboardTooltip);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUI_Internal_SetTooltip(ScriptingStringPtr value)
{
    // One conversion feeds both tooltips, so the choice made in Internal_GetTooltip makes no
    // difference until one of them is changed on its own.
    const std::u16string text = ScriptStringToUTF16(value);
    State().SetMouseTooltip(text);
    State().SetKeyboardTooltip(text);
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_GUI_Internal_GetMouseTooltip()
{
    // Reads the mouse tooltip alone, without falling back to the keyboard one; unset gives null.
    return OptionalString(State().mouseTooltip);
}

namespace
{
// Labels, buttons and toggles read their content only to draw it: other passes skip the conversion (a null
// content is still reported in every pass).
const NativeGUIContent& DrawnContent(const GUIState& state, ScriptingObjectPtr content)
{
    // The result is a reference, so skipped passes share this one static empty content instead of
    // building one per call.
    static const NativeGUIContent unread{};
    if (content != nullptr && state.Event().type != GUIInputEvent::kRepaintPass)
        return unread;
    return ScriptContentToNative(content);
}
} // namespace

ORVEX_INTERNAL_CALL void OrvexEngine_GUI_INTERNAL_CALL_DoLabel(const ScriptingRect* rect, ScriptingObjectPtr content,
                                                               void* style)
{
    const GUIStyle& s = ScriptStyleAt(style);
    GUIState& state = State();
    DoGUILabel(state, FromScripting(*rect), DrawnContent(state, content), s);
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_GUI_INTERNAL_CALL_DoButton(const ScriptingRect* rect,
                                                                       ScriptingObjectPtr content, void* style)
{
    const GUIStyle& s = ScriptStyleAt(style);
    GUIState& state = State();
    // Outside a repaint the button is handed the empty content, so its answer to a mouse or key
    // event cannot depend on the text or image.
    return DoGUIButton(state, FromScripting(*rect), DrawnContent(state, content), s) ? 1 : 0;
}

// Works with a control ID the script has already taken, where DoToggleWithNewID takes its own.
ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_GUI_INTERNAL_CALL_DoToggle(const ScriptingRect* rect, std::int32_t id,
                                                                       MonoBoolean value, ScriptingObjectPtr content,
                                                                       void* style)
{
    const GUIStyle& s = ScriptStyleAt(style);
    GUIState& state = State();
    return DoGUIToggle(state, FromScripting(*rect), value != 0, DrawnContent(state, content), s, id) ? 1 : 0;
}

// A toggle with its passive control ID taken first, in one crossing: laid-out toggles run it in every pass.
ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_GUI_INTERNAL_CALL_DoToggleWithNewID(const ScriptingRect* rect,
                                                                                std::int32_t hint, MonoBoolean value,
                                                                                ScriptingObjectPtr content, void* style)
{
    GUIState& state = State();
    const Rectf r = FromScripting(*rect);
    // The ID is taken in every pass, even when the content is not read, because IDs depend on call
    // order: a pass that skipped this one would shift the IDs of the controls after it.
    const int id = state.GetControlID(hint, kFocusPassive, r);
    const GUIStyle& s = ScriptStyleAt(style);
    return DoGUIToggle(state, r, value != 0, DrawnContent(state, content), s, id) ? 1 : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUI_InitializeGUIClipTexture()
{
    InitializeGUIClipTexture();
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GUI_get_blendMaterial()
{
    return ScriptingWrapperFor(GetGUIBlendMaterial());
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GUI_get_blitMaterial()
{
    return ScriptingWrapperFor(GetGUIBlitMaterial());
}

// Control names cross as narrow strings, unlike the tooltips and the copy buffer, which stay
// UTF-16. FocusControl converts the same way, so a name set here can be matched there.
ORVEX_INTERNAL_CALL void OrvexEngine_GUI_SetNextControlName(ScriptingStringPtr name)
{
    State().SetNextControlName(ScriptingStringToStdString(name));
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_GUI_GetNameOfFocusedControl()
{
    return CreateScriptingStringFromStdString(State().GetNameOfFocusedControl());
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUI_FocusControl(ScriptingStringPtr name)
{
    State().FocusControl(ScriptingStringToStdString(name));
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_GUI_get_usePageScrollbars()
{
    // A fixed answer with no state behind it.
    return 1;
}

// Has no effect; the managed declaration still needs a native function to bind to.
ORVEX_INTERNAL_CALL void OrvexEngine_GUI_InternalRepaintEditorWindow()
{
}

ORVEX_INTERNAL_CALL ScriptingRect OrvexEngine_GUI_INTERNAL_CALL_DoWindow(std::int32_t id, const ScriptingRect* rect,
                                                                         ScriptingObjectPtr function,
                                                                         ScriptingObjectPtr title,
                                                                         ScriptingObjectPtr style,
                                                                         ScriptingObjectPtr skin, MonoBoolean forceRect)
{
    // The final false marks an ordinary window, which joins the ordered array; forceRect is the
    // script's choice.
    return ToScripting(Window(id, rect, function, title, style, skin, forceRect != 0, false));
}

ORVEX_INTERNAL_CALL ScriptingRect OrvexEngine_GUI_INTERNAL_CALL_DoModalWindow(
    std::int32_t id, const ScriptingRect* rect, ScriptingObjectPtr function, ScriptingObjectPtr content,
    ScriptingObjectPtr style, ScriptingObjectPtr skin)
{
    // The script has no say over forceRect here: the first true is forceRect, the second marks the
    // window as modal.
    return ToScripting(Window(id, rect, function, content, style, skin, true, true));
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUI_INTERNAL_CALL_DragWindow(const ScriptingRect* rect)
{
    // No window ID is passed, so the window to move is settled by the GUI state and not by the
    // script.
    DragGUIWindow(State(), FromScripting(*rect));
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUI_BringWindowToFront(std::int32_t id)
{
    BringGUIWindowToFront(State(), id);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUI_BringWindowToBack(std::int32_t id)
{
    BringGUIWindowToBack(State(), id);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUI_FocusWindow(std::int32_t id)
{
    FocusGUIWindow(State(), id);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUI_UnfocusWindow()
{
    // -1 is the value focusedID starts with, so focusing it leaves no window focused.
    FocusGUIWindow(State(), -1);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUI_Internal_BeginWindows()
{
    // The arguments are clipSetup false and ignoreModal true. Internal_EndWindows also ignores the
    // modal window, and the two must agree, or the halves of one window pass would work on
    // different sets of windows.
    BeginGUIWindows(State(), false, true);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUI_Internal_EndWindows()
{
    EndGUIWindows(State(), true);
}

// ---- GUILayoutUtility

ORVEX_INTERNAL_CALL ScriptingRect OrvexEngine_GUILayoutUtility_Internal_GetWindowRect(std::int32_t id)
{
    return ToScripting(GetGUIWindowRect(State(), id));
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUILayoutUtility_INTERNAL_CALL_Internal_MoveWindow(std::int32_t id,
                                                                                        const ScriptingRect* rect)
{
    MoveGUIWindow(State(), id, FromScripting(*rect));
}

// ---- GUIUtility

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_GUIUtility_GetControlID(std::int32_t hint, std::int32_t focus)
{
    // The form without a rect; Internal_GetNextControlID2 hands the control's rect over as well.
    // Either way, a script has to take its IDs in the same order in each pass for them to match
    // up.
    return State().GetControlID(hint, focus);
}

ORVEX_INTERNAL_CALL std::int32_t
OrvexEngine_GUIUtility_INTERNAL_CALL_Internal_GetNextControlID2(std::int32_t hint, std::int32_t focus,
                                                                const ScriptingRect* rect)
{
    return State().GetControlID(hint, focus, FromScripting(*rect));
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_GUIUtility_GetPermanentControlID()
{
    // The caller gets the present value and the counter moves on: at 7 this returns 7 and leaves 8
    // for the next caller. The counter belongs to the hot state, apart from the IDs that the GUI
    // state's GetControlID hands out.
    return GetGUIHotState().nextControlID++;
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_GUIUtility_Internal_GetHotControl()
{
    // The hot control is kept in the hot state and not in the GUI state, so this does not go
    // through State(), while keyboardControl below does.
    return GetGUIHotState().hotControl;
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIUtility_Internal_SetHotControl(std::int32_t value)
{
    // Stored as given; by the GUI's convention 0 means that no control is hot.
    GetGUIHotState().hotControl = value;
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIUtility_UpdateUndoName()
{
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_GUIUtility_get_keyboardControl()
{
    return State().keyboardControl;
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIUtility_set_keyboardControl(std::int32_t value)
{
    // Sets the ID directly, without the lookup by name that FocusControl starts from.
    State().keyboardControl = value;
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIUtility_SetDidGUIWindowsEatLastEvent(MonoBoolean value)
{
    // The flag lives in the manager, so without one the call is dropped.
    if (GUIManager* manager = GetGUIManager())
        manager->SetDidGUIWindowsEatLastEvent(value != 0);
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_GUIUtility_get_systemCopyBuffer()
{
    // Before the first set the buffer is empty, not missing, so there is no null case to handle.
    return UTF16ToScriptString(s_CopyBuffer);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIUtility_set_systemCopyBuffer(ScriptingStringPtr value)
{
    s_CopyBuffer = ScriptStringToUTF16(value);
}

// The argument is ignored: whichever skin is asked for, built-in skin 0 comes back.
// Internal_GetBuiltinSkin passes its index on.
ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GUIUtility_Internal_GetDefaultSkin(std::int32_t)
{
    return ScriptingWrapperFor(GetGUIBuiltinSkin(0));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GUIUtility_Internal_GetBuiltinSkin(std::int32_t index)
{
    return ScriptingWrapperFor(GetGUIBuiltinSkin(index));
}

// Changes no native state, so anything needed to leave a GUI function early has to happen in
// managed code.
ORVEX_INTERNAL_CALL void OrvexEngine_GUIUtility_Internal_ExitGUI()
{
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_GUIUtility_Internal_GetGUIDepth()
{
    // Not to be confused with GUI.depth: onGUIDepth and depth are separate fields of the state,
    // and scripts can only read this one.
    return State().onGUIDepth;
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_GUIUtility_get_hasModalWindow()
{
    return HasGUIModalWindow(State()) ? 1 : 0;
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_GUIUtility_get_textFieldInput()
{
    // A missing input manager reads as no text input, and the setter below likewise does nothing
    // without one.
    const InputManager* input = GetInputManager();
    return input != nullptr && input->GetTextFieldInput() ? 1 : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIUtility_set_textFieldInput(MonoBoolean value)
{
    if (InputManager* input = GetInputManager())
        input->SetTextFieldInput(value != 0);
}

// ---- GUIClip

ORVEX_INTERNAL_CALL void OrvexEngine_GUIClip_INTERNAL_CALL_Push(const ScriptingRect* rect,
                                                                const ScriptingVector2* scroll,
                                                                const ScriptingVector2* render, MonoBoolean reset)
{
    // The clip stack works with the current event as well as its own entries, so the state's event
    // pointer must already be the event being processed. Each Push needs its own Pop, or later
    // controls stay in the wrong clip.
    GUIState& s = State();
    s.clip.Push(s.Event(), FromScripting(*rect), {scroll->x, scroll->y}, {render->x, render->y}, reset != 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIClip_Pop()
{
    GUIState& s = State();
    s.clip.Pop(s.Event());
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIClip_INTERNAL_CALL_Unclip_Vector2(ScriptingVector2* point)
{
    // The point is both input and result, so the converted value is held in a local until both
    // coordinates have been read.
    const Vector2f p = State().clip.Unclip({point->x, point->y});
    *point = {p.x, p.y};
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIClip_INTERNAL_CALL_Clip_Vector2(ScriptingVector2* point)
{
    // The opposite direction to Unclip, also converted in place.
    const Vector2f p = State().clip.Clip({point->x, point->y});
    *point = {p.x, p.y};
}

ORVEX_INTERNAL_CALL ScriptingMatrix4x4 OrvexEngine_GUIClip_GetMatrix()
{
    // Copied by linear index, in the same order as SetMatrix, so a matrix that is read and set
    // back keeps each element in its place.
    ScriptingMatrix4x4 out;
    const Matrix4x4f& m = State().clip.GetMatrix();
    for (int i = 0; i < 16; ++i)
        out.m[i] = m[i];
    return out;
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIClip_INTERNAL_CALL_SetMatrix(const ScriptingMatrix4x4* value)
{
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i)
        m[i] = value->m[i];
    GUIState& s = State();
    // The matrix belongs to the clip stack, which takes the current event along with it, so it
    // cannot be set as a plain state field the way the colours are.
    s.clip.SetMatrix(s.Event(), m);
}

// ---- GUISettings

ORVEX_INTERNAL_CALL float OrvexEngine_GUISettings_Internal_GetCursorFlashSpeed()
{
    // A constant that needs no GUI state, so reading it does not create one.
    return 2.0f;
}

} // namespace Orvex
