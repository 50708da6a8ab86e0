#pragma once

// The built-in effects, each over interleaved float blocks with its own
// state per channel. Parameters are read from the owning unit's table at
// every block, so changes take effect at the next block.

#include "platform/audio/KitTypes.h"

#include <memory>
#include <vector>

namespace platform::audio::internal
{
class Effect
{
public:
    virtual ~Effect() = default;
    virtual void Process(float* buffer, unsigned int frames, int channels, int rate, const float* parameters) = 0;
};

// Default parameter values of a built-in type (false for unknown types).
bool DefaultParameters(int type, float* parameters, int count);
std::unique_ptr<Effect> MakeEffect(int type);

// The reverb shared by the reverb unit and the 3D reverb bus: parallel
// feedback combs into series all-passes per channel.
class ReverbEffect : public Effect
{
public:
    // dryLevel, room, roomHF, decayTime, decayHFRatio, reflections,
    // reflectionsDelay, reverb, reverbDelay, diffusion, density (reverb unit order).
    void Process(float* buffer, unsigned int frames, int channels, int rate, const float* parameters) override;
    // Adds only the wet signal of `in` to `out` (3D bus).
    void ProcessWet(const float* in, float* out, unsigned int frames, int rate, const ReverbProperties& properties,
                    float weight);

private:
    struct Line
    {
        std::vector<float> data;
        std::size_t at = 0;
        float damp = 0;
    };
    void Prepare(int channels, int rate);
    float Run(int channel, float input, float feedback, float damping);

    int m_Channels = 0;
    int m_Rate = 0;
    std::vector<Line> m_Combs;
    std::vector<Line> m_AllPasses;
};

} // namespace platform::audio::internal
