/*
 * Keeps key, mouse and joystick state and turns it into named axis values. Setters write the
 * state, ProcessInput folds the joysticks together and then steps the axes, queries read the
 * results, and NextFrame drops the edges and deltas; an axis step after NextFrame would miss that
 * frame's mouse motion. Axis values carry over between frames, because key axes ramp toward their
 * target. Several axes can share a name, and the value farthest from zero wins.
 */
#include "engine/player/InputManager.h"

#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/player/TimeManager.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{

// Buttons are stored by name and held by code.
template <class TransferFunction>
void TransferKey(TransferFunction& transfer, std::int32_t& code, const char* fieldName)
{
    std::string name;
    if constexpr (!TransferFunction::kIsReading)
        name = KeyCodeToName(code);
    transfer.Transfer(name, fieldName, kMetaSettingsField);
    if constexpr (TransferFunction::kIsReading)
        code = KeyNameToCode(name);
}

// Stops at zero instead of overshooting: 0.02 reduced by 0.05 gives 0, not -0.03.
void MoveTowardZero(float& value, float amount)
{
    if (value > 0)
        value = std::max(0.0f, value - amount);
    else if (value < 0)
        value = std::min(0.0f, value + amount);
}

} // namespace

template <class TransferFunction>
void InputAxis::Transfer(TransferFunction& transfer)
{
    // The order of these calls is the order in the data, which differs from the member order;
    // value and rawValue are run-time state and are not transferred.
    transfer.SetVersion(3);
    transfer.Transfer(name, "m_Name");
    transfer.Transfer(descriptiveName, "descriptiveName");
    transfer.Transfer(descriptiveNegativeName, "descriptiveNegativeName");
    TransferKey(transfer, negativeButton, "negativeButton");
    TransferKey(transfer, positiveButton, "positiveButton");
    TransferKey(transfer, altNegativeButton, "altNegativeButton");
    TransferKey(transfer, altPositiveButton, "altPositiveButton");
    transfer.Transfer(gravity, "gravity");
    transfer.Transfer(dead, "dead");
    transfer.Transfer(sensitivity, "sensitivity", kMetaSettingsField);
    transfer.Transfer(snap, "snap");
    transfer.Transfer(invert, "invert");
    transfer.Align();
    transfer.Transfer(type, "type", kMetaSettingsField);
    transfer.Transfer(axis, "axis");
    transfer.Transfer(joyNum, "joyNum");
}

void InputAxis::Update(const InputManager& input, float deltaTime)
{
    // Key axes continue from the old value, so a reported -0.4 must be 0.4 again before it is
    // stepped; mouse and joystick axes overwrite it.
    if (invert)
        value = -value; // undo last frame's inversion
    switch (type)
    {
    case kJoystickAxis:
    {
        // Values inside the dead zone give 0, and the rest is rescaled so that output starts at 0
        // at its edge. With sensitivity 1 and dead 0.19, a reading of 0.595 gives (0.595 - 0.19) /
        // 0.81 = 0.5.
        rawValue = input.GetJoystickPosition(joyNum, axis);
        const float v = rawValue * sensitivity;
        if (v > 1)
            value = 1;
        else if (v < -1)
            value = -1;
        else if (v > -dead && v < dead)
            value = 0;
        else if (v > 0)
            value = (v - dead) / (1 - dead);
        else
            value = -((-v - dead) / (1 - dead));
        break;
    }
    case kMouseMovement:
        // Axis 3 is horizontal scroll, and an index without a case of its own, such as the default
        // wheel's 2, reads vertical scroll.
        if (axis == 0)
            rawValue = input.m_MouseDelta.x;
        else if (axis == 1)
            rawValue = input.m_MouseDelta.y;
        else if (axis == 3)
            rawValue = input.m_ScrollDelta.x;
        else
            rawValue = input.m_ScrollDelta.y;
        value = rawValue * sensitivity;
        break;
    case kKeyOrMouseButton:
    {
        const bool positive = input.IsPressed(positiveButton) || input.IsPressed(altPositiveButton);
        const bool negative = input.IsPressed(negativeButton) || input.IsPressed(altNegativeButton);
        rawValue = 0;
        // Opposite keys cancel out: value stays where it was and only rawValue is 0.
        if (positive && negative)
            break;
        if (positive)
        {
            // Snapping spends this step on the jump to 0, so the climb begins with the next one;
            // rawValue is 1 at once.
            if (snap && value < 0)
                value = 0;
            else
            {
                // While value is still on the wrong side of zero, gravity helps: with sensitivity
                // and gravity 3 and a step of 0.02, -0.5 goes to -0.44 and then to -0.38.
                value += deltaTime * sensitivity;
                if (value < 0)
                    value += deltaTime * gravity;
            }
            // A sensitivity of 1000 gives 20 in one step of 0.02, cut to 1 here, so such an axis
            // acts as an on/off button.
            value = std::min(value, 1.0f);
            rawValue = 1;
        }
        else if (negative)
        {
            if (snap && value > 0)
                value = 0;
            else
            {
                value -= deltaTime * sensitivity;
                if (value > 0)
                    value -= deltaTime * gravity;
            }
            value = std::max(value, -1.0f);
            rawValue = -1;
        }
        else if (gravity != 0)
            MoveTowardZero(value, deltaTime * gravity);
        break;
    }
    default:
        break;
    }
    // The three known types set rawValue anew, so it has no undo step at the top.
    if (invert)
    {
        value = -value;
        rawValue = -rawValue;
    }
}

InputManager::InputManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    m_Axes = MakeDefaultAxes();
}

template <class TransferFunction>
void InputManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Axes, "m_Axes", kMetaSettingsField);
}

ORVEX_IMPLEMENT_CLASS(InputManager)

void InputManager::InitializeClass()
{
    // Must run before axes are built or transferred, since both look up key names.
    InitializeKeyNames();
}

void InputManager::CleanupClass()
{
    CleanupKeyNames();
}

std::vector<InputAxis> InputManager::MakeDefaultAxes()
{
    struct Row
    {
        const char* name;
        int type;
        const char* positive;
        const char* negative;
        const char* altPositive;
        const char* altNegative;
        int axis;
        float gravity, dead, sensitivity;
        bool snap, invert;
    };
    // Rows may repeat a name, so "Horizontal" works from keys and from a joystick; type 0 is keys,
    // 1 mouse and 2 joystick.
    static const Row kRows[] = {
        {"Horizontal", 0, "right", "left", "d", "a", 0, 3, 0.001f, 3, true, false},
        {"Vertical", 0, "up", "down", "w", "s", 0, 3, 0.001f, 3, true, false},
        {"Fire1", 0, "left ctrl", "", "mouse 0", "", 0, 1000, 0.001f, 1000, false, false},
        {"Fire2", 0, "left alt", "", "mouse 1", "", 0, 1000, 0.001f, 1000, false, false},
        {"Fire3", 0, "left cmd", "", "mouse 2", "", 0, 1000, 0.001f, 1000, false, false},
        {"Jump", 0, "space", "", "", "", 0, 1000, 0.001f, 1000, false, false},
        {"Mouse X", 1, "", "", "", "", 0, 0, 0, 0.1f, false, false},
        {"Mouse Y", 1, "", "", "", "", 1, 0, 0, 0.1f, false, false},
        {"Mouse ScrollWheel", 1, "", "", "", "", 2, 0, 0, 0.1f, false, false},
        {"Horizontal", 2, "", "", "", "", 0, 0, 0.19f, 1, false, false},
        {"Vertical", 2, "", "", "", "", 1, 0, 0.19f, 1, false, true},
        {"Fire1", 0, "joystick button 0", "", "", "", 0, 1000, 0.001f, 1000, false, false},
        {"Fire2", 0, "joystick button 1", "", "", "", 0, 1000, 0.001f, 1000, false, false},
        {"Fire3", 0, "joystick button 2", "", "", "", 0, 1000, 0.001f, 1000, false, false},
        {"Jump", 0, "joystick button 3", "", "", "", 0, 1000, 0.001f, 1000, false, false},
        {"Submit", 0, "return", "", "joystick button 0", "", 0, 1000, 0.001f, 1000, false, false},
        {"Submit", 0, "enter", "", "space", "", 0, 1000, 0.001f, 1000, false, false},
        {"Cancel", 0, "escape", "", "joystick button 1", "", 0, 1000, 0.001f, 1000, false, false},
    };
    std::vector<InputAxis> axes;
    for (const Row& row : kRows)
    {
        // Members without a column keep their defaults, so joyNum stays 0 and the joystick rows
        // read all joysticks combined.
        InputAxis axis;
        axis.name = row.name;
        axis.type = row.type;
        axis.positiveButton = KeyNameToCode(row.positive);
        axis.negativeButton = KeyNameToCode(row.negative);
        axis.altPositiveButton = KeyNameToCode(row.altPositive);
        axis.altNegativeButton = KeyNameToCode(row.altNegative);
        axis.axis = row.axis;
        axis.gravity = row.gravity;
        axis.dead = row.dead;
        axis.sensitivity = row.sensitivity;
        axis.snap = row.snap;
        axis.invert = row.invert;
        axes.push_back(axis);
    }
    return axes;
}

void InputManager::Reset()
{
    m_Axes = MakeDefaultAxes();
    m_CompositionString.clear();
}

void InputManager::ProcessInput()
{
    // A step of 0 keeps key axes from ramping; mouse and joystick axes do not use it.
    const TimeManager* time = GetTimeManager();
    ProcessInput(time != nullptr ? time->GetDeltaTime() : 0.0f);
}

void InputManager::ProcessInput(float deltaTime)
{
    // Joystick 0 carries, per axis, the largest-magnitude value of all joysticks.
    float* combined = m_JoystickPositions[0];
    // Slot 0 still holds the last result and must be cleared, or an old peak would stay. Readings
    // of 0.5 and -0.8 give -0.8; a value set on joystick 0 itself is lost here.
    std::fill(combined, combined + kMaxJoystickAxes, 0.0f);
    for (int joystick = 1; joystick < kMaxJoysticks; ++joystick)
        for (int axis = 0; axis < kMaxJoystickAxes; ++axis)
            if (std::fabs(m_JoystickPositions[joystick][axis]) > std::fabs(combined[axis]))
                combined[axis] = m_JoystickPositions[joystick][axis];
    for (InputAxis& axis : m_Axes)
        axis.Update(*this, deltaTime);
}

void InputManager::NextFrame()
{
    m_KeyDownThisFrame.reset();
    m_KeyUpThisFrame.reset();
    m_MouseDelta = {};
    m_ScrollDelta = {};
    m_InputString.clear();
}

void InputManager::ResetInputAxes()
{
    for (InputAxis& axis : m_Axes)
        axis.value = axis.rawValue = 0;
    // Held keys are forgotten too, so the next down report for one counts as a new press.
    m_KeyDown.reset();
    m_KeyDownThisFrame.reset();
    m_KeyUpThisFrame.reset();
    for (auto& joystick : m_JoystickPositions)
        std::fill(std::begin(joystick), std::end(joystick), 0.0f);
    m_MouseDelta = {};
    m_ScrollDelta = {};
}

void InputManager::SetKeyState(int code, bool down)
{
    if (code <= 0 || code >= kKeyCodeCount) // 0 is "none"
        return;
    // Only a change makes an edge, so repeated down reports add none. A key pressed and released
    // within a frame sets both edges, and IsPressed still sees it through the down edge.
    if (down && !m_KeyDown[code])
        m_KeyDownThisFrame.set(code);
    if (!down && m_KeyDown[code])
        m_KeyUpThisFrame.set(code);
    m_KeyDown[code] = down;
}

bool InputManager::GetKey(int code) const
{
    return IsValidKeyCode(code) && IsPressed(code);
}

bool InputManager::GetKeyDown(int code) const
{
    return IsValidKeyCode(code) && m_KeyDownThisFrame[code];
}

bool InputManager::GetKeyUp(int code) const
{
    return IsValidKeyCode(code) && m_KeyUpThisFrame[code];
}

bool InputManager::GetMouseButton(int button) const
{
    // The range check comes first, since a larger index could reach the code of some other key.
    return button >= 0 && button < kMouseButtonCount && GetKey(kMouseButton0Key + button);
}

bool InputManager::GetMouseButtonDown(int button) const
{
    return button >= 0 && button < kMouseButtonCount && GetKeyDown(kMouseButton0Key + button);
}

bool InputManager::GetMouseButtonUp(int button) const
{
    return button >= 0 && button < kMouseButtonCount && GetKeyUp(kMouseButton0Key + button);
}

void InputManager::SetJoystickPosition(int joystick, int axis, float value)
{
    if (joystick >= 0 && joystick < kMaxJoysticks && axis >= 0 && axis < kMaxJoystickAxes)
        m_JoystickPositions[joystick][axis] = value;
}

float InputManager::GetJoystickPosition(int joystick, int axis) const
{
    if (joystick >= 0 && joystick < kMaxJoysticks && axis >= 0 && axis < kMaxJoystickAxes)
        return m_JoystickPositions[joystick][axis];
    return 0;
}

float InputManager::GetAxis(const std::string& name) const
{
    float result = 0;
    // With 0.3 from keys and -0.7 from a joystick the result is -0.7; ties keep the earlier axis,
    // and an unknown name gives 0.
    for (const InputAxis& axis : m_Axes)
        if (axis.name == name && std::fabs(axis.value) > std::fabs(result))
            result = axis.value;
    return result;
}

float InputManager::GetAxisRaw(const std::string& name) const
{
    float result = 0;
    for (const InputAxis& axis : m_Axes)
    {
        if (axis.name != name)
            continue;
        // Key axes give the unramped -1, 0 or 1; the other types give their value with
        // sensitivity, and for joysticks the dead zone, applied.
        const float v = axis.type == InputAxis::kKeyOrMouseButton ? axis.rawValue : axis.value;
        if (std::fabs(v) > std::fabs(result))
            result = v;
    }
    return result;
}

bool InputManager::GetButtonDown(const std::string& name) const
{
    for (const InputAxis& axis : m_Axes)
    {
        if (axis.name != name || axis.type != InputAxis::kKeyOrMouseButton)
            continue;
        // A negative button counts as well; a key held since an earlier frame does not.
        for (int code : {axis.positiveButton, axis.negativeButton, axis.altPositiveButton, axis.altNegativeButton})
            if (GetKeyDown(code))
                return true;
    }
    return false;
}

InputManager* GetInputManager()
{
    return GetManager<InputManager>(kInputManager);
}

} // namespace Orvex
