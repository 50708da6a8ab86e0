// The object model's hot paths: instance-ID lookup, class tests, message
// sends, world matrices, whole-object transfers and the live objects of a
// class asked again after a few came and went.

#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Orvex
{
namespace
{
// Once per process: the benchmarks share the object model.
void StartObjectModel()
{
    // The comma operator drops the call's result and yields true, and the static runs it only on
    // the first call. The qualified name is needed to reach the engine's function and not this
    // one.
    static const bool started = (Orvex::StartObjectModel({&RegisterCoreClassCallbacks}), true);
    (void)started;
}

// Makes an object with just a Transform. The component is added and the parent linked before
// Activate, so the object is already in its place in the hierarchy when it becomes active. A null
// parent leaves it a root.
Orvex::GameObject& NewGameObject(Transform* parent)
{
    auto* gameObject = ProduceObject<Orvex::GameObject>();
    gameObject->Reset();
    auto* transform = ProduceObject<Transform>();
    transform->Reset();
    gameObject->AddComponentInternal(*transform);
    if (parent)
        transform->SetParent(parent, kLocalPositionStays);
    gameObject->Activate();
    return *gameObject;
}

void InstanceIDLookup(benchmark::State& state)
{
    StartObjectModel();
    std::vector<int> ids;
    for (int i = 0; i < state.range(0); ++i)
        ids.push_back(ProduceObject<Transform>()->GetInstanceID());
    std::size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(InstanceIDToObject(ids[next]));
        // Steps through the IDs in creation order and wraps with a compare, which costs less than
        // a division beside so short a lookup. The list must not be empty.
        next = next + 1 == ids.size() ? 0 : next + 1;
    }
}
BENCHMARK(InstanceIDLookup)->Arg(1000)->Arg(100000);

void DerivationTest(benchmark::State& state)
{
    StartObjectModel();
    int classID = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Object::IsDerivedFromClassID(classID, kComponentClassID));
        // Cycles through class IDs 0 to 7, so the tested class changes from call to call and the
        // answer can't be worked out once for the whole loop.
        classID = (classID + 1) & 7;
    }
}
BENCHMARK(DerivationTest);

void SendMessageToUninterestedComponents(benchmark::State& state)
{
    StartObjectModel();
    Orvex::GameObject& gameObject = NewGameObject(nullptr);
    MessageData data = MessageData::Int(1);
    for (auto _ : state)
        gameObject.SendMessageAny(kTransformChanged, data);
}
BENCHMARK(SendMessageToUninterestedComponents);

void WorldMatrixOfADeepChain(benchmark::State& state)
{
    StartObjectModel();
    Transform* transform = nullptr;
    Transform* root = nullptr;
    // Each new object becomes the child of the one before, so transform ends as the deepest link
    // and root stays the first. With 8 links, each one unit along x, the deepest sits at x = 8.
    for (int i = 0; i < state.range(0); ++i)
    {
        transform = NewGameObject(transform).QueryTransform();
        transform->SetLocalPosition(Vector3f(1, 0, 0));
        root = root ? root : transform;
    }
    for (auto _ : state)
    {
        // Without this, iterations after the first could return a cached matrix. Invalidating from
        // the root makes the read work through the whole chain again; the time includes the
        // invalidation.
        root->InvalidateCachesRecursive();
        benchmark::DoNotOptimize(transform->GetLocalToWorldMatrix());
    }
}
BENCHMARK(WorldMatrixOfADeepChain)->Arg(8)->Arg(64);

void TransformWriteAndRead(benchmark::State& state)
{
    StartObjectModel();
    Transform* transform = NewGameObject(nullptr).QueryTransform();
    Transform* copy = ProduceObject<Transform>();
    std::vector<std::uint8_t> bytes;
    for (auto _ : state)
    {
        WriteObjectToVector(*transform, bytes);
        ReadObjectFromVector(*copy, bytes);
    }
    // Counts the object's size once per iteration, though each iteration both writes and reads it.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(TransformWriteAndRead);

// A race frame that lays track pieces: of the given number of objects, a
// quarter of one class, a few dozen come and go, then a script asks for every
// object of that class in instance-ID order.
void ObjectsOfAClassAfterAFewCameAndWent(benchmark::State& state)
{
    StartObjectModel();
    std::vector<Object*> others;
    std::vector<Object*> asked;
    // Every fourth object is a Transform, so 9000 objects give 2250 of the class asked for,
    // interleaved with 6750 others.
    for (int i = 0; i < state.range(0); ++i)
    {
        if (i % 4 == 0)
            asked.push_back(ProduceObject<Transform>());
        else
            others.push_back(ProduceObject<Orvex::GameObject>());
    }
    // Each iteration deletes 30 from the back and appends 30 new ones, so the count stays level
    // and later iterations delete what the previous one made. The list needs at least 30 entries,
    // which takes an argument of 117 or more.
    constexpr int kChanged = 30;
    std::vector<Object*> found;
    for (auto _ : state)
    {
        for (int i = 0; i < kChanged; ++i)
        {
            DeleteObject(asked.back());
            asked.pop_back();
        }
        for (int i = 0; i < kChanged; ++i)
            asked.push_back(ProduceObject<Transform>());
        // Clearing keeps the vector's capacity, so later iterations need not grow it again.
        found.clear();
        benchmark::DoNotOptimize(Object::FindAllDerivedObjectPointers(kTransformClassID, &found, true));
    }
    // Deletes what this call made, so repeated calls do not add another 9000 objects each time.
    for (Object* object : asked)
        DeleteObject(object);
    for (Object* object : others)
        DeleteObject(object);
}
BENCHMARK(ObjectsOfAClassAfterAFewCameAndWent)->Arg(9000);
} // namespace

} // namespace Orvex
