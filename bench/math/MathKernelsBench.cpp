// SIMD matrix and skinning kernels against their scalar references.
#include "engine/base/math/MatrixKernels.h"
#include "engine/base/math/SkinningKernels.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int kBones = 64;

std::vector<Matrix4x4f> RandomMatrices(size_t count, std::mt19937& rng)
{
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    std::vector<Matrix4x4f> matrices(count);
    for (auto& m : matrices)
        for (float& f : m.m_Data)
            f = dist(rng);
    return matrices;
}

template <auto Kernel>
void MatrixArray(benchmark::State& state)
{
    std::mt19937 rng(1);
    const uint32_t count = static_cast<uint32_t>(state.range(0));
    auto a = RandomMatrices(count, rng), b = RandomMatrices(count, rng), out = RandomMatrices(count, rng);
    for (auto _ : state)
    {
        Kernel(a.data(), b.data(), out.data(), count);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

template <auto Kernel>
void TripleArray(benchmark::State& state)
{
    std::mt19937 rng(2);
    const uint32_t count = static_cast<uint32_t>(state.range(0));
    auto base = RandomMatrices(1, rng), a = RandomMatrices(count, rng), b = RandomMatrices(count, rng), out = RandomMatrices(count, rng);
    for (auto _ : state)
    {
        Kernel(base.data(), a.data(), b.data(), out.data(), count);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

template <class Influence>
std::vector<Influence> RandomInfluences(size_t count, std::mt19937& rng)
{
    std::uniform_int_distribution<int> bone(0, kBones - 1);
    std::vector<Influence> influences(count);
    for (auto& inf : influences)
    {
        if constexpr (std::is_same_v<Influence, int32_t>)
        {
            inf = bone(rng);
        }
        else
        {
            for (size_t j = 0; j < std::size(inf.weight); ++j)
            {
                inf.weight[j] = 1.0f / std::size(inf.weight);
                inf.boneIndex[j] = bone(rng);
            }
        }
    }
    return influences;
}

template <class Influence, auto Kernel, int Floats>
void Skinning(benchmark::State& state)
{
    std::mt19937 rng(3);
    const size_t vertices = static_cast<size_t>(state.range(0));
    auto palette = RandomMatrices(kBones, rng);
    auto influences = RandomInfluences<Influence>(vertices, rng);
    std::vector<float> in(vertices * Floats, 0.5f), out(vertices * Floats);
    for (auto _ : state)
    {
        Kernel(palette.data(), kBones, in.data(), in.data() + in.size(), influences.data(), out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * vertices);
}

} // namespace

BENCHMARK(MatrixArray<MatrixProductArray4x4>)->Name("MatrixProductArray/simd")->Arg(256);
BENCHMARK(MatrixArray<MatrixProductArray4x4Scalar>)->Name("MatrixProductArray/scalar")->Arg(256);
BENCHMARK(TripleArray<MatrixTripleProductArray4x4>)->Name("MatrixTripleProductArray/simd")->Arg(256);
BENCHMARK(TripleArray<MatrixTripleProductArray4x4Scalar>)->Name("MatrixTripleProductArray/scalar")->Arg(256);

BENCHMARK(Skinning<int32_t, Skin1BonePNT, 10>)->Name("Skin1BonePNT/simd")->Arg(10000);
BENCHMARK(Skinning<int32_t, Skin1BonePNTScalar, 10>)->Name("Skin1BonePNT/scalar")->Arg(10000);
BENCHMARK(Skinning<SkinWeights2, Skin2BonesPN, 6>)->Name("Skin2BonesPN/simd")->Arg(10000);
BENCHMARK(Skinning<SkinWeights2, Skin2BonesPNScalar, 6>)->Name("Skin2BonesPN/scalar")->Arg(10000);
BENCHMARK(Skinning<SkinWeights4, Skin4BonesP, 3>)->Name("Skin4BonesP/simd")->Arg(10000);
BENCHMARK(Skinning<SkinWeights4, Skin4BonesPScalar, 3>)->Name("Skin4BonesP/scalar")->Arg(10000);
BENCHMARK(Skinning<SkinWeights4, Skin4BonesPNT, 10>)->Name("Skin4BonesPNT/simd")->Arg(10000);
BENCHMARK(Skinning<SkinWeights4, Skin4BonesPNTScalar, 10>)->Name("Skin4BonesPNT/scalar")->Arg(10000);
