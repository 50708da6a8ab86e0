#pragma once

// Sampler settings of a texture (serialized as "GLTextureSettings") and the
// global anisotropy limits every texture's settings are applied under.

#include "engine/gfx/GfxDeviceTypes.h"

#include <cstdint>

namespace Orvex
{
enum TextureFilterMode
{
    kTexFilterNearest = 0,
    kTexFilterBilinear = 1,
    kTexFilterTrilinear = 2,
};

enum TextureWrapMode
{
    kTexWrapRepeat = 0,
    kTexWrapClamp = 1,
};

enum AnisotropicFilteringMode
{
    kAnisotropicDisabled = 0,
    kAnisotropicEnabled = 1,
    kAnisotropicForced = 2,
};

struct GLTextureSettings
{
    int32_t filterMode = kTexFilterBilinear;
    int32_t aniso = 1; // 0 and 1 both mean none
    float mipBias = 0.0f;
    int32_t wrapMode = kTexWrapRepeat;

    static const char* GetTypeString() { return "GLTextureSettings"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(filterMode, "m_FilterMode");
        transfer.Transfer(aniso, "m_Aniso");
        transfer.Transfer(mipBias, "m_MipBias");
        transfer.Transfer(wrapMode, "m_WrapMode");
    }

    // Filter into [0, 2], wrap into [0, 1]; aniso is left alone.
    void CheckConsistency();
    // The anisotropy level the device gets under the global limits.
    int EffectiveAnisoLevel() const;
    void Apply(TextureID texture, int dimension, bool hasMipMaps, int sRGB) const;
};

// Forced anisotropy limits of AnisotropicForced.
enum
{
    kForcedMinAniso = 9,
    kForcedMaxAniso = 16,
};

void SetGlobalAnisoLimits(int minimum, int maximum);
void GetGlobalAnisoLimits(int& minimum, int& maximum);

} // namespace Orvex
