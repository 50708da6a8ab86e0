/*
 * Plays short mono signals through one unit in a channel group and checks the rendered samples.
 * PlayThrough builds sound, group and voice, then renders as many frames as the input has; the
 * tests differ in the unit and in what they expect. Output is interleaved stereo, so frame n of
 * the left channel is at index n * 2. Rendering happens offline on the calling thread, which makes
 * exact frame positions testable.
 */
#include "platform/audio/tests/KitTestSupport.h"
#include "tests/support/audio/TestSounds.h"

#include <cmath>
#include <complex>

namespace platform::audio
{
namespace
{
using audio_test::Container;
constexpr int kRate = 44100;

// Energy of the left channel above a frequency, by a plain DFT over bins.
double EnergyAbove(const std::vector<float>& out, std::size_t first, std::size_t count, double frequency)
{
    double energy = 0;
    // A bin spans rate / count Hz: for 4000 Hz over 2048 frames the first bin is 185.
    const std::size_t firstBin = static_cast<std::size_t>(frequency * static_cast<double>(count) / kRate);
    // One bin in seven is summed, so the result is a sample of the energy, fit only for comparing
    // calls with the same count and frequency.
    for (std::size_t bin = firstBin; bin < count / 2; bin += 7)
    {
        std::complex<double> sum;
        for (std::size_t i = 0; i < count; ++i)
            sum += static_cast<double>(out[(first + i) * 2]) *
                   std::polar(1.0, -2.0 * M_PI * static_cast<double>(bin * i) / static_cast<double>(count));
        energy += std::norm(sum);
    }
    return energy;
}

class EffectTest : public OfflineKitTest
{
protected:
    // Renders the signal through the unit, or through an empty group when the unit is null, which
    // gives the dry reference.
    std::vector<float> PlayThrough(Dsp* dsp, const std::vector<float>& mono)
    {
        Sound* sound = MemorySound(audio_test::Encode(Container::kWav32, mono, 1, kRate));
        ChannelGroup* group = nullptr;
        m_System->CreateChannelGroup("fx", &group);
        if (dsp != nullptr)
            group->AddDSP(dsp);
        Channel channel;
        m_System->PlaySound(sound, false, &channel);
        // The voice joins the group before anything is rendered, so its first sample already
        // passes the unit.
        channel.SetChannelGroup(group);
        return Render(static_cast<unsigned int>(mono.size()));
    }
};

TEST_F(EffectTest, ALowPassLowersTheEnergyAboveItsCutoff)
{
    const auto noise = audio_test::WhiteNoise(0.5f, 4096, 7);
    const auto dry = PlayThrough(nullptr, noise);
    Dsp* lowPass = nullptr;
    ASSERT_EQ(kOk, m_System->CreateDSPByType(kDspLowPass, &lowPass));
    lowPass->SetParameter(0, 1000.0f);
    const auto wet = PlayThrough(lowPass, noise);
    // Measuring from frame 1024 leaves out the filter's start; the 2048 frames end at 3072, inside
    // the 4096 rendered. Less than 5% of the dry energy may remain.
    EXPECT_LT(EnergyAbove(wet, 1024, 2048, 4000.0), EnergyAbove(dry, 1024, 2048, 4000.0) * 0.05);
}

TEST_F(EffectTest, AHighPassRemovesAConstant)
{
    Dsp* highPass = nullptr;
    ASSERT_EQ(kOk, m_System->CreateDSPByType(kDspHighPass, &highPass));
    const auto out = PlayThrough(highPass, std::vector<float>(8192, 0.5f));
    // Frame 8000 is about 181 ms in, time for the response to the initial step to die away.
    EXPECT_NEAR(0.0f, out[8000 * 2], 1e-3f);
}

TEST_F(EffectTest, ABypassedUnitPassesItsInputAndStaysInItsChain)
{
    Dsp* distortion = nullptr;
    m_System->CreateDSPByType(kDspDistortion, &distortion);
    distortion->SetBypass(true);
    const auto out = PlayThrough(distortion, std::vector<float>(256, 0.25f));
    EXPECT_NEAR(0.25f, out[100 * 2], 1e-6f);
    // Bypassing must not unlink the unit from its group.
    EXPECT_NE(nullptr, distortion->GetOwner());
}

TEST_F(EffectTest, EchoRepeatsTheSignalAfterItsDelay)
{
    Dsp* echo = nullptr;
    m_System->CreateDSPByType(kDspEcho, &echo);
    echo->SetParameter(0, 10.0f); // 441 frames
    echo->SetParameter(3, 0.0f);  // dry off
    std::vector<float> impulse(2048, 0.0f);
    impulse[0] = 0.5f;
    const auto out = PlayThrough(echo, impulse);
    // With the dry signal off, the impulse is absent at frame 0, comes first at 441 and again at
    // 882 with half the level, the other parameters being at their defaults.
    EXPECT_NEAR(0.0f, out[0], 1e-6f);
    EXPECT_NEAR(0.5f, out[441 * 2], 1e-4f);
    EXPECT_NEAR(0.25f, out[882 * 2], 1e-4f);
}

TEST_F(EffectTest, BuiltInUnitsStartWithTheirDefaultParameters)
{
    struct Case
    {
        int type;
        int index;
        float value;
    };
    for (const Case& c : {Case{kDspLowPass, 0, 5000}, Case{kDspEcho, 0, 500}, Case{kDspChorus, 4, 40},
                          Case{kDspDistortion, 0, 0.5f}, Case{kDspSfxReverb, 3, 1.0f}})
    {
        Dsp* dsp = nullptr;
        ASSERT_EQ(kOk, m_System->CreateDSPByType(c.type, &dsp));
        float value = 0;
        dsp->GetParameter(c.index, &value);
        EXPECT_FLOAT_EQ(c.value, value) << c.type;
    }
    Dsp* none = nullptr;
    // A type outside the built-in set must be refused.
    EXPECT_EQ(kErrInvalidParameter, m_System->CreateDSPByType(65536, &none));
}

TEST_F(EffectTest, ACustomUnitThatZeroesItsBlockGivesSilence)
{
    DspDescription description;
    description.read = [](DspState*, float*, float* out, unsigned int length, int in, int)
    {
        // The length counts frames, so the block holds length times channels floats.
        std::fill(out, out + length * static_cast<unsigned int>(in), 0.0f);
        return 0;
    };
    Dsp* custom = nullptr;
    ASSERT_EQ(kOk, m_System->CreateDSP(description, &custom));
    const auto out = PlayThrough(custom, audio_test::Sine(440, 1, kRate, 2048));
    EXPECT_EQ(0.0, audio_test::ChannelRms(out, 2, 0, 0, 2048));
}

TEST_F(EffectTest, ReverbAndChorusKeepTheSignalFinite)
{
    for (int type : {kDspSfxReverb, kDspChorus})
    {
        Dsp* dsp = nullptr;
        m_System->CreateDSPByType(type, &dsp);
        // Index 1 means something different per type; for the reverb it is the room level.
        dsp->SetParameter(1, type == kDspSfxReverb ? 0.0f : 0.5f);
        const auto out = PlayThrough(dsp, audio_test::WhiteNoise(0.5f, 8192, 3));
        // The bound leaves room for build-up but catches feedback that runs away.
        for (float v : out)
            ASSERT_TRUE(std::isfinite(v) && std::fabs(v) < 8.0f);
        // Both passes share one system and the old group stays, so the unit is unlinked before the
        // next one plays.
        dsp->Remove();
    }
}

} // namespace
} // namespace platform::audio
