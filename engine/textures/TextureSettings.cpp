/*
 * Clamps sampler settings and passes them to the graphics device, with the anisotropy level first
 * bounded by two global limits that all textures share.
 */
#include "engine/textures/TextureSettings.h"

#include "engine/base/Log.h"
#include "engine/gfx/GfxDevice.h"

#include <algorithm>

namespace Orvex
{
namespace
{
int g_UserMinAniso = 1;
int g_UserMaxAniso = 16;

} // namespace

void GLTextureSettings::CheckConsistency()
{
    filterMode = std::clamp(filterMode, 0, 2);
    wrapMode = std::clamp(wrapMode, 0, 1);
}

int GLTextureSettings::EffectiveAnisoLevel() const
{
    // Tested before the minimum, so forced anisotropy skips these textures. With limits 9 and 16,
    // aniso 0 gives 1, aniso 4 gives 9 and aniso 12 stays 12.
    if (aniso == 0 || filterMode == kTexFilterNearest)
        return 1;
    if (aniso < g_UserMinAniso)
        return g_UserMinAniso;
    return std::min(aniso, g_UserMaxAniso);
}

void GLTextureSettings::Apply(TextureID texture, int dimension, bool hasMipMaps, int) const
{
    // The device takes no sRGB flag for sampler state: sRGB decoding comes
    // with the storage format chosen at upload.
    if (GfxDevice* device = GetGfxDevice(); device && texture != 0)
        device->SetTextureParams(texture, dimension, filterMode, wrapMode, EffectiveAnisoLevel(), hasMipMaps);
}

void SetGlobalAnisoLimits(int minimum, int maximum)
{
    // This only stores the limits; a texture picks them up the next time its settings go through
    // Apply.
    g_UserMinAniso = minimum;
    g_UserMaxAniso = maximum;
    if (minimum <= 0)
        ErrorString("gUserMinAniso < 1");
    if (maximum > 16)
        ErrorString("gUserMaxAniso > 16");
}

void GetGlobalAnisoLimits(int& minimum, int& maximum)
{
    minimum = g_UserMinAniso;
    maximum = g_UserMaxAniso;
}

} // namespace Orvex
