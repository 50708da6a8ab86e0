#pragma once

// The ads service keeps some state for the whole process: the device map,
// the tracked-apps keeper, the user-agent line, the conversion report's
// state, the interface idiom and the outside networks' delegates. A test that runs many cases in one process
// starts each from scratch with resetProcessStateForTests (main thread, no
// ads objects alive); it waits for running report threads.

namespace tmv::ads::internal
{

void resetProcessStateForTests();

// Each unit's share of it.
void resetConfigState();
void resetUserAgentLine();
void resetConversionState();
void resetIdiomCache();
void resetNetworkDelegates();

} // namespace tmv::ads::internal
