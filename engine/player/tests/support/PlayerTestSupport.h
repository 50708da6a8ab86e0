#pragma once

namespace Orvex
{
// A global test environment starts the object model with the player's
// classes once per process, in a temporary data home, with the clock driven
// by hand. The console capture, data homes and game objects of the tests
// come from tests/support/engine.

namespace player_test
{

// The time GetTimeSinceStartup answers while tests run.
void SetClock(double seconds);
void AdvanceClock(double seconds);

} // namespace player_test

} // namespace Orvex
