#include "platform/ads/NetworkKits.h"

namespace platform::ads
{

namespace
{

AdColonyKit* g_adColony = nullptr;
MoPubKit* g_moPub = nullptr;

} // namespace

AdColonyKit* GetAdColonyKit()
{
    return g_adColony;
}

void SetAdColonyKit(AdColonyKit* kit)
{
    g_adColony = kit;
}

MoPubKit* GetMoPubKit()
{
    return g_moPub;
}

void SetMoPubKit(MoPubKit* kit)
{
    g_moPub = kit;
}

} // namespace platform::ads
