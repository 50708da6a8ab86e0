#include "cloud/ads/internal/ProcessState.h"

namespace tmv::ads::internal
{

void resetProcessStateForTests()
{
    resetConversionState();
    resetConfigState();
    resetUserAgentLine();
    resetIdiomCache();
}

} // namespace tmv::ads::internal
