// State packing and unpacking of 500 observed transforms, as one
// synchronisation pass sends and a receiver applies them: time per send of
// the whole set, every transform moving each pass. The peer is a plain delta
// packer doing the same rule on the same values (a change bit per float, the
// float when it passed its threshold, the baseline kept) through one 64-bit
// accumulator. "max_us" is the slowest single send of the run. The
// "..._in_turns" cases run the two sides' passes in turns in one run; their
// "ours_per_peer" (the table's in-run column) is the figure to read on a
// shared machine.

#include "engine/network/ObservedStates.h"

#include "bench/PeerReport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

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
    static_assert(sizeof(TransformState) == kFloats * sizeof(float));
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

// The peer: bits go most significant first into a 64-bit accumulator that is
// flushed to the buffer 32 bits at a time.
class WordWriter
{
public:
    void Reset()
    {
        m_Words.clear();
        m_Acc = 0;
        m_Bits = 0;
    }
    // count <= 33
    void Put(uint64_t value, int count)
    {
        m_Acc = m_Acc << count | value;
        m_Bits += count;
        while (m_Bits >= 32)
        {
            m_Bits -= 32;
            m_Words.push_back(uint32_t(m_Acc >> m_Bits));
        }
    }
    const std::vector<uint32_t>& Finish()
    {
        if (m_Bits > 0)
            m_Words.push_back(uint32_t(m_Acc << (32 - m_Bits)));
        m_Bits = 0;
        return m_Words;
    }

private:
    std::vector<uint32_t> m_Words;
    uint64_t m_Acc = 0;
    int m_Bits = 0;
};

class WordReader
{
public:
    explicit WordReader(const std::vector<uint32_t>& words) : m_Words(words) {}
    uint32_t Take(int count)
    {
        if (m_Bits < count)
        {
            m_Acc = m_Acc << 32 | (m_Next < m_Words.size() ? m_Words[m_Next++] : 0u);
            m_Bits += 32;
        }
        m_Bits -= count;
        return uint32_t(m_Acc >> m_Bits) & uint32_t((uint64_t(1) << count) - 1);
    }

private:
    const std::vector<uint32_t>& m_Words;
    size_t m_Next = 0;
    uint64_t m_Acc = 0;
    int m_Bits = 0;
};

void PeerPack(WordWriter& writer, TransformState& state, float* baseline)
{
    const float* values = Values(state);
    for (int k = 0; k < kFloats; ++k)
    {
        if (std::fabs(values[k] - baseline[k]) < kThresholds[k])
        {
            writer.Put(0, 1);
            continue;
        }
        uint32_t bits;
        std::memcpy(&bits, &values[k], 4);
        writer.Put(uint64_t(1) << 32 | bits, 33);
        baseline[k] = values[k];
    }
}

void PeerUnpack(WordReader& reader, TransformState& state, const float* baseline, float* received)
{
    float* values = Values(state);
    for (int k = 0; k < kFloats; ++k)
    {
        float value = baseline[k];
        if (reader.Take(1) != 0)
        {
            const uint32_t bits = reader.Take(32);
            std::memcpy(&value, &bits, 4);
        }
        values[k] = received[k] = value;
    }
    // The rotation arrives normalised, as the transform applies it.
    float* q = state.rotation;
    const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (length < 0.00001f)
    {
        q[0] = q[1] = q[2] = 0;
        q[3] = 1;
        return;
    }
    for (int k = 0; k < 4; ++k)
        q[k] /= length;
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
        for (int i = 0; i < kTransforms; ++i)
            PeerPack(m_Writer, m_States[size_t(i)], &m_Baselines[size_t(i) * kFloats]);
        benchmark::DoNotOptimize(m_Writer.Finish().data());
    }

private:
    std::vector<TransformState> m_States = std::vector<TransformState>(kTransforms);
    std::vector<float> m_Baselines = std::vector<float>(size_t(kTransforms) * kFloats, 0.0f);
    WordWriter m_Writer;
    int m_Pass = 0;
};

// Both sides read one complete state per transform (every value behind its
// change bit, over an empty base) and keep what they read as the next base.
class OursUnpacking
{
public:
    OursUnpacking()
    {
        Views sender;
        Move(sender.states, 1);
        for (int i = 0; i < kTransforms; ++i)
        {
            std::vector<uint8_t> output;
            StatePacker packer(m_Stream, false, &sender.bases[size_t(i)], &output);
            SerializeTransformState(packer, sender.states[size_t(i)]);
        }
    }
    void Pass()
    {
        m_Stream.SetReadOffset(0);
        for (int i = 0; i < kTransforms; ++i)
        {
            // As the network manager receives: the scratch output written
            // over, and the state kept when whole.
            StatePacker packer(m_Stream, true, &m_Receiver.bases[size_t(i)], &m_Output, StatePacker::kOverwrite);
            SerializeTransformState(packer, m_Receiver.states[size_t(i)]);
            packer.FinishOutput();
            if (packer.ReadOK())
                m_Received[size_t(i)].swap(m_Output);
        }
        benchmark::DoNotOptimize(m_Receiver.states.data());
    }

private:
    Views m_Receiver;
    BitStream m_Stream;
    std::vector<std::vector<uint8_t>> m_Received = std::vector<std::vector<uint8_t>>(kTransforms);
    std::vector<uint8_t> m_Output;
};

class PeerUnpacking
{
public:
    PeerUnpacking()
    {
        std::vector<TransformState> sent(kTransforms);
        Move(sent, 1);
        WordWriter writer;
        for (int i = 0; i < kTransforms; ++i)
            PeerPack(writer, sent[size_t(i)], &m_Received[size_t(i) * kFloats]);
        m_Words = writer.Finish();
    }
    void Pass()
    {
        WordReader reader(m_Words);
        for (int i = 0; i < kTransforms; ++i)
        {
            const size_t at = size_t(i) * kFloats;
            PeerUnpack(reader, m_States[size_t(i)], &m_Empty[at], &m_Received[at]);
        }
        benchmark::DoNotOptimize(m_States.data());
    }

private:
    std::vector<TransformState> m_States = std::vector<TransformState>(kTransforms);
    std::vector<float> m_Empty = std::vector<float>(size_t(kTransforms) * kFloats, 0.0f);
    std::vector<float> m_Received = m_Empty;
    std::vector<uint32_t> m_Words;
};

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
// benchmark's time the timed side's, "max_us" its slowest pass.
template <class Ours, class Peer>
void InTurns(benchmark::State& run, bool oursTimed)
{
    Ours ours;
    Peer peer;
    const bench_peer::LargestFrames slowest =
        bench_peer::RunInTurns(run, oursTimed, [&] { return TimedPass(ours); }, [&] { return TimedPass(peer); });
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

ORVEX_BENCHMARK_PEER_MAIN()
