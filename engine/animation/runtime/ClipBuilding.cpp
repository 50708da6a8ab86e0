/*
 * Each key becomes a cubic for the stretch up to the next key, and the cubics are regrouped from
 * curve order into time order. The result is a flat word array, floats stored by their bits, in
 * the layout that ReadForward in ClipSampling.cpp walks.
 */
#include "engine/animation/runtime/ClipBuilding.h"

#include <cstring>
#include <map>

namespace Orvex
{
namespace
{
std::uint32_t FloatWord(float f)
{
    std::uint32_t word;
    std::memcpy(&word, &f, sizeof word);
    return word;
}

struct Cubic
{
    std::uint32_t curve;
    float a, b, c, d;
};

// The Hermite segment from key k to key k + 1 as a cubic in seconds; the
// last key holds its value.
Cubic Segment(const AnimationCurve<float>& curve, int k, std::uint32_t index)
{
    const Keyframe<float>& k0 = curve.GetKey(k);
    if (k + 1 >= curve.GetKeyCount())
        return {index, 0.0f, 0.0f, 0.0f, k0.value};
    const Keyframe<float>& k1 = curve.GetKey(k + 1);
    const float dt = k1.time - k0.time;
    const float m0 = k0.outSlope * dt, m1 = k1.inSlope * dt;
    // Dividing by powers of dt moves the 0..1 Hermite form to seconds, so neighbouring keys need
    // distinct times. Values 0 and 4 two seconds apart, slopes zero: a = -1, b = 3, and at u = 2
    // the cubic gives -8 + 12 = 4.
    const float as = 2.0f * k0.value + m0 - 2.0f * k1.value + m1;
    const float bs = -3.0f * k0.value - 2.0f * m0 + 3.0f * k1.value - m1;
    return {index, as / (dt * dt * dt), bs / (dt * dt), m0 / dt, k0.value};
}
} // namespace

std::vector<std::uint32_t> BuildStreamedKeys(const std::vector<const AnimationCurve<float>*>& curves)
{
    // The map sorts the frames and merges exactly equal times; within a frame, keys stand in curve
    // order.
    std::map<float, std::vector<Cubic>> frames;
    for (std::uint32_t i = 0; i < curves.size(); ++i)
        for (int k = 0; k < curves[i]->GetKeyCount(); ++k)
            frames[curves[i]->GetKey(k).time].push_back(Segment(*curves[i], k, i));
    std::vector<std::uint32_t> words;
    for (const auto& [time, keys] : frames)
    {
        words.push_back(FloatWord(time));
        words.push_back(static_cast<std::uint32_t>(keys.size()));
        for (const Cubic& key : keys)
            words.insert(words.end(), {key.curve, FloatWord(key.a), FloatWord(key.b), FloatWord(key.c), FloatWord(key.d)});
    }
    return words;
}

} // namespace Orvex
