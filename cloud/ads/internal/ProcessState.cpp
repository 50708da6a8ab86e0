/*
 * Calls five units' resets one after another on the calling thread, conversion state first.
 */
#include "cloud/ads/internal/ProcessState.h"

namespace tmv::ads::internal
{

void resetProcessStateForTests()
{
    resetConversionState();
    resetConfigState();
    resetUserAgentLine();
    resetIdiomCache();
    resetNetworkDelegates();
}

} // namespace tmv::ads::internal
