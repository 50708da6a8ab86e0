#pragma once

#include "engine/base/math/Color.h"

#include <cstdint>

namespace Orvex
{
struct GradientColorKey
{
    ColorRGBAf color; // alpha ignored
    float time = 0.0f;
};

struct GradientAlphaKey
{
    float alpha = 0.0f;
    float time = 0.0f;
};

// Per-particle lookup table: the union of the key times with the colour at
// each and 2^24 / (time step) factors for fixed-point interpolation.
struct GradientSampleTable
{
    ColorRGBA32 colors[16];
    uint32_t times[16];
    uint32_t stepFactors[16]; // entry 0 unused
    int32_t count;
};

// Compact colour ramp over [0, 1]: up to 8 colour keys and up to 8 alpha
// keys, times as 16-bit fractions (t * 65535), colours as bytes. Colour key i
// lives in the r, g, b bytes of slot i, alpha key i in its a byte.
class Gradient
{
public:
    static constexpr int kMaxKeys = 8;

    Gradient(); // opaque white: two keys of each kind at 0 and 1

    // At most 8 keys are used; keys are sorted by time (stable); fewer than 2
    // keys give two equal keys at times 0 and 1.
    void SetColorKeys(const GradientColorKey* keys, int count);
    void SetAlphaKeys(const GradientAlphaKey* keys, int count);
    void SetKeys(const GradientColorKey* colorKeys, int colorCount, const GradientAlphaKey* alphaKeys, int alphaCount);

    ColorRGBA32 Evaluate(float time) const;
    void BuildSampleTable(GradientSampleTable& table) const;

    int GetColorKeyCount() const { return m_NumColorKeys; }
    int GetAlphaKeyCount() const { return m_NumAlphaKeys; }
    ColorRGBA32 GetKey(int slot) const { return m_Keys[slot]; }
    uint16_t GetColorTime(int slot) const { return m_ColorTimes[slot]; }
    uint16_t GetAlphaTime(int slot) const { return m_AlphaTimes[slot]; }

    static const char* GetTypeString() { return "GradientNEW"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    // Repairs key counts read from data: below 2 becomes two equal keys at
    // 0 and 1; above 8 is limited to the 8 slots there are.
    void ValidateKeyCounts();

    ColorRGBA32 m_Keys[kMaxKeys];
    uint16_t m_ColorTimes[kMaxKeys];
    uint16_t m_AlphaTimes[kMaxKeys];
    uint8_t m_NumColorKeys;
    uint8_t m_NumAlphaKeys;
};

template <class TransferFunction>
void Gradient::Transfer(TransferFunction& transfer)
{
    constexpr int kFieldFlags = 1;
    static const char* const kKeyNames[] = {"key0", "key1", "key2", "key3", "key4", "key5", "key6", "key7"};
    static const char* const kColorTimeNames[] = {"ctime0", "ctime1", "ctime2", "ctime3",
                                                  "ctime4", "ctime5", "ctime6", "ctime7"};
    static const char* const kAlphaTimeNames[] = {"atime0", "atime1", "atime2", "atime3",
                                                  "atime4", "atime5", "atime6", "atime7"};
    for (int i = 0; i < kMaxKeys; ++i)
        transfer.Transfer(m_Keys[i], kKeyNames[i], kFieldFlags);
    for (int i = 0; i < kMaxKeys; ++i)
        transfer.Transfer(m_ColorTimes[i], kColorTimeNames[i], kFieldFlags);
    for (int i = 0; i < kMaxKeys; ++i)
        transfer.Transfer(m_AlphaTimes[i], kAlphaTimeNames[i], kFieldFlags);
    transfer.Transfer(m_NumColorKeys, "m_NumColorKeys", kFieldFlags);
    transfer.Transfer(m_NumAlphaKeys, "m_NumAlphaKeys", kFieldFlags);
    transfer.Align();
    if constexpr (TransferFunction::kIsReading)
        ValidateKeyCounts();
}

} // namespace Orvex
