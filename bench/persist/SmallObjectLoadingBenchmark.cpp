// Loading a serialized file of many small objects (game objects with one
// transform each, about 70 bytes an object) through the persistent manager
// and integrating them ("ours/"), beside read() of the same file's bytes
// ("peer/"). The files are built at start into a temporary folder; the cases
// over 1k, 10k and 100k objects show whether the cost per object is flat.
//
//   build/bench/persist/bench_persist_loading

#include "bench/PeerReport.h"
#include "engine/base/Files.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/object/Object.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "tests/support/engine/ScopedTempFolder.h"
#include "tools/databuilder/DataBuilder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{
const int kObjectCounts[] = {1000, 10000, 100000};

std::string PathNameFor(int objects)
{
    return "objects" + std::to_string(objects);
}

// Pairs of a named game object and its transform, each pair referring both ways.
std::string Describe(int objects)
{
    std::string text = "file \"" + PathNameFor(objects) + "\"\n";
    for (int localID = 1; localID < objects; localID += 2)
    {
        const std::string gameObject = std::to_string(localID);
        const std::string transform = std::to_string(localID + 1);
        text += "object " + gameObject + " GameObject\n  m_Name = \"Piece " + gameObject +
                "\"\n  m_Component[0].first = 4\n  m_Component[0].second = ref " + transform + "\n";
        text += "object " + transform + " Transform\n  m_GameObject = ref " + gameObject +
                "\n  m_LocalPosition.x = " + gameObject + "\n";
    }
    return text;
}

void Fail(const std::string& what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::exit(1);
}

// The object model, the persistent manager and the files, for the whole run.
class Fixture
{
public:
    Fixture() : m_Folder("orvex-bench-persist")
    {
        StartObjectModel({&RegisterCoreClassCallbacks});
        CreatePersistentManager();
        for (int objects : kObjectCounts)
        {
            DataDescription description;
            std::string error;
            DataBuilder builder;
            if (!ParseDataDescription(Describe(objects), description, error) || !builder.Build(description, error) ||
                !builder.WriteAll(m_Folder.Path(), error))
                Fail("building the benchmark files failed: " + error);
        }
        // Objects the builder made are still alive; the loads must produce their own.
        for (int instanceID : LiveObjectIDs())
        {
            if (Object* object = InstanceIDToObjectNoLoad(instanceID))
                DestroySingleObject(object);
        }
        for (int objects : kObjectCounts)
            GetPersistentManager().SetPathRemap(PathNameFor(objects), m_Folder / PathNameFor(objects));
    }

    std::string PathOf(int objects) const { return m_Folder / PathNameFor(objects); }

    static std::vector<int> LiveObjectIDs()
    {
        std::vector<Object*> objects;
        Object::FindAllDerivedObjectPointers(kGameObjectClassID, &objects, false);
        Object::FindAllDerivedObjectPointers(kTransformClassID, &objects, false);
        std::vector<int> ids;
        for (Object* object : objects)
            ids.push_back(object->GetInstanceID());
        return ids;
    }

private:
    engine_test::ScopedTempFolder m_Folder;
};

Fixture& GetFixture()
{
    static Fixture fixture;
    return fixture;
}

// Destroys what a load made and forgets the file, so the next load starts cold in memory.
void Unload(const std::string& pathName)
{
    PersistentManager& manager = GetPersistentManager();
    std::set<int> loaded;
    manager.GetLoadedInstanceIDsOfPath(pathName, loaded);
    for (int instanceID : loaded)
    {
        if (Object* object = InstanceIDToObjectNoLoad(instanceID))
            DestroySingleObject(object);
    }
    manager.UnloadStream(pathName);
    manager.ForgetInstanceIDsOfPath(pathName);
}

void SetCounters(benchmark::State& state, int objects, std::int64_t bytes)
{
    state.SetBytesProcessed(bytes * static_cast<std::int64_t>(state.iterations()));
    state.counters["per_object"] = benchmark::Counter(static_cast<double>(objects) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void LoadOurs(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    const std::string pathName = PathNameFor(objects);
    PersistentManager& manager = GetPersistentManager();
    for (auto _ : state)
    {
        if (manager.LoadFileOnLoadingThread(pathName, nullptr, nullptr, -1, false, nullptr))
            Fail("loading " + pathName + " failed");
        manager.IntegrateAllLoadedObjects();
        state.PauseTiming();
        Unload(pathName);
        state.ResumeTiming();
    }
    SetCounters(state, objects, QueryFileLength(GetFixture().PathOf(objects)));
}

void LoadPeer(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    const std::string path = GetFixture().PathOf(objects);
    const std::int64_t size = QueryFileLength(path);
    std::vector<char> bytes(static_cast<std::size_t>(size));
    for (auto _ : state)
    {
        const int file = open(path.c_str(), O_RDONLY);
        if (file < 0 || read(file, bytes.data(), bytes.size()) != static_cast<ssize_t>(size))
            Fail("reading " + path + " failed");
        close(file);
        benchmark::DoNotOptimize(bytes.data());
    }
    SetCounters(state, objects, size);
}

[[maybe_unused]] const bool gRegistered = []
{
    for (int objects : kObjectCounts)
    {
        benchmark::RegisterBenchmark("ours/LoadSmallObjects", LoadOurs)->Arg(objects)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("peer/LoadSmallObjects", LoadPeer)->Arg(objects)->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
} // namespace Orvex

int main(int argc, char** argv)
{
    Orvex::GetFixture();
    return bench_peer::Main(argc, argv);
}
