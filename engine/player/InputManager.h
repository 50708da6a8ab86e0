#pragma once

// Key, mouse and joystick state, and the named virtual axes ("Horizontal",
// "Fire1" ...) that scripts query. Touches and controllers write the state
// before each frame; ProcessInput steps the axes early in the frame and
// NextFrame clears the per-frame edges at its end.

#include "engine/core/managers/GameManager.h"
#include "engine/player/KeyNames.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
class InputManager;

struct InputAxis
{
    enum Type : std::int32_t
    {
        kKeyOrMouseButton = 0,
        kMouseMovement = 1,
        kJoystickAxis = 2,
    };

    static const char* GetTypeString() { return "InputAxis"; }
    static constexpr bool kMayContainReferences = false;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Update(const InputManager& input, float deltaTime);

    std::string name;
    std::string descriptiveName;
    std::string descriptiveNegativeName;
    std::int32_t positiveButton = 0;
    std::int32_t negativeButton = 0;
    std::int32_t altPositiveButton = 0;
    std::int32_t altNegativeButton = 0;
    std::int32_t joyNum = 0; // 0: all joysticks combined
    std::int32_t type = kKeyOrMouseButton;
    float value = 0;
    float rawValue = 0;
    std::int32_t axis = 0;
    float gravity = 0;
    float dead = 0.001f;
    float sensitivity = 0.1f;
    bool snap = false;
    bool invert = false;
};

struct InputVector2
{
    float x = 0;
    float y = 0;
};

class InputManager : public GlobalGameManager
{
    ORVEX_OBJECT_CLASS(InputManager, GlobalGameManager, kInputManagerClassID)
public:
    using KeySet = std::bitset<kKeyCodeCount>;

    InputManager(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Builds the key-name table.
    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void CheckConsistency() override { ResetInputAxes(); }

    // The built-in axes, used when none are loaded.
    static std::vector<InputAxis> MakeDefaultAxes();

    // Once per frame after the time update: folds the joysticks into joystick 0, steps every axis.
    void ProcessInput();
    void ProcessInput(float deltaTime);
    // End of frame: clears the per-frame edges and deltas.
    void NextFrame();
    void ResetInputAxes();

    void SetKeyState(int code, bool down);
    // Codes 0..569; 0 is "none" and is never pressed. Script queries refuse other codes.
    static bool IsValidKeyCode(int code) { return code >= 0 && code < kKeyCodeCount; }
    // Held or went down this frame; false for an invalid code.
    bool GetKey(int code) const;
    bool GetKeyDown(int code) const;
    bool GetKeyUp(int code) const;
    // Buttons 0..6; any other index is not a mouse button and answers false.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    void SetJoystickPosition(int joystick, int axis, float value);
    float GetJoystickPosition(int joystick, int axis) const;

    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const;
    bool GetButtonDown(const std::string& name) const;

    InputVector2 GetMouseDelta() const { return m_MouseDelta; }
    void SetMouseDelta(InputVector2 delta) { m_MouseDelta = delta; }
    InputVector2 GetScrollDelta() const { return m_ScrollDelta; }
    void SetScrollDelta(InputVector2 delta) { m_ScrollDelta = delta; }
    InputVector2 GetMousePosition() const { return m_MousePosition; }
    void SetMousePosition(InputVector2 position) { m_MousePosition = position; }

    const std::string& GetInputString() const { return m_InputString; }
    const std::string& GetCompositionString() const { return m_CompositionString; }
    void SetCompositionCursorPos(InputVector2 position) { m_CompositionCursorPos = position; }
    void SetIMECompositionMode(int mode) { m_IMECompositionMode = mode; }
    bool GetTextFieldInput() const { return m_TextFieldInput; }
    void SetTextFieldInput(bool value) { m_TextFieldInput = value; }
    bool ShouldQuit() const { return m_ShouldQuit; }
    void QuitApplication() { m_ShouldQuit = true; }
    void CancelQuit() { m_ShouldQuit = false; }

    std::vector<InputAxis>& GetAxes() { return m_Axes; }

private:
    bool IsPressed(int code) const
    {
        return code > 0 && code < kKeyCodeCount && (m_KeyDown[code] || m_KeyDownThisFrame[code]);
    }
    friend struct InputAxis;

    std::vector<InputAxis> m_Axes;
    KeySet m_KeyDown;
    KeySet m_KeyDownThisFrame;
    KeySet m_KeyUpThisFrame;
    InputVector2 m_MouseDelta;
    InputVector2 m_ScrollDelta;
    InputVector2 m_MousePosition;
    float m_JoystickPositions[kMaxJoysticks][kMaxJoystickAxes] = {};
    std::string m_InputString;
    std::string m_CompositionString;
    InputVector2 m_CompositionCursorPos;
    std::int32_t m_IMECompositionMode = 0;
    bool m_TextFieldInput = false;
    bool m_ShouldQuit = false;
};

// The manager in its table slot; null while not loaded.
InputManager* GetInputManager();

} // namespace Orvex
