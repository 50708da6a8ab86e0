/*
 * Holds one process-wide pointer per ad network, null until a setter installs a kit. Callers must
 * check for null. Setters store just the pointer, so a kit must stay alive until it is replaced or
 * set to null.
 */
#include "platform/ads/NetworkKits.h"

namespace platform::ads
{

namespace
{

AdColonyKit* g_adColony = nullptr;
MoPubKit* g_moPub = nullptr;
OrvexAdsKit* g_orvexAds = nullptr;
VungleKit* g_vungle = nullptr;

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

OrvexAdsKit* GetOrvexAdsKit()
{
    return g_orvexAds;
}

void SetOrvexAdsKit(OrvexAdsKit* kit)
{
    g_orvexAds = kit;
}

VungleKit* GetVungleKit()
{
    return g_vungle;
}

void SetVungleKit(VungleKit* kit)
{
    g_vungle = kit;
}

} // namespace platform::ads
