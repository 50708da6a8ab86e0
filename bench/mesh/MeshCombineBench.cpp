// Static batching's combine: 1,000 box-sized meshes (24 vertices, normals,
// one UV set) moved into one combined mesh, vertex and index steps.

#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshCombiner.h"
#include "engine/mesh/MeshModule.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using namespace Orvex;

// Builds the source meshes and one record per mesh, then times combining them all into a single
// target mesh. The records carry each source's transform and its first vertex in the combined
// mesh, and both combine steps read the same records. Sources and target are made before the timed
// loop and destroyed after it, so only the combining is measured.
constexpr int kMeshes = 1000;
constexpr uint32_t kVertices = 24;

Mesh* NewBox(int seed)
{
    Mesh* mesh = ProduceObject<Mesh>(kMemGeometry);
    mesh->Reset();
    mesh->AwakeAfterLoad(kAwakeCreatedOrCloned);
    std::vector<Vector3f> positions(kVertices), normals(kVertices, Vector3f(0, 1, 0));
    std::vector<Vector2f> uv(kVertices);
    for (uint32_t v = 0; v < kVertices; ++v)
    {
        // Each group of four vertices takes the corners of a unit square, and the seed picks one
        // of seven depths: vertex 5 of seed 9 lies at (1, 0, 2).
        positions[v] = Vector3f(float(v % 2), float((v / 2) % 2), float(seed % 7));
        uv[v] = Vector2f(float(v % 2), float((v / 2) % 2));
    }
    std::vector<uint32_t> triangles;
    // Two triangles per group of four vertices, 36 indices in all; face 2 gives 8, 9, 10 and 8,
    // 10, 11.
    for (uint32_t face = 0; face < kVertices / 4; ++face)
        for (const uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            triangles.push_back(face * 4 + i);
    mesh->SetVertices(positions.data(), kVertices);
    mesh->SetNormals(normals.data(), kVertices);
    mesh->SetUV(0, uv.data(), kVertices);
    mesh->SetIndicesFromInt32(triangles.data(), static_cast<uint32_t>(triangles.size()), 0, kTopologyTriangles);
    return mesh;
}

void BM_StaticBatchCombine(benchmark::State& state)
{
    // The library may call this function several times while it settles the iteration count, so a
    // static starts the object model just once.
    static const bool started = (StartObjectModel({&RegisterCoreClassCallbacks, &RegisterMeshClasses}), true);
    (void)started;
    std::vector<Mesh*> meshes;
    std::vector<CombineInstanceRecord> records;
    for (int i = 0; i < kMeshes; ++i)
    {
        meshes.push_back(NewBox(i));
        CombineInstanceRecord record;
        record.mesh = meshes.back();
        record.transform.SetTranslate(Vector3f(float(i), 0, 0));
        // Sources are packed without gaps: mesh 2 starts at vertex 48, and the last one at 23,976.
        record.vertexOffset = i * static_cast<int>(kVertices);
        records.push_back(record);
    }
    Mesh* target = ProduceObject<Mesh>(kMemGeometry);
    target->Reset();
    target->AwakeAfterLoad(kAwakeCreatedOrCloned);
    for (auto _ : state)
    {
        CombineMeshVertices(records, "Combined Mesh", *target, true);
        CombineMeshIndices(records, *target, false, true);
        benchmark::DoNotOptimize(target->GetVertexCount());
    }
    // The records hold plain pointers to the sources, so these go only after the last combine.
    DestroySingleObject(target);
    for (Mesh* mesh : meshes)
        DestroySingleObject(mesh);
}
// Time per iteration is the milliseconds of one combine.
BENCHMARK(BM_StaticBatchCombine)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
