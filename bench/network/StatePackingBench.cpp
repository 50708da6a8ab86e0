// State packing and unpacking of 500 observed transforms, as one
// synchronisation pass sends and a receiver applies them: time per send of
// the whole set, with every transform moving each pass.

#include "engine/network/ObservedStates.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Orvex;

namespace
{
constexpr int kTransforms = 500;

struct Views
{
    std::vector<TransformState> states = std::vector<TransformState>(kTransforms);
    std::vector<std::vector<uint8_t>> bases = std::vector<std::vector<uint8_t>>(kTransforms);
};

void Move(Views& views, int pass)
{
    for (int i = 0; i < kTransforms; ++i)
        views.states[size_t(i)].position[i % 3] = float(pass) * 0.01f + float(i);
}

void BM_PackTransforms(benchmark::State& run)
{
    Views views;
    BitStream stream;
    int pass = 0;
    for (auto _ : run)
    {
        Move(views, ++pass);
        stream.Reset();
        for (int i = 0; i < kTransforms; ++i)
        {
            std::vector<uint8_t> output;
            output.reserve(40);
            StatePacker packer(stream, false, &views.bases[size_t(i)], &output);
            SerializeTransformState(packer, views.states[size_t(i)]);
            views.bases[size_t(i)].swap(output);
        }
        benchmark::DoNotOptimize(stream.Data());
    }
    run.SetLabel("us per send of 500 transforms");
}

void BM_UnpackTransforms(benchmark::State& run)
{
    Views sender, receiver;
    Move(sender, 1);
    BitStream stream;
    for (int i = 0; i < kTransforms; ++i)
    {
        std::vector<uint8_t> output;
        StatePacker packer(stream, false, &sender.bases[size_t(i)], &output);
        SerializeTransformState(packer, sender.states[size_t(i)]);
    }
    for (auto _ : run)
    {
        stream.SetReadOffset(0);
        for (int i = 0; i < kTransforms; ++i)
        {
            std::vector<uint8_t> output;
            output.reserve(40);
            StatePacker packer(stream, true, &receiver.bases[size_t(i)], &output);
            SerializeTransformState(packer, receiver.states[size_t(i)]);
        }
        benchmark::DoNotOptimize(receiver.states.data());
    }
}
} // namespace

BENCHMARK(BM_PackTransforms)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnpackTransforms)->Unit(benchmark::kMicrosecond);
