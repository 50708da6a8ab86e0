#pragma once

// Shader keywords ("SHADOWS_SCREEN", "LIGHTMAP_ON" ...) select GPU program
// variants. Each name is registered once as a small index so that a set of
// keywords is a 64-bit mask.

#include <cstdint>

namespace Orvex
{
enum
{
    kMaxShaderKeywords = 64,
};

// The fixed names' indices: registered first, in this order, each time the
// registry is made, so the render code's per-draw switches need no lookup.
enum FixedShaderKeyword
{
    kKeywordSpot = 0,
    kKeywordDirectional,
    kKeywordDirectionalCookie,
    kKeywordPoint,
    kKeywordPointCookie,
    kKeywordShadowsOff,
    kKeywordShadowsDepth,
    kKeywordShadowsScreen,
    kKeywordShadowsCube,
    kKeywordShadowsSoft,
    kKeywordShadowsSplitSpheres,
    kKeywordShadowsNative,
    kKeywordLightmapOff,
    kKeywordLightmapOn,
    kKeywordDirLightmapOff,
    kKeywordDirLightmapOn,
    kKeywordVertexLightOn,
    kKeywordSoftParticlesOn,
    kKeywordHdrLightPrePassOn,
    kFixedShaderKeywordCount
};

// Index of a keyword, registering it when new. The fixed names come first
// ("SPOT" 0 ... "HDR_LIGHT_PREPASS_ON" 18). With 64 names registered a new
// name gets 64 and is not registered: no set can hold it.
int GetShaderKeywordIndex(const char* name);
// Frees the registry; the next use registers the fixed names again.
void CleanupShaderKeywords();

// A set of keyword indices as two 32-bit words (0-31 in the first).
struct ShaderKeywordSet
{
    uint32_t words[2] = {0, 0};

    void Enable(int index)
    {
        if (index >= 0 && index < kMaxShaderKeywords)
            words[index >> 5] |= 1u << (index & 31);
    }
    void Disable(int index)
    {
        if (index >= 0 && index < kMaxShaderKeywords)
            words[index >> 5] &= ~(1u << (index & 31));
    }
    bool IsEnabled(int index) const
    {
        return index >= 0 && index < kMaxShaderKeywords && (words[index >> 5] & (1u << (index & 31))) != 0;
    }
    void Reset() { words[0] = words[1] = 0; }
    void Or(const ShaderKeywordSet& other)
    {
        words[0] |= other.words[0];
        words[1] |= other.words[1];
    }
    uint64_t Mask() const { return static_cast<uint64_t>(words[1]) << 32 | words[0]; }
    static ShaderKeywordSet FromMask(uint64_t mask)
    {
        ShaderKeywordSet set;
        set.words[0] = static_cast<uint32_t>(mask);
        set.words[1] = static_cast<uint32_t>(mask >> 32);
        return set;
    }
    friend bool operator==(const ShaderKeywordSet& a, const ShaderKeywordSet& b)
    {
        return a.words[0] == b.words[0] && a.words[1] == b.words[1];
    }
};

// The process-wide set the render loops switch; main thread only.
ShaderKeywordSet& GlobalShaderKeywords();

} // namespace Orvex
