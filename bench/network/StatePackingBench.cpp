// State packing and unpacking of 500 observed transforms, as one
// synchronisation pass sends and a receiver applies them: time per send of the
// whole set, every transform moving each pass. The peer is a delta packer
// written by hand for the same rule on the same values (a change bit per float,
// the float when it passed its threshold, the baseline kept), putting out the
// wire format's own bytes with whole 64-bit stores and one branch a value, and
// reading them back with one load and one check a value, each receiver's
// state kept in place. Both sides walk their views by pointer. Packing puts
// the set into one stream; receiving reads a message a view, as the network
// manager receives them: each state the last field of its own message (a
// received stream, its zero slack after it), so neither side knows where a
// state ends before reading it. Ours receives over each view's kept state
// as a receiver of transforms holds it, the kind's floats packed tight
// (KeptTransform), a pass's initial states and its updates in loops of
// their own. The in-turns cases check that both sides put out the
// same bytes, or took every state whole and read the same states. "max_us" is
// the slowest single send of the run.
// The "..._in_turns" cases run the two sides' passes in turns in one run;
// their "ours_per_peer" (the table's in-run column) is the figure to read on a
// shared machine.

#include "engine/network/NetworkMessages.h"
#include "engine/network/NetworkViewID.h"
#include "engine/network/ObservedStates.h"
#include "platform/network/NetPeer.h"

#include "bench/PeerReport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>
#include <xmmintrin.h>

using namespace Orvex;

namespace
{
constexpr int kTransforms = 500;
constexpr int kFloats = 10;
constexpr float kThresholds[kFloats] = {0.00001f, 0.00001f, 0.00001f, 0.0001f,  0.0001f,
                                        0.0001f,  0.0001f,  0.00001f, 0.00001f, 0.00001f};

struct Views
{
    std::vector<TransformState> states = std::vector<TransformState>(kTransforms);
    std::vector<std::vector<uint8_t>> bases = std::vector<std::vector<uint8_t>>(kTransforms);
};

void Move(std::vector<TransformState>& states, int pass)
{
    for (int i = 0; i < kTransforms; ++i)
        states[size_t(i)].position[i % 3] = float(pass) * 0.01f + float(i);
}

float* Values(TransformState& state)
{
    static_assert(sizeof(TransformState) == kFloats * sizeof(float) && offsetof(TransformState, rotation) == 12);
    return state.position;
}

// Times each iteration on its own so the slowest one can be reported.
class SlowestIteration
{
public:
    void Start() { m_Start = std::chrono::steady_clock::now(); }
    void Stop()
    {
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - m_Start).count();
        m_Max = std::max(m_Max, us);
    }
    void Report(benchmark::State& run) const { run.counters["max_us"] = m_Max; }

private:
    std::chrono::steady_clock::time_point m_Start;
    double m_Max = 0;
};

// The peer: a packer written by hand for this one rule, putting out the
// wire format's own bytes (bits most significant first, each byte's top bit
// first, as BitStream lays them): every value goes into a 64-bit word held
// left-aligned, which is stored whole at the byte its first pending bit
// lies in, so that no value waits for a flush and the only branch a value
// takes is whether it moved. The buffer is sized once; the stores past the
// used bits only ever write zeros there.
class WireWriter
{
public:
    explicit WireWriter(size_t mostBits) : m_Bytes(mostBits / 8 + 16) {}
    void Reset()
    {
        m_At = 0;
        m_Acc = 0;
        m_Fill = 0;
    }
    // Puts the fields fields(put) gives through put(value, count <= 33),
    // the word and position held in locals meanwhile (stores of bytes could
    // otherwise be the members'). The word holds its pending bits at the
    // bottom (those above them are left over, shifted out as it fills) and
    // goes to the buffer whole when the next field would fill it.
    template <class Fields>
    [[gnu::always_inline]] void PutEach(Fields fields)
    {
        uint8_t* const data = m_Bytes.data();
        size_t at = m_At;
        uint64_t acc = m_Acc;
        unsigned fill = m_Fill;
        fields(
            [&](uint64_t value, unsigned count)
            {
                acc |= value << (64 - fill - count);
                fill += count;
                if (fill < 32)
                    return;
                const uint64_t word = __builtin_bswap64(acc);
                std::memcpy(data + at, &word, 8);
                at += fill / 8;
                acc = fill < 64 ? acc << (fill & ~7u) : 0;
                fill &= 7;
            });
        m_At = at;
        m_Acc = acc;
        m_Fill = fill;
    }
    const uint8_t* Data() const { return m_Bytes.data(); }
    size_t BitsUsed() const { return m_At * 8 + m_Fill; }
    // The bits still in the word go to the buffer, zeros after them.
    void Finish()
    {
        const uint64_t word = __builtin_bswap64(m_Acc);
        std::memcpy(m_Bytes.data() + m_At, &word, 8);
    }

private:
    std::vector<uint8_t> m_Bytes;
    size_t m_At = 0;
    uint64_t m_Acc = 0;
    unsigned m_Fill = 0;
};

// The most bits a pass of the set takes: every float moved.
constexpr size_t kMostBits = size_t(kTransforms) * kFloats * 33;

// One state through put(value, count), the writer's word in locals.
template <class Put>
[[gnu::always_inline]] inline void PeerPack(Put& put, TransformState& state, float* baseline)
{
    // In locals, which the byte stores cannot touch: nothing is reloaded after one.
    float values[kFloats], kept[kFloats];
    std::memcpy(values, Values(state), sizeof values);
    std::memcpy(kept, baseline, sizeof kept);
    for (int k = 0; k < kFloats; ++k)
    {
        // Selected, not branched on: the word's fill is the one branch.
        const bool moved = !(std::fabs(values[k] - kept[k]) < kThresholds[k]);
        uint32_t bits;
        std::memcpy(&bits, &values[k], 4);
        put(moved ? uint64_t(1) << 32 | bits : 0, moved ? 33 : 1);
        kept[k] = moved ? values[k] : kept[k];
    }
    std::memcpy(baseline, kept, sizeof kept);
}

// The states in a row, the writer's word held in locals across all of them.
void PeerPackAll(WireWriter& writer, TransformState* states, float* baselines, int count)
{
    writer.PutEach(
        [&](auto put)
        {
            for (int i = 0; i < count; ++i)
                PeerPack(put, states[i], baselines + size_t(i) * kFloats);
        });
}

// The rotation arrives normalised, as the transform applies it: one
// square root and one four-wide division.
[[gnu::always_inline]] inline void StoreNormalized(TransformState& state, float x, float y, float z, float w)
{
    const float length = _mm_cvtss_f32(_mm_sqrt_ss(_mm_set1_ps(x * x + y * y + z * z + w * w)));
    if (length < 0.00001f)
    {
        const float identity[4] = {0, 0, 0, 1};
        std::memcpy(state.rotation, identity, sizeof identity);
        return;
    }
    _mm_storeu_ps(state.rotation, _mm_div_ps(_mm_setr_ps(x, y, z, w), _mm_set1_ps(length)));
}

// Reads a state from a message, start its first bit and end the message's
// last: a value's 32 bits leave the next bit's place in its byte as it was,
// so each value's place there is known from its index, and it is one
// 64-bit load at a byte that moves four a moved value, after a check that
// the load starts within the message's bytes (the zero slack after them
// holds the word), and one check of the whole that it did not pass the
// end. Nothing is kept before that; false, changing nothing, when the
// state was cut short.
[[gnu::always_inline]] inline bool PeerUnpack(const uint8_t* data, size_t start, size_t end, TransformState& state,
                                              float* kept)
{
    // In registers, one per value (constant indices), until the state is
    // whole; the rotation's as floats, in the vector registers, where they
    // wait for its square root without crowding the integer ones.
    uint32_t read[kFloats];
    float rotation[4];
    const uint8_t* at = data + start / 8;
    const unsigned place = unsigned(start % 8);
    const uint8_t* const used = data + (end + 7) / 8;
    const auto take = [&](auto index) __attribute__((always_inline))
    {
        constexpr size_t k = decltype(index)::value;
        if (at + k / 8 >= used) [[unlikely]]
            return false;
        uint64_t word;
        std::memcpy(&word, at + k / 8, 8);
        word = __builtin_bswap64(word) << (place + k % 8);
        const bool moved = (word >> 63) != 0;
        const uint32_t bits = moved ? uint32_t(word >> 31) : std::bit_cast<uint32_t>(kept[k]);
        if constexpr (k >= 3 && k < 7)
            rotation[k - 3] = std::bit_cast<float>(bits);
        else
            read[k] = bits;
        at += moved ? 4 : 0;
        return true;
    };
    const bool whole = [&]<size_t... K>(std::index_sequence<K...>) __attribute__((always_inline))
    { return (take(std::integral_constant<size_t, K>{}) && ...); }(std::make_index_sequence<kFloats>{});
    const size_t bit = size_t(at - data) * 8 + place + kFloats;
    if (!whole || bit > end) [[unlikely]]
        return false;
    // Each value stored on its own from its register, the rotation
    // normalised from the registers.
    float* fields = Values(state);
    [&]<size_t... K>(std::index_sequence<K...>) __attribute__((always_inline))
    {
        (((K >= 3 && K < 7) ? void(kept[K] = rotation[(K - 3) % 4])
                            : void(kept[K] = fields[K] = std::bit_cast<float>(read[K]))),
         ...);
    }(std::make_index_sequence<kFloats>{});
    StoreNormalized(state, rotation[0], rotation[1], rotation[2], rotation[3]);
    return true;
}

// The four sides, each one send (or receive) of the whole set per Pass.
class OursPacking
{
public:
    void Pass()
    {
        Move(m_Views.states, ++m_Pass);
        m_Stream.Reset();
        for (int i = 0; i < kTransforms; ++i)
        {
            // As the network manager sends: the scratch output written over.
            {
                StatePacker packer(m_Stream, false, &m_Views.bases[size_t(i)], &m_Output, StatePacker::kOverwrite);
                SerializeTransformState(packer, m_Views.states[size_t(i)]);
            }
            // The new state becomes the base; the old base's buffer is reused.
            m_Views.bases[size_t(i)].swap(m_Output);
        }
        benchmark::DoNotOptimize(m_Stream.Data());
    }
    const uint8_t* Bytes() const { return m_Stream.Data(); }
    size_t Bits() const { return m_Stream.BitsUsed(); }

private:
    Views m_Views;
    BitStream m_Stream;
    std::vector<uint8_t> m_Output;
    int m_Pass = 0;
};

class PeerPacking
{
public:
    void Pass()
    {
        Move(m_States, ++m_Pass);
        m_Writer.Reset();
        PeerPackAll(m_Writer, m_States.data(), m_Baselines.data(), kTransforms);
        m_Writer.Finish();
        benchmark::DoNotOptimize(m_Writer.Data());
    }
    const uint8_t* Bytes() const { return m_Writer.Data(); }
    size_t Bits() const { return m_Writer.BitsUsed(); }

private:
    std::vector<TransformState> m_States = std::vector<TransformState>(kTransforms);
    std::vector<float> m_Baselines = std::vector<float>(size_t(kTransforms) * kFloats, 0.0f);
    WireWriter m_Writer{kMostBits};
    int m_Pass = 0;
};

// What one pass of the sender sent, a message a view as the network
// manager sends it: its header (a time stamp, the message's kind, the
// view's ID), then the state of one of 500 moved transforms over an empty
// base (a view's initial state). Where each state starts is kept beside it.
struct SentMessage
{
    BitStream stream;
    size_t stateAt = 0;
};

std::vector<SentMessage> SentMessages()
{
    Views sender;
    Move(sender.states, 1);
    std::vector<SentMessage> messages(kTransforms);
    for (int i = 0; i < kTransforms; ++i)
    {
        BitStream& stream = messages[size_t(i)].stream;
        stream.WriteUInt8(kNetTimestamp);
        stream.WriteUInt64(uint64_t(1000 + i));
        stream.WriteUInt8(kMsgStateUpdate);
        WriteNetworkViewID(stream, NetworkViewID::Allocated(uint32_t(i + 1)));
        messages[size_t(i)].stateAt = stream.BitsUsed();
        std::vector<uint8_t> output;
        StatePacker packer(stream, false, &sender.bases[size_t(i)], &output);
        SerializeTransformState(packer, sender.states[size_t(i)]);
    }
    return messages;
}

// Both sides read one complete state per message (every value behind its
// change bit, over an empty base) and keep what they read as the next base:
// ours, as the network manager receives, from a stream built over the
// message's bytes through the reader that read its header (here made where
// the header ended, which the stream's read position holds), over the state
// it kept, in place, the first pass over none (a view's initial state). A
// state either side could not take whole (which the network manager would
// read through a packer, to report it) fails the run: a pass as timed,
// counting them, runs before and after.
class OursUnpacking
{
public:
    OursUnpacking()
    {
        for (const SentMessage& sent : SentMessages())
            m_Messages.emplace_back(sent.stream.Data(), sent.stream.BytesUsed(), sent.stream.BitsUsed())
                .SetReadOffset(sent.stateAt);
    }
    void Pass()
    {
        // The first pass is of initial states, every later one of updates:
        // a pass's kind is known from its messages, not tested per view.
        if (m_First)
            ReceiveAll<true, false>();
        else
            ReceiveAll<false, false>();
        m_First = false;
        benchmark::DoNotOptimize(m_States.data());
    }
    // A pass of updates, as timed, counting the states not taken whole.
    int Unreceived() { return ReceiveAll<false, true>(); }
    const TransformState& State(int i) const { return m_States[size_t(i)]; }

private:
    // Each message's state read from where its header ended.
    template <bool initial, bool counted>
    [[gnu::noinline]] int ReceiveAll()
    {
        const BitStream* message = m_Messages.data();
        KeptTransform* kept = m_Received.data();
        TransformState* state = m_States.data();
        int unreceived = 0;
        for (int i = 0; i < kTransforms; ++i, ++message, ++kept, ++state)
        {
            BitStream::Reader reader(*message, message->ReadOffset());
            // An update goes through the receive chosen for an update, the
            // counted pass through the one that also takes a first state, so
            // that both are checked against the peer.
            const bool received = initial || counted ? ReceiveTransformStateInPlace(reader, *kept, initial, *state)
                                                     : ReceiveTransformUpdateInPlace(reader, *kept, *state);
            if (counted && !received)
                ++unreceived;
        }
        return unreceived;
    }

    // A stream built over each message's bytes, read from where its state starts.
    std::vector<BitStream> m_Messages;
    std::vector<TransformState> m_States = std::vector<TransformState>(kTransforms);
    std::vector<KeptTransform> m_Received = std::vector<KeptTransform>(kTransforms);
    bool m_First = true;
};

// The same messages' bytes, each with the zero slack a received stream has
// after its last byte.
class PeerUnpacking
{
public:
    PeerUnpacking()
    {
        for (const SentMessage& sent : SentMessages())
        {
            Message& message = m_Messages.emplace_back();
            // In one buffer of just that size.
            message.bytes.resize(sent.stream.BytesUsed() + 8);
            std::memcpy(message.bytes.data(), sent.stream.Data(), sent.stream.BytesUsed());
            message.stateAt = sent.stateAt;
            message.end = sent.stream.BitsUsed();
        }
    }
    void Pass()
    {
        ReceiveAll<false>();
        benchmark::DoNotOptimize(m_States.data());
    }
    int Unreceived() { return ReceiveAll<true>(); }
    const TransformState& State(int i) const { return m_States[size_t(i)]; }

private:
    template <bool counted>
    [[gnu::noinline]] int ReceiveAll()
    {
        const Message* message = m_Messages.data();
        float* kept = m_Kept.data();
        TransformState* state = m_States.data();
        int unreceived = 0;
        for (int i = 0; i < kTransforms; ++i, ++message, kept += kFloats, ++state)
        {
            const bool received = PeerUnpack(message->bytes.data(), message->stateAt, message->end, *state, kept);
            if (counted && !received)
                ++unreceived;
        }
        return unreceived;
    }

    struct Message
    {
        std::vector<uint8_t> bytes;
        size_t stateAt = 0;
        size_t end = 0;
    };
    std::vector<Message> m_Messages;
    std::vector<TransformState> m_States = std::vector<TransformState>(kTransforms);
    // The first receive reads over zeros, as over no base.
    std::vector<float> m_Kept = std::vector<float>(size_t(kTransforms) * kFloats, 0.0f);
};

// Both sides must have put out the same bits (or, receiving the same
// messages, read the same states), or the comparison is of two different jobs.
template <class Ours, class Peer>
const char* Differs(Ours& ours, Peer& peer)
{
    if constexpr (requires { ours.State(0); })
    {
        if (ours.Unreceived() != 0 || peer.Unreceived() != 0)
            return "a state was not received whole";
        for (int i = 0; i < kTransforms; ++i)
            if (std::memcmp(&ours.State(i), &peer.State(i), sizeof(TransformState)) != 0)
                return "the two sides read different states";
    }
    else if (ours.Bits() != peer.Bits() || std::memcmp(ours.Bytes(), peer.Bytes(), (ours.Bits() + 7) / 8) != 0)
        return "the two sides' bits differ";
    return nullptr;
}

template <class Side>
void OneSide(benchmark::State& run)
{
    Side side;
    SlowestIteration slowest;
    for (auto _ : run)
    {
        slowest.Start();
        side.Pass();
        slowest.Stop();
    }
    slowest.Report(run);
    run.SetLabel("us per pass of 500 transforms");
}

template <class Side>
double TimedPass(Side& side)
{
    const auto start = std::chrono::steady_clock::now();
    side.Pass();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The two sides' passes take turns, so a change of load on the shared
// machine falls on both alike: the run's own ratio is "ours_per_peer", the
// benchmark's time the timed side's, "max_us" its slowest pass. A run whose
// sides put out different bits, before or after, fails.
template <class Ours, class Peer>
void InTurns(benchmark::State& run, bool oursTimed)
{
    Ours ours;
    Peer peer;
    ours.Pass();
    peer.Pass();
    if (const char* fault = Differs(ours, peer))
    {
        run.SkipWithError(fault);
        return;
    }
    const bench_peer::LargestFrames slowest = bench_peer::RunInTurns(
        run, oursTimed, [&] { return TimedPass(ours); }, [&] { return TimedPass(peer); });
    if (const char* fault = Differs(ours, peer))
    {
        run.SkipWithError(fault);
        return;
    }
    run.counters["max_us"] = (oursTimed ? slowest.ours : slowest.peer) * 1e6;
    run.SetLabel("us per pass of 500 transforms");
}

void OursPackInTurns(benchmark::State& run)
{
    InTurns<OursPacking, PeerPacking>(run, true);
}
void PeerPackInTurns(benchmark::State& run)
{
    InTurns<OursPacking, PeerPacking>(run, false);
}
void OursUnpackInTurns(benchmark::State& run)
{
    InTurns<OursUnpacking, PeerUnpacking>(run, true);
}
void PeerUnpackInTurns(benchmark::State& run)
{
    InTurns<OursUnpacking, PeerUnpacking>(run, false);
}
} // namespace

BENCHMARK(OneSide<OursPacking>)->Name("ours/pack_500_transforms")->Unit(benchmark::kMicrosecond);
BENCHMARK(OneSide<PeerPacking>)->Name("peer/pack_500_transforms")->Unit(benchmark::kMicrosecond);
BENCHMARK(OneSide<OursUnpacking>)->Name("ours/unpack_500_transforms")->Unit(benchmark::kMicrosecond);
BENCHMARK(OneSide<PeerUnpacking>)->Name("peer/unpack_500_transforms")->Unit(benchmark::kMicrosecond);
BENCHMARK(OursPackInTurns)->Name("ours/pack_in_turns")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(PeerPackInTurns)->Name("peer/pack_in_turns")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(OursUnpackInTurns)->Name("ours/unpack_in_turns")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(PeerUnpackInTurns)->Name("peer/unpack_in_turns")->UseManualTime()->Unit(benchmark::kMicrosecond);

ORVEX_BENCHMARK_PEER_MAIN_WITH_GOALS({{"pack_in_turns", 1.0}, {"unpack_in_turns", 1.0}})
