// State packing and unpacking of 500 observed transforms, as one
// synchronisation pass sends and a receiver applies them: time per send of
// the whole set, every transform moving each pass. The peer is a plain delta
// packer doing the same rule on the same values (a change bit per float, the
// float when it passed its threshold, the baseline kept) through one 64-bit
// accumulator. "max_us" is the slowest single send of the run.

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

void BM_OursPack(benchmark::State& run)
{
    Views views;
    BitStream stream;
    std::vector<uint8_t> output;
    SlowestIteration slowest;
    int pass = 0;
    for (auto _ : run)
    {
        slowest.Start();
        Move(views.states, ++pass);
        stream.Reset();
        for (int i = 0; i < kTransforms; ++i)
        {
            output.clear();
            StatePacker packer(stream, false, &views.bases[size_t(i)], &output);
            SerializeTransformState(packer, views.states[size_t(i)]);
            // The new state becomes the base; the old base's buffer is reused.
            views.bases[size_t(i)].swap(output);
        }
        benchmark::DoNotOptimize(stream.Data());
        slowest.Stop();
    }
    slowest.Report(run);
    run.SetLabel("us per send of 500 transforms");
}

void BM_PeerPack(benchmark::State& run)
{
    std::vector<TransformState> states(kTransforms);
    std::vector<float> baselines(size_t(kTransforms) * kFloats, 0.0f);
    WordWriter writer;
    SlowestIteration slowest;
    int pass = 0;
    for (auto _ : run)
    {
        slowest.Start();
        Move(states, ++pass);
        writer.Reset();
        for (int i = 0; i < kTransforms; ++i)
            PeerPack(writer, states[size_t(i)], &baselines[size_t(i) * kFloats]);
        benchmark::DoNotOptimize(writer.Finish().data());
        slowest.Stop();
    }
    slowest.Report(run);
    run.SetLabel("us per send of 500 transforms");
}

// Both sides read one complete state per transform (every value behind its
// change bit, over an empty base) and keep what they read as the next base.
void BM_OursUnpack(benchmark::State& run)
{
    Views sender, receiver;
    Move(sender.states, 1);
    BitStream stream;
    for (int i = 0; i < kTransforms; ++i)
    {
        std::vector<uint8_t> output;
        StatePacker packer(stream, false, &sender.bases[size_t(i)], &output);
        SerializeTransformState(packer, sender.states[size_t(i)]);
    }
    std::vector<std::vector<uint8_t>> received(kTransforms);
    std::vector<uint8_t> output;
    SlowestIteration slowest;
    for (auto _ : run)
    {
        slowest.Start();
        stream.SetReadOffset(0);
        for (int i = 0; i < kTransforms; ++i)
        {
            output.clear();
            StatePacker packer(stream, true, &receiver.bases[size_t(i)], &output);
            SerializeTransformState(packer, receiver.states[size_t(i)]);
            if (packer.ReadOK())
                received[size_t(i)].swap(output);
        }
        benchmark::DoNotOptimize(receiver.states.data());
        slowest.Stop();
    }
    slowest.Report(run);
}

void BM_PeerUnpack(benchmark::State& run)
{
    std::vector<TransformState> sent(kTransforms), states(kTransforms);
    Move(sent, 1);
    std::vector<float> empty(size_t(kTransforms) * kFloats, 0.0f), received = empty;
    WordWriter writer;
    for (int i = 0; i < kTransforms; ++i)
        PeerPack(writer, sent[size_t(i)], &received[size_t(i) * kFloats]);
    const std::vector<uint32_t> words = writer.Finish();
    SlowestIteration slowest;
    for (auto _ : run)
    {
        slowest.Start();
        WordReader reader(words);
        for (int i = 0; i < kTransforms; ++i)
        {
            const size_t at = size_t(i) * kFloats;
            PeerUnpack(reader, states[size_t(i)], &empty[at], &received[at]);
        }
        benchmark::DoNotOptimize(states.data());
        slowest.Stop();
    }
    slowest.Report(run);
}
} // namespace

BENCHMARK(BM_OursPack)->Name("ours/pack_500_transforms")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerPack)->Name("peer/pack_500_transforms")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OursUnpack)->Name("ours/unpack_500_transforms")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerUnpack)->Name("peer/unpack_500_transforms")->Unit(benchmark::kMicrosecond);

ORVEX_BENCHMARK_PEER_MAIN()
