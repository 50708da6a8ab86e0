// The mixer: voices into their groups, groups up the tree through their
// effect chains, the 3D reverb bus into the master, and the DSP clock.

#include "platform/audio/System.h"
#include "platform/audio/internal/SystemState.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <emmintrin.h>

namespace platform::audio
{
namespace
{
constexpr float kSpeedOfSound = 340.0f;

Vector3 Sub(const Vector3& a, const Vector3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
float Dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Length(const Vector3& v)
{
    return std::sqrt(Dot(v, v));
}

// Source frames converted to float stereo a window at a time, with the frame
// after the window (the first again at the end of a loop; the last repeated
// at the end of a one-shot, which leaves it unblended) for the blend.
class SourceWindow
{
public:
    static constexpr unsigned int kFrames = 512;

    // A new window has a count of zero and so holds nothing, which forces a Fill before the first
    // read.
    bool Holds(std::uint64_t at) const { return at >= m_Start && at < m_Start + m_Count; }
    std::uint64_t Start() const { return m_Start; }
    unsigned int Count() const { return m_Count; }
    const float* Frames() const { return m_Frames; }

    // Needs `at` below the length when the length is known, or the count would wrap. With a length
    // of 1000, a fill at 487 reads 513 frames, up to frame 999; a fill at 600 is the last window,
    // holding 400 frames plus the made-up one after them. A length of 0 means unknown and is never
    // treated as last, so there the end shows only as a failed read. On failure the start and
    // count keep their old values although the frames may have been overwritten.
    bool Fill(Sound& sound, std::uint64_t at, bool loop)
    {
        const std::uint64_t length = sound.FrameCount();
        unsigned int count = kFrames;
        const bool last = length != 0 && at + count >= length;
        if (last)
            count = static_cast<unsigned int>(length - at);
        if (!last)
        {
            if (!sound.ReadFrames(at, count + 1, m_Frames))
                return false;
        }
        else if (!sound.ReadFrames(at, count, m_Frames))
            return false;
        else if (!loop || !sound.ReadFrames(0, 1, m_Frames + count * 2))
        {
            m_Frames[count * 2] = m_Frames[count * 2 - 2];
            m_Frames[count * 2 + 1] = m_Frames[count * 2 - 1];
        }
        m_Start = at;
        m_Count = count;
        return true;
    }

private:
    float m_Frames[(kFrames + 1) * 2];
    std::uint64_t m_Start = 0;
    unsigned int m_Count = 0;
};

// Positions inside a window in 32.32 fixed point: the inner loop steps with
// an integer add and needs no bounds checks, as its length is worked out first.
constexpr double kFixedOne = 4294967296.0;
// Steps beyond this (absurd pitches) skip whole windows per frame: mixed a frame at a time.
constexpr double kLargestFixedStep = 16777216.0;

// The fraction part of fixed-point positions as floats, through integer
// lanes: a scalar conversion would wait on the previous one. Top 31 bits.
inline __m128 Fractions(std::uint64_t first, std::uint64_t second)
{
    // The shift drops one bit so that the value fits a signed lane, which is what the conversion
    // expects. A position of 3.5 has the low word 0x80000000, which becomes 0x40000000 and scales
    // to 0.5.
    const __m128i a = _mm_cvtsi32_si128(static_cast<int>(static_cast<std::uint32_t>(first) >> 1));
    const __m128i b = _mm_cvtsi32_si128(static_cast<int>(static_cast<std::uint32_t>(second) >> 1));
    const __m128i lanes = _mm_shuffle_epi32(_mm_unpacklo_epi32(a, b), _MM_SHUFFLE(1, 1, 0, 0));
    return _mm_mul_ps(_mm_cvtepi32_ps(lanes), _mm_set1_ps(1.0f / 2147483648.0f));
}

// `count` output frames from window frames at fixed-point positions from
// `fixed`. A frame and the next are one four-lane load; two output frames
// are blended, scaled and added at a time, left and right in their lanes.
template <bool kSend>
void MixSpan(const float* frames, std::uint64_t fixed, std::uint64_t step, float* out, float* send,
             unsigned int count, float left, float right, float sendGain)
{
    const __m128 gains = _mm_setr_ps(left, right, left, right);
    const __m128 sendGains = _mm_set1_ps(sendGain);
    unsigned int i = 0;
    for (; i + 2 <= count; i += 2, fixed += 2 * step)
    {
        const __m128 first = _mm_loadu_ps(frames + (fixed >> 32) * 2);
        const __m128 second = _mm_loadu_ps(frames + ((fixed + step) >> 32) * 2);
        // Each load holds a frame and its successor. `from` gathers the two current frames and
        // `to` the two successors, so one subtraction serves both output frames.
        const __m128 from = _mm_movelh_ps(first, second);
        const __m128 to = _mm_movehl_ps(second, first);
        const __m128 blend = _mm_add_ps(from, _mm_mul_ps(_mm_sub_ps(to, from), Fractions(fixed, fixed + step)));
        _mm_storeu_ps(out + i * 2, _mm_add_ps(_mm_loadu_ps(out + i * 2), _mm_mul_ps(blend, gains)));
        if constexpr (kSend)
            _mm_storeu_ps(send + i * 2, _mm_add_ps(_mm_loadu_ps(send + i * 2), _mm_mul_ps(blend, sendGains)));
    }
    // An odd count leaves one frame. Only the low two lanes are loaded and stored here, as a
    // four-lane store would write past the end of the buffer.
    if (i < count)
    {
        const __m128 pair = _mm_loadu_ps(frames + (fixed >> 32) * 2);
        const __m128 blend =
            _mm_add_ps(pair, _mm_mul_ps(_mm_sub_ps(_mm_movehl_ps(pair, pair), pair), Fractions(fixed, fixed)));
        auto* at = reinterpret_cast<__m64*>(out + i * 2);
        _mm_storel_pi(at, _mm_add_ps(_mm_loadl_pi(_mm_setzero_ps(), at), _mm_mul_ps(blend, gains)));
        if constexpr (kSend)
        {
            auto* sendAt = reinterpret_cast<__m64*>(send + i * 2);
            _mm_storel_pi(sendAt, _mm_add_ps(_mm_loadl_pi(_mm_setzero_ps(), sendAt), _mm_mul_ps(blend, sendGains)));
        }
    }
}

// The resampling loop of a sound voice: spans of output frames, each within
// one window, with the voice's settings fixed for the block.
template <bool kSend>
void MixSound(SystemState& state, ChannelSlot& slot, float* out, float* send, unsigned int begin, unsigned int frames,
              float left, float right, float sendGain)
{
    Sound& sound = *slot.sound;
    const std::uint64_t length = sound.FrameCount();
    const bool loop = (slot.mode & kModeLoopNormal) != 0;
    // Source frames per output frame: 22050 Hz into 44100 Hz with no doppler gives 0.5. A negative
    // frequency is held at zero, so the voice stands still and does not run backwards.
    const double step = std::max(0.0, static_cast<double>(slot.frequency) * slot.doppler / state.sampleRate);
    const bool fixedStep = step < kLargestFixedStep;
    const std::uint64_t stepFixed = fixedStep ? static_cast<std::uint64_t>(step * kFixedOne + 0.5) : 0;
    SourceWindow window;
    for (unsigned int i = begin; i < frames;)
    {
        if (length != 0 && slot.position >= static_cast<double>(length))
        {
            if (!loop)
            {
                state.FreeSlot(slot);
                return;
            }
            // The remainder keeps the fraction, so position 1000.25 in a loop of 1000 frames
            // resumes at 0.25 and the pitch does not jitter at the seam.
            slot.position = std::fmod(slot.position, static_cast<double>(length));
        }
        const auto at = static_cast<std::uint64_t>(slot.position);
        if (!window.Holds(at) && !window.Fill(sound, at, loop))
        {
            state.FreeSlot(slot);
            return;
        }
        const double start = static_cast<double>(window.Start());
        const auto fixed = static_cast<std::uint64_t>((slot.position - start) * kFixedOne);
        const std::uint64_t end = static_cast<std::uint64_t>(window.Count()) << 32;
        // Frames until the position leaves the window (or all that are left when it stands still).
        std::uint64_t count = frames - i;
        if (!fixedStep)
            count = 1;
        else if (stepFixed != 0)
            count = std::min(count, (end - fixed + stepFixed - 1) / stepFixed);
        const auto n = static_cast<unsigned int>(count);
        MixSpan<kSend>(window.Frames(), fixed, stepFixed, out + i * 2, send + i * 2, n, left, right, sendGain);
        i += n;
        // The position is rebuilt from the same integers that MixSpan stepped through, so the next
        // span starts exactly where this one stopped.
        if (fixedStep)
            slot.position = start + static_cast<double>(fixed + count * stepFixed) / kFixedOne;
        else
            slot.position += step;
    }
}

void MixVoice(SystemState& state, ChannelSlot& slot, float* out, unsigned int frames, float* send)
{
    if (slot.paused)
        return;
    unsigned int begin = 0;
    if (slot.hasStartClock)
    {
        // Start times are compared with the clock of the block's first frame. With the clock at
        // 1000 and 256 frames, a start at 1100 begins at frame 100, one at 1256 waits for a later
        // block, and one already past begins at 0.
        if (slot.startClock >= state.dspClock + frames)
            return;
        if (slot.startClock > state.dspClock)
            begin = static_cast<unsigned int>(slot.startClock - state.dspClock);
    }
    const bool is3D = (slot.mode & kMode3D) != 0;
    const float gain = slot.mute ? 0.0f : slot.volume * (is3D ? slot.gain3D : 1.0f);
    // pan3D already carries panLevel3D, so the plain pan is weighted by what remains; a level of 1
    // ignores it altogether.
    const float pan = std::clamp(is3D ? slot.pan * (1.0f - slot.panLevel3D) + slot.pan3D : slot.pan, -1.0f, 1.0f);
    // Panning only lowers the far side: 0.5 gives left 0.5 and right 1, and the centre leaves both
    // at full gain.
    const float left = gain * std::min(1.0f, 1.0f - pan);
    const float right = gain * std::min(1.0f, 1.0f + pan);
    // Room is in millibels, so -2000 gives 10 to the power -1, a send of 0.1 times the gain. The
    // gain is a factor here, so a muted voice sends nothing either.
    const float sendGain = slot.reverb.room <= -10000 || state.reverbWeight <= 0.0f
                               ? 0.0f
                               : std::pow(10.0f, static_cast<float>(slot.reverb.room) / 2000.0f) * gain;

    if (slot.dspSource != nullptr)
    {
        // A unit played as a voice makes its samples from silence.
        if (slot.dspScratch.size() < static_cast<std::size_t>(frames) * 2)
            slot.dspScratch.resize(static_cast<std::size_t>(frames) * 2);
        float* block = slot.dspScratch.data();
        std::fill(block, block + static_cast<std::size_t>(frames) * 2, 0.0f);
        slot.dspSource->Process(block, frames - begin, 2, state.sampleRate);
        for (unsigned int i = begin; i < frames; ++i)
        {
            out[i * 2] += block[(i - begin) * 2] * left;
            out[i * 2 + 1] += block[(i - begin) * 2 + 1] * right;
        }
        return;
    }

    // The choice is made once per block so that the inner loop has no branch. A voice with zero
    // gain still runs, which keeps its position advancing while it is muted.
    if (sendGain > 0.0f)
        MixSound<true>(state, slot, out, send, begin, frames, left, right, sendGain);
    else
        MixSound<false>(state, slot, out, send, begin, frames, left, right, sendGain);
}

// Sums the child groups, then the group's own voices, then runs the chain over that sum and scales
// it last. The order matters: effects hear the signal before this group's volume, and silence is
// applied only after voices and effects have run. The caller holds the system's lock, and
// GetVolume takes it again.
void MixGroup(SystemState& state, ChannelGroup& group, float* out, unsigned int frames, int depth)
{
    const std::size_t samples = static_cast<std::size_t>(frames) * 2;
    std::fill(out, out + samples, 0.0f);
    if (state.groupScratch.size() <= static_cast<std::size_t>(depth))
        state.groupScratch.resize(static_cast<std::size_t>(depth) + 1);
    for (ChannelGroup* child : group.GetGroups())
    {
        std::vector<float>& scratch = state.groupScratch[static_cast<std::size_t>(depth)];
        scratch.resize(samples);
        MixGroup(state, *child, scratch.data(), frames, depth + 1);
        for (std::size_t i = 0; i < samples; ++i)
            out[i] += scratch[i];
    }
    for (ChannelSlot& slot : state.channels)
        if (slot.inUse && slot.group == &group)
            MixVoice(state, slot, out, frames, state.reverbSend.data());
    for (Dsp* dsp : group.GetDSPs())
        dsp->Process(out, frames, 2, state.sampleRate);
    float volume = 0;
    group.GetVolume(&volume);
    if (group.IsSilent())
        volume = 0;
    if (volume != 1.0f)
        for (std::size_t i = 0; i < samples; ++i)
            out[i] *= volume;
}
} // namespace

// Turns a handle into a slot only while the same use of it lasts. A handle with index 3 and
// generation 7 stops resolving once FreeSlot has moved slot 3 on to generation 8, even if the slot
// is in use again.
ChannelSlot* SystemState::Resolve(int index, std::uint32_t generation)
{
    if (index < 0 || index >= static_cast<int>(channels.size()))
        return nullptr;
    ChannelSlot& slot = channels[static_cast<std::size_t>(index)];
    return slot.inUse && slot.generation == generation ? &slot : nullptr;
}

// The new generation makes handles to the old voice fail in Resolve. The slot stays in the array,
// so loops over the channels can call this as they go.
void SystemState::FreeSlot(ChannelSlot& slot)
{
    slot.inUse = false;
    slot.sound = nullptr;
    slot.dspSource = nullptr;
    slot.group = nullptr;
    ++slot.generation;
}

void SystemState::Update3D(ChannelSlot& slot)
{
    if ((slot.mode & kMode3D) == 0)
    {
        slot.gain3D = 1;
        slot.pan3D = 0;
        slot.doppler = 1;
        return;
    }
    const Vector3 offset = Sub(slot.position3D, listenerPosition);
    const float distance = Length(offset);
    if (rolloffCallback != nullptr && (slot.mode & kMode3DCustomRolloff) != 0)
        slot.gain3D = std::clamp(rolloffCallback(slot.userData, distance), 0.0f, 1.0f);
    else
    {
        // Inverse-distance falloff: with minDistance 1 and distance 4, a rolloffScale of 1 gives
        // 1/4, a scale of 0.5 gives 1/2.5 = 0.4, and 0 gives no falloff. Nearer than minDistance
        // the gain stays at 1.
        const float scaled = slot.minDistance + rolloffScale * std::max(0.0f, distance - slot.minDistance);
        slot.gain3D = std::clamp(slot.minDistance / std::max(scaled, 0.000001f), 0.0f, 1.0f);
    }
    const Vector3 right = Cross(listenerUp, listenerForward);
    const float rightLength = Length(right);
    // The dot product over both lengths is the cosine of the angle to the listener's right, from
    // -1 to 1. A source at the listener or a degenerate orientation has no direction and stays
    // centred.
    slot.pan3D = distance > 0.000001f && rightLength > 0.000001f
                     ? slot.panLevel3D * Dot(offset, right) / (distance * rightLength)
                     : 0.0f;
    slot.doppler = 1;
    if (distance > 0.000001f && dopplerScale > 0.0f && slot.dopplerLevel > 0.0f)
    {
        const float scale = dopplerScale * slot.dopplerLevel;
        const float towardsListener = -Dot(slot.velocity3D, offset) / distance * scale;
        const float listenerTowards = Dot(listenerVelocity, offset) / distance * scale;
        // Approach from either side raises the pitch: a source closing at 34 with scale 1 gives
        // 340 / 306, about 1.11. The floor under the divisor keeps it positive for sources at or
        // above the speed of sound.
        const float factor = (kSpeedOfSound + listenerTowards) / std::max(1.0f, kSpeedOfSound - towardsListener);
        slot.doppler = std::clamp(factor, 0.1f, 10.0f);
    }
}

Result System::Update()
{
    std::lock_guard<std::recursive_mutex> guard(m_State->lock);
    if (!m_State->initialized)
        return kErrUninitialized;
    if (m_State->nullClock != nullptr)
    {
        // Works from the total time since the start, so rounding does not build up. At 48000 Hz
        // with blocks of 1024, 0.05 seconds makes 2400 frames due: two blocks are mixed and the
        // remaining 352 frames wait for a later call.
        const double elapsed = m_State->nullClock() - m_State->nullClockStart;
        const std::uint64_t due = elapsed > 0 ? static_cast<std::uint64_t>(elapsed * m_State->sampleRate) : 0;
        const unsigned int block = m_State->blockLength;
        m_State->nullClockScratch.resize(static_cast<std::size_t>(block) * 2);
        while (m_State->nullClockFrames + block <= due)
        {
            MixBlock(m_State->nullClockScratch.data(), block);
            m_State->nullClockFrames += block;
        }
    }
    for (ChannelSlot& slot : m_State->channels)
        if (slot.inUse)
            m_State->Update3D(slot);
    // The strongest active reverb around the listener drives the bus.
    m_State->reverbWeight = 0;
    Reverb3D* strongest = nullptr;
    for (Reverb3D* reverb : m_State->reverbs)
    {
        bool active = false;
        reverb->GetActive(&active);
        if (!active)
            continue;
        Vector3 position;
        float minDistance = 0, maxDistance = 0;
        reverb->Get3DAttributes(&position, &minDistance, &maxDistance);
        const float d = Length(Sub(position, m_State->listenerPosition));
        // With distances 5 and 15, a listener at 10 gets 0.5. Equal distances never reach the
        // division, as one of the first two tests catches them.
        float weight = d <= minDistance   ? 1.0f
                       : d >= maxDistance ? 0.0f
                                          : (maxDistance - d) / (maxDistance - minDistance);
        // The strict comparison keeps the first of equal reverbs and leaves the source null when
        // every weight is zero.
        if (weight > m_State->reverbWeight)
        {
            m_State->reverbWeight = weight;
            strongest = reverb;
        }
    }
    m_State->reverbSource = strongest;
    return kOk;
}

void System::MixBlock(float* out, unsigned int frames)
{
    std::lock_guard<std::recursive_mutex> guard(m_State->lock);
    SystemState& state = *m_State;
    const std::size_t samples = static_cast<std::size_t>(frames) * 2;
    if (!state.initialized || state.master == nullptr)
    {
        std::fill(out, out + samples, 0.0f);
        return;
    }
    // Voices add to the send as the tree is mixed, so it must be cleared and sized before MixGroup
    // runs.
    state.reverbSend.assign(samples, 0.0f);
    MixGroup(state, *state.master, out, frames, 0);
    if (state.reverbWeight > 0.0f && state.reverbSource != nullptr)
    {
        ReverbProperties properties;
        state.reverbSource->GetProperties(&properties);
        state.reverbBus.ProcessWet(state.reverbSend.data(), out, frames, state.sampleRate, properties,
                                   state.reverbWeight);
    }
    // Advanced last, so that every voice in the block measured its start against the same clock.
    // The early return above leaves the clock standing.
    state.dspClock += frames;
}

} // namespace platform::audio
