/*
 * Filters interleaved float blocks in place, with MakeEffect choosing the class for a type and
 * DefaultParameters filling the array that its Process reads by fixed index, so the two must
 * agree. All effects but distortion carry history from one block to the next, so an object belongs
 * to one stream and must see its blocks in order. Buffers are sized during processing, and a
 * change of size clears them. The reverb has a second entry, ProcessWet, which adds its output to
 * a separate stereo buffer instead of replacing the input.
 */
#include "platform/audio/internal/Effects.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::audio::internal
{
namespace
{
constexpr float kPi = 3.14159265358979f;

// A millibel is a hundredth of a decibel: 0 gives 1, -2000 gives 0.1, and -10000 or less gives
// exact silence.
float MillibelsToGain(float millibels)
{
    return millibels <= -10000.0f ? 0.0f : std::pow(10.0f, millibels / 2000.0f);
}

// A second-order section per channel (RBJ cookbook low- and high-pass).
class BiquadEffect : public Effect
{
public:
    explicit BiquadEffect(bool highPass) : m_HighPass(highPass) {}

    void Process(float* buffer, unsigned int frames, int channels, int rate, const float* parameters) override
    {
        // Each channel needs two entries, so stereo holds four. A new channel count restarts the
        // filter from silence.
        if (static_cast<int>(m_State.size()) != channels * 2)
            m_State.assign(static_cast<std::size_t>(channels) * 2, {0, 0});
        const float nyquist = 0.5f * static_cast<float>(rate);
        // Keeps the cutoff under half the sample rate, where the filter formulas stop being valid:
        // at 44100 Hz the ceiling is 21829.5 Hz.
        const float cutoff = std::clamp(parameters[0], 1.0f, nyquist * 0.99f);
        // The floor keeps the division for alpha away from zero.
        const float q = std::max(parameters[1], 0.1f);
        const float w = 2.0f * kPi * cutoff / static_cast<float>(rate);
        const float alpha = std::sin(w) / (2.0f * q);
        const float c = std::cos(w);
        const float a0 = 1.0f + alpha;
        // Coefficients are divided by a0 here so the sample loop need not divide. For a constant
        // input the low-pass gain works out to 1, and the high-pass feed-forward terms sum to 0.
        const float b1 = (m_HighPass ? -(1.0f + c) : (1.0f - c)) / a0;
        const float b0 = (m_HighPass ? (1.0f + c) / 2.0f : (1.0f - c) / 2.0f) / a0;
        const float b2 = b0;
        const float a1 = -2.0f * c / a0;
        const float a2 = (1.0f - alpha) / a0;
        for (int ch = 0; ch < channels; ++ch)
        {
            auto& x = m_State[static_cast<std::size_t>(ch) * 2];
            auto& y = m_State[static_cast<std::size_t>(ch) * 2 + 1];
            for (unsigned int i = 0; i < frames; ++i)
            {
                float& sample = buffer[i * static_cast<unsigned>(channels) + static_cast<unsigned>(ch)];
                // The input is copied first because sample is overwritten in place while the
                // history still needs the unfiltered value.
                const float in = sample;
                const float out = b0 * in + b1 * x[0] + b2 * x[1] - a1 * y[0] - a2 * y[1];
                x[1] = x[0];
                x[0] = in;
                y[1] = y[0];
                y[0] = out;
                sample = out;
            }
        }
    }

private:
    bool m_HighPass;
    // For channel ch, entry 2 * ch holds the last two inputs and the next entry the last two
    // outputs, newest first.
    std::vector<std::array<float, 2>> m_State;
};

// Delay line with feedback: out = dry x in + wet x delayed.
class EchoEffect : public Effect
{
public:
    void Process(float* buffer, unsigned int frames, int channels, int rate, const float* parameters) override
    {
        // Milliseconds to frames: 500 ms at 44100 Hz is 22050 frames, or 44100 floats in stereo.
        // At least one frame is kept so that the modulo below never divides by zero.
        const auto delay = static_cast<std::size_t>(std::max(1.0f, parameters[0] * static_cast<float>(rate) / 1000.0f));
        const std::size_t length = delay * static_cast<std::size_t>(channels);
        // Changing the delay time or channel count drops the sounding echoes and starts on an
        // empty line.
        if (m_Line.size() != length)
        {
            m_Line.assign(length, 0.0f);
            m_At = 0;
        }
        const float decay = parameters[1];
        const float dry = parameters[3];
        const float wet = parameters[4];
        for (unsigned int i = 0; i < frames * static_cast<unsigned>(channels); ++i)
        {
            // The line's length is a multiple of the channel count, so this slot holds the same
            // channel's sample from one delay ago. It is read before being overwritten, and the
            // line takes the dry input before the buffer is replaced.
            const float delayed = m_Line[m_At];
            m_Line[m_At] = buffer[i] + delayed * decay;
            m_At = (m_At + 1) % length;
            buffer[i] = buffer[i] * dry + delayed * wet;
        }
    }

private:
    std::vector<float> m_Line;
    std::size_t m_At = 0;
};

class DistortionEffect : public Effect
{
public:
    void Process(float* buffer, unsigned int frames, int channels, int, const float* parameters) override
    {
        // Stopping short of 1 keeps the divisor in the next line above zero.
        const float level = std::clamp(parameters[0], 0.0f, 0.999f);
        const float k = 2.0f * level / (1.0f - level);
        for (unsigned int i = 0; i < frames * static_cast<unsigned>(channels); ++i)
        {
            const float x = buffer[i];
            buffer[i] = (1.0f + k) * x / (1.0f + k * std::fabs(x));
        }
    }
};

// Three taps of a modulated delay, a quarter period apart.
class ChorusEffect : public Effect
{
public:
    void Process(float* buffer, unsigned int frames, int channels, int rate, const float* parameters) override
    {
        const std::size_t lineFrames = static_cast<std::size_t>(rate) / 5; // 200 ms
        const auto width = static_cast<std::size_t>(channels);
        if (m_Line.size() != lineFrames * width)
        {
            m_Line.assign(lineFrames * width, 0.0f);
            m_At = 0;
        }
        const float dry = parameters[0];
        const float wet[3] = {parameters[1], parameters[2], parameters[3]};
        const float delayFrames = parameters[4] * static_cast<float>(rate) / 1000.0f;
        const float rateHz = parameters[5];
        const float depth = parameters[6];
        for (unsigned int i = 0; i < frames; ++i)
        {
            // The current frame goes in for all channels before any tap reads, as a one-frame
            // delay interpolates up to it.
            for (std::size_t ch = 0; ch < width; ++ch)
                m_Line[m_At * width + ch] = buffer[i * width + ch];
            for (std::size_t ch = 0; ch < width; ++ch)
            {
                float sum = buffer[i * width + ch] * dry;
                for (int tap = 0; tap < 3; ++tap)
                {
                    const float lfo = std::sin(m_Phase + static_cast<float>(tap) * kPi / 2.0f);
                    // With 40 ms and a depth of 0.03 at 44100 Hz, the delay sways by about 53
                    // frames around 1764. The bounds keep both interpolation points inside
                    // recorded history.
                    const float back =
                        std::clamp(delayFrames * (1.0f + depth * lfo), 1.0f, static_cast<float>(lineFrames - 2));
                    // Adding the line length keeps the position positive, so the cast rounds down:
                    // index 10, delay 1764 and length 8820 give 7066.
                    const float read = static_cast<float>(m_At) - back + static_cast<float>(lineFrames);
                    const auto base = static_cast<std::size_t>(read);
                    const float frac = read - static_cast<float>(base);
                    const float a = m_Line[(base % lineFrames) * width + ch];
                    const float b = m_Line[((base + 1) % lineFrames) * width + ch];
                    sum += wet[tap] * (a + (b - a) * frac);
                }
                buffer[i * width + ch] = sum;
            }
            m_At = (m_At + 1) % lineFrames;
            // Advances once per frame, so all channels share the same modulation. At 0.8 Hz and
            // 44100 Hz a cycle takes 55125 frames; wrapping keeps the float phase small and
            // precise.
            m_Phase += 2.0f * kPi * rateHz / static_cast<float>(rate);
            if (m_Phase > 2.0f * kPi)
                m_Phase -= 2.0f * kPi;
        }
    }

private:
    std::vector<float> m_Line;
    std::size_t m_At = 0;
    float m_Phase = 0;
};
} // namespace

// Clears count entries, then writes the type's own by index without checking count, so the array
// must have room for them: 14 for the reverb. An unknown type returns false with the array zeroed.
bool DefaultParameters(int type, float* p, int count)
{
    std::fill(p, p + count, 0.0f);
    switch (type)
    {
    case kDspLowPass:
    case kDspHighPass:
        p[0] = 5000.0f;
        p[1] = 1.0f;
        return true;
    // EchoEffect reads entry 0 as the delay in milliseconds, 1 as feedback, 3 as the dry gain and
    // 4 as the wet gain.
    case kDspEcho:
        p[0] = 500.0f;
        p[1] = 0.5f;
        p[2] = 0.0f;
        p[3] = 1.0f;
        p[4] = 1.0f;
        return true;
    case kDspDistortion:
        p[0] = 0.5f;
        return true;
    case kDspChorus:
        p[0] = p[1] = p[2] = p[3] = 0.5f;
        p[4] = 40.0f;
        p[5] = 0.8f;
        p[6] = 0.03f;
        return true;
    // Entry 0 gives a dry gain of 1 and entry 1 a wet gain of 0, so the reverb passes sound
    // unchanged until entry 1 is raised.
    case kDspSfxReverb:
        p[0] = 0.0f;
        p[1] = -10000.0f;
        p[2] = 0.0f;
        p[3] = 1.0f;
        p[4] = 0.5f;
        p[5] = -10000.0f;
        p[6] = 0.02f;
        p[7] = 0.0f;
        p[8] = 0.04f;
        p[9] = 100.0f;
        p[10] = 100.0f;
        p[11] = 5000.0f;
        p[12] = 0.0f;
        p[13] = 250.0f;
        return true;
    default:
        return false;
    }
}

// Returns null for a type with no effect here, so the result needs a test before use.
std::unique_ptr<Effect> MakeEffect(int type)
{
    switch (type)
    {
    case kDspLowPass:
        return std::make_unique<BiquadEffect>(false);
    case kDspHighPass:
        return std::make_unique<BiquadEffect>(true);
    case kDspEcho:
        return std::make_unique<EchoEffect>();
    case kDspDistortion:
        return std::make_unique<DistortionEffect>();
    case kDspChorus:
        return std::make_unique<ChorusEffect>();
    case kDspSfxReverb:
        return std::make_unique<ReverbEffect>();
    default:
        return nullptr;
    }
}

// Runs at the start of both processing entries. An unchanged layout returns at once so the tail
// carries over between blocks; a new one rebuilds and silences every line.
void ReverbEffect::Prepare(int channels, int rate)
{
    if (channels == m_Channels && rate == m_Rate)
        return;
    m_Channels = channels;
    m_Rate = rate;
    // Unequal loop lengths keep the repeats from piling up on the same instants, and a per-channel
    // offset makes the sides differ: at 44100 Hz the first comb is 1278 samples on channel 0 and
    // 1301 on channel 1.
    static const int kCombMs[4] = {29, 37, 41, 43};
    static const int kAllPassMs[2] = {5, 2};
    m_Combs.assign(static_cast<std::size_t>(channels) * 4, Line());
    m_AllPasses.assign(static_cast<std::size_t>(channels) * 2, Line());
    for (int ch = 0; ch < channels; ++ch)
    {
        for (int i = 0; i < 4; ++i)
            m_Combs[static_cast<std::size_t>(ch * 4 + i)].data.assign(
                static_cast<std::size_t>(rate * kCombMs[i] / 1000 + ch * 23), 0.0f);
        for (int i = 0; i < 2; ++i)
            m_AllPasses[static_cast<std::size_t>(ch * 2 + i)].data.assign(
                static_cast<std::size_t>(rate * kAllPassMs[i] / 1000 + ch * 7), 0.0f);
    }
}

// Advances one channel by one sample, so it must run exactly once per channel and frame. Four
// combs work in parallel on the input, their sum passes two further delay stages in series, and
// the final quarter offsets adding four combs.
float ReverbEffect::Run(int channel, float input, float feedback, float damping)
{
    float sum = 0;
    for (int i = 0; i < 4; ++i)
    {
        Line& comb = m_Combs[static_cast<std::size_t>(channel * 4 + i)];
        const float out = comb.data[comb.at];
        // A one-pole low-pass inside the loop: 0 leaves the echo as it is, and higher values take
        // more treble off at each pass.
        comb.damp = out * (1.0f - damping) + comb.damp * damping;
        comb.data[comb.at] = input + comb.damp * feedback;
        comb.at = (comb.at + 1) % comb.data.size();
        sum += out;
    }
    for (int i = 0; i < 2; ++i)
    {
        Line& pass = m_AllPasses[static_cast<std::size_t>(channel * 2 + i)];
        const float delayed = pass.data[pass.at];
        const float out = -sum + delayed;
        pass.data[pass.at] = sum + delayed * 0.5f;
        pass.at = (pass.at + 1) % pass.data.size();
        // Replaced last, because the stage's input is still needed for the store above; the result
        // feeds the next stage.
        sum = out;
    }
    return sum * 0.25f;
}

void ReverbEffect::Process(float* buffer, unsigned int frames, int channels, int rate, const float* p)
{
    Prepare(channels, rate);
    const float dry = MillibelsToGain(p[0]);
    const float wet = MillibelsToGain(p[1]) * MillibelsToGain(p[7]);
    // The floor keeps the exponent below finite. A decay of 1 second gives a feedback of about
    // 0.77, and beyond roughly 12.7 seconds the 0.98 cap holds, so the tail still dies away.
    const float decay = std::max(p[3], 0.1f);
    // Feedback that falls by 60 dB over the decay time for a 37 ms loop.
    const float feedback = std::min(0.98f, std::pow(10.0f, -3.0f * 0.037f / decay));
    // With p[2] at 0 the last factor is 0 and nothing is damped; at -10000 the full amount
    // applies, which is 0.75 for a p[4] of 0.5.
    const float damping = std::clamp(1.0f - p[4] * 0.5f, 0.0f, 0.9f) * (1.0f - MillibelsToGain(p[2]));
    for (unsigned int i = 0; i < frames; ++i)
        for (int ch = 0; ch < channels; ++ch)
        {
            float& sample = buffer[i * static_cast<unsigned>(channels) + static_cast<unsigned>(ch)];
            const float in = sample;
            sample = in * dry + Run(ch, in, feedback, damping) * wet;
        }
}

// Adds only the reverberated signal to out, so several reverbs can share one output buffer. Both
// buffers are interleaved stereo.
void ReverbEffect::ProcessWet(const float* in, float* out, unsigned int frames, int rate,
                              const ReverbProperties& properties, float weight)
{
    Prepare(2, rate);
    // These settings mean no reverb: out and the contents of the delay lines are left untouched.
    if (properties.environment == -1 && properties.room <= -10000)
        return;
    // The weight scales what is heard, not what enters the lines, so the tail keeps building at
    // weight 0. A room of -2000 with reverb 0 and weight 0.5 gives 0.05.
    const float wet = MillibelsToGain(static_cast<float>(properties.room)) *
                      MillibelsToGain(static_cast<float>(properties.reverb)) * weight;
    const float decay = std::max(properties.decayTime, 0.1f);
    const float feedback = std::min(0.98f, std::pow(10.0f, -3.0f * 0.037f / decay));
    const float damping = std::clamp(1.0f - properties.decayHFRatio * 0.5f, 0.0f, 0.9f);
    // Even samples are channel 0 and odd ones channel 1, which gives each channel its one step per
    // frame.
    for (unsigned int i = 0; i < frames * 2; ++i)
        out[i] += Run(static_cast<int>(i % 2), in[i], feedback, damping) * wet;
}

} // namespace platform::audio::internal
