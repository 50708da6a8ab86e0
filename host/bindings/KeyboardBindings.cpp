// Internal calls of OrvexEngine.TouchScreenKeyboard and iPhoneKeyboard. The
// managed keyboard's field holds its ScreenKeyboard (how to show it); the
// text and states are the one system keyboard's, shared by all of them.
// Calls on a destroyed keyboard answer empty or false and change nothing.

#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/bindings/NativeHandleField.h"
#include "host/keyboard/KeyboardDelegate.h"
#include "host/keyboard/ScreenKeyboard.h"

#include <cstdint>

namespace Orvex
{
namespace
{
// OrvexEngine.TouchScreenKeyboard_InternalConstructorHelperArguments
struct KeyboardArguments
{
    std::uint32_t keyboardType;
    std::uint32_t autocorrection;
    std::uint32_t multiline;
    std::uint32_t secure;
    std::uint32_t alert;
};

ScreenKeyboard* Keyboard(ScriptingObjectPtr self)
{
    return NativeHandleField<ScreenKeyboard>(self);
}

void DestroyKeyboard(ScriptingObjectPtr self)
{
    ScreenKeyboard*& keyboard = NativeHandleField<ScreenKeyboard>(self);
    delete keyboard;
    keyboard = nullptr;
}
} // namespace

ORVEX_INTERNAL_CALL void OrvexEngine_TouchScreenKeyboard_TouchScreenKeyboard_InternalConstructorHelper(
    ScriptingObjectPtr self, const KeyboardArguments* arguments, ScriptingStringPtr text,
    ScriptingStringPtr placeholder)
{
    ScreenKeyboardOptions options;
    options.keyboardType = static_cast<int>(arguments->keyboardType);
    options.autocorrection = arguments->autocorrection != 0;
    options.multiline = arguments->multiline != 0;
    options.secure = arguments->secure != 0;
    options.alert = arguments->alert != 0;
    options.placeholder = ScriptingStringToStdString(placeholder);
    NativeHandleField<ScreenKeyboard>(self) = new ScreenKeyboard(ScriptingStringToStdString(text), options);
}

ORVEX_INTERNAL_CALL void OrvexEngine_TouchScreenKeyboard_Destroy(ScriptingObjectPtr self)
{
    DestroyKeyboard(self);
}

ORVEX_INTERNAL_CALL void OrvexEngine_iPhoneKeyboard_Destroy(ScriptingObjectPtr self)
{
    DestroyKeyboard(self);
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_TouchScreenKeyboard_get_text(ScriptingObjectPtr self)
{
    const ScreenKeyboard* keyboard = Keyboard(self);
    return CreateScriptingStringFromStdString(keyboard != nullptr ? keyboard->GetText() : std::string());
}

ORVEX_INTERNAL_CALL void OrvexEngine_TouchScreenKeyboard_set_text(ScriptingObjectPtr self, ScriptingStringPtr text)
{
    if (ScreenKeyboard* keyboard = Keyboard(self))
        keyboard->SetText(ScriptingStringToStdString(text));
}

ORVEX_INTERNAL_CALL void OrvexEngine_TouchScreenKeyboard_set_hideInput(MonoBoolean hidden)
{
    ScreenKeyboard::SetInputHidden(hidden != 0);
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_TouchScreenKeyboard_get_active(ScriptingObjectPtr self)
{
    const ScreenKeyboard* keyboard = Keyboard(self);
    return keyboard != nullptr && keyboard->IsActive();
}

ORVEX_INTERNAL_CALL void OrvexEngine_TouchScreenKeyboard_set_active(ScriptingObjectPtr self, MonoBoolean active)
{
    if (ScreenKeyboard* keyboard = Keyboard(self))
        keyboard->SetActive(active != 0);
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_TouchScreenKeyboard_get_done(ScriptingObjectPtr self)
{
    const ScreenKeyboard* keyboard = Keyboard(self);
    return keyboard != nullptr && keyboard->IsDone();
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_TouchScreenKeyboard_get_wasCanceled(ScriptingObjectPtr self)
{
    const ScreenKeyboard* keyboard = Keyboard(self);
    return keyboard != nullptr && keyboard->WasCanceled();
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_TouchScreenKeyboard_get_visible()
{
    return KeyboardIsActive();
}

} // namespace Orvex
