// Internal calls of OrvexEngine.Input: keys, buttons and axes from the input
// manager, touches from the host's touch table. Without an input manager
// every query answers false or 0.

#include "engine/player/InputManager.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"
#include "host/input/TouchInput.h"

#include <cstdint>

namespace Orvex
{
namespace
{
void CheckKeyCode(std::int32_t key)
{
    if (!InputManager::IsValidKeyCode(key))
        RaiseOrvexException("Invalid KeyCode enum.");
}

// Mouse button b is key code 323 + b; a button whose code lies outside the key codes is refused as they are.
std::int32_t MouseButtonKeyCode(std::int32_t button)
{
    if (button < 0 || button >= kKeyCodeCount - kMouseButton0Key)
        RaiseOrvexException("Invalid mouse button index.");
    return kMouseButton0Key + button;
}

template <class Query>
MonoBoolean AskInput(Query query)
{
    const InputManager* input = GetInputManager();
    return input != nullptr && query(*input);
}
} // namespace

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Input_GetKeyInt(std::int32_t key)
{
    CheckKeyCode(key);
    return AskInput([key](const InputManager& input) { return input.GetKey(key); });
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Input_GetKeyUpInt(std::int32_t key)
{
    CheckKeyCode(key);
    return key != 0 && AskInput([key](const InputManager& input) { return input.GetKeyUp(key); });
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Input_GetKeyDownInt(std::int32_t key)
{
    CheckKeyCode(key);
    return key != 0 && AskInput([key](const InputManager& input) { return input.GetKeyDown(key); });
}

ORVEX_INTERNAL_CALL float OrvexEngine_Input_GetAxis(ScriptingStringPtr name)
{
    const InputManager* input = GetInputManager();
    return input != nullptr ? input->GetAxis(ScriptingStringToStdString(name)) : 0.0f;
}

ORVEX_INTERNAL_CALL float OrvexEngine_Input_GetAxisRaw(ScriptingStringPtr name)
{
    const InputManager* input = GetInputManager();
    return input != nullptr ? input->GetAxisRaw(ScriptingStringToStdString(name)) : 0.0f;
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Input_GetButtonDown(ScriptingStringPtr name)
{
    const std::string axis = ScriptingStringToStdString(name);
    return AskInput([&axis](const InputManager& input) { return input.GetButtonDown(axis); });
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Input_GetMouseButton(std::int32_t button)
{
    const std::int32_t key = MouseButtonKeyCode(button);
    return AskInput([key](const InputManager& input) { return input.GetKey(key); });
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Input_GetMouseButtonDown(std::int32_t button)
{
    const std::int32_t key = MouseButtonKeyCode(button);
    return AskInput([key](const InputManager& input) { return input.GetKeyDown(key); });
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Input_GetMouseButtonUp(std::int32_t button)
{
    const std::int32_t key = MouseButtonKeyCode(button);
    return AskInput([key](const InputManager& input) { return input.GetKeyUp(key); });
}

ORVEX_INTERNAL_CALL ScriptingVector3 OrvexEngine_Input_get_mousePosition()
{
    const InputManager* input = GetInputManager();
    const InputVector2 position = input != nullptr ? input->GetMousePosition() : InputVector2{};
    return ScriptingVector3{position.x, position.y, 0.0f};
}

ORVEX_INTERNAL_CALL ScriptingVector3 OrvexEngine_Input_get_mouseScrollDelta()
{
    const InputManager* input = GetInputManager();
    const InputVector2 delta = input != nullptr ? input->GetScrollDelta() : InputVector2{};
    return ScriptingVector3{delta.x, delta.y, 0.0f};
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_Input_get_inputString()
{
    const InputManager* input = GetInputManager();
    return CreateScriptingStringFromStdString(input != nullptr ? input->GetInputString() : std::string());
}

ORVEX_INTERNAL_CALL ScriptTouch OrvexEngine_Input_GetTouch(std::int32_t index)
{
    if (index < 0 || index >= GetTouchCount())
        RaiseOrvexException("Index out of bounds.");
    ScriptTouch touch{};
    if (!GetTouchAtIndex(index, touch))
        RaiseOrvexException("Internal error.");
    return touch;
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Input_get_touchCount()
{
    return GetTouchCount();
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Input_get_multiTouchEnabled()
{
    return IsMultiTouchEnabled();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Input_set_imeCompositionMode(std::int32_t mode)
{
    if (InputManager* input = GetInputManager())
        input->SetIMECompositionMode(mode);
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_Input_get_compositionString()
{
    const InputManager* input = GetInputManager();
    return CreateScriptingStringFromStdString(input != nullptr ? input->GetCompositionString() : std::string());
}

ORVEX_INTERNAL_CALL void OrvexEngine_Input_INTERNAL_set_compositionCursorPos(const ScriptingVector2* position)
{
    if (InputManager* input = GetInputManager())
        input->SetCompositionCursorPos(InputVector2{position->x, position->y});
}

} // namespace Orvex
