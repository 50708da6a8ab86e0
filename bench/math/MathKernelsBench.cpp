// SIMD matrix and skinning kernels against their scalar references.
#include "engine/base/math/MatrixKernels.h"
#include "engine/base/math/SkinningKernels.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace Orvex
{
namespace
{

// Times matrix and skinning kernels in pairs, the SIMD version and its scalar reference going
// through the same template with the same inputs. Each run seeds its own generator with a fixed
// number and prepares its arrays before the timed loop, so the two runs of a pair differ only in
// the kernel passed as template argument. kBones is both the size of the skinning palette and the
// bound that keeps the generated bone indices inside it.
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
    // All three come from one generator in this order, so a and b differ from each other but
    // repeat from run to run. Filling out as well gives it its size and touches its memory before
    // timing starts.
    auto a = RandomMatrices(count, rng), b = RandomMatrices(count, rng), out = RandomMatrices(count, rng);
    for (auto _ : state)
    {
        Kernel(a.data(), b.data(), out.data(), count);
        // The pointer escapes here and the clobber makes the compiler assume its memory is read,
        // so the kernel's writes can't be dropped as unused.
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
    // There is one base matrix against count of a and b, so a kernel timed here may read base[0]
    // only.
    auto base = RandomMatrices(1, rng), a = RandomMatrices(count, rng), b = RandomMatrices(count, rng),
         out = RandomMatrices(count, rng);
    for (auto _ : state)
    {
        Kernel(base.data(), a.data(), b.data(), out.data(), count);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Bones spread over the palette in a fixed pattern, equal weights.
template <class Influence>
std::vector<Influence> Influences(size_t count)
{
    std::vector<Influence> influences(count);
    for (size_t v = 0; v < count; ++v)
    {
        if constexpr (std::is_same_v<Influence, int32_t>)
        {
            influences[v] = static_cast<int32_t>((v * 7) % kBones);
        }
        else
        {
            // The influence type's own weight array sets the count: two weights of 0.5 or four of
            // 0.25, adding up to 1.
            constexpr size_t kPerVertex = std::size(Influence{}.weight);
            for (size_t j = 0; j < kPerVertex; ++j)
            {
                influences[v].weight[j] = 1.0f / kPerVertex;
                // Steps of 13 keep one vertex's bones distinct, as 3 * 13 = 39 stays below 64.
                // Vertex 10 with four weights gets bones 6, 19, 32 and 45.
                influences[v].boneIndex[j] = static_cast<int32_t>((v * 7 + j * 13) % kBones);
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
    auto influences = Influences<Influence>(vertices);
    // Floats is the number of floats per vertex in both buffers, so 10,000 vertices of 10 floats
    // make 100,000.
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

// The influence type and float count must fit the kernel's vertex layout, since the buffers are
// sized from them.
BENCHMARK(Skinning<int32_t, Skin1BonePNT, 10>)->Name("Skin1BonePNT/simd")->Arg(10000);
BENCHMARK(Skinning<int32_t, Skin1BonePNTScalar, 10>)->Name("Skin1BonePNT/scalar")->Arg(10000);
BENCHMARK(Skinning<SkinWeights2, Skin2BonesPN, 6>)->Name("Skin2BonesPN/simd")->Arg(10000);
BENCHMARK(Skinning<SkinWeights2, Skin2BonesPNScalar, 6>)->Name("Skin2BonesPN/scalar")->Arg(10000);
BENCHMARK(Skinning<SkinWeights4, Skin4BonesP, 3>)->Name("Skin4BonesP/simd")->Arg(10000);
BENCHMARK(Skinning<SkinWeights4, Skin4BonesPScalar, 3>)->Name("Skin4BonesP/scalar")->Arg(10000);
BENCHMARK(Skinning<SkinWeights4, Skin4BonesPNT, 10>)->Name("Skin4BonesPNT/simd")->Arg(10000);
BENCHMARK(Skinning<SkinWeights4, Skin4BonesPNTScalar, 10>)->Name("Skin4BonesPNT/scalar")->Arg(10000);

} // namespace Orvex
