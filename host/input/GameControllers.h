#pragma once

// Game controllers as numbered joysticks of the input manager: controller k
// of the platform's list is joystick k + 1; sticks become joystick axes,
// buttons the key codes named "joystick %d button %d" and "joystick button %d".
// Discovered once before the engine starts, sampled once per frame at the
// end of ResolveTouchPhases.

namespace platform::uikit
{
class GameControllerSource;
}

namespace Orvex
{
// Once per process: keeps the front end's controller source (null: no controllers).
void DiscoverGameControllers(platform::uikit::GameControllerSource* source);
// Forgets the source and the pause flags (shutdown, tests).
void ForgetGameControllers();
void SampleGameControllers();
// Presses or releases the joystick's button under both of its names.
void SetJoystickButton(int joystick, int button, bool pressed);

} // namespace Orvex
