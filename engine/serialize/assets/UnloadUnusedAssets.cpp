#include "engine/serialize/assets/UnloadUnusedAssets.h"

#include "engine/base/Log.h"
#include "engine/base/MemoryManager.h"
#include "engine/base/OpenAddressedMap.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/GameObject.h"
#include "engine/serialize/assets/UnusedAssetWalkThread.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/transfer/RemapPPtrTransfer.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

namespace Orvex
{
using Orvex::Component;
using Orvex::GameObject;

namespace
{
// File instance IDs below this are looked up in a plain array.
constexpr int kDirectMappingLimit = 64000;
// How far down the mark stack the next objects to traverse are fetched.
constexpr std::size_t kMarkLookAhead = 4;
// How far down the mark stack a script component's managed object is fetched.
constexpr std::size_t kInstanceLookAhead = 2;
// How far ahead the table's build fetches the objects it reads.
constexpr std::size_t kTableLookAhead = 8;
// Below this many objects in memory the script walks are too short to pay
// for a thread of their own.
constexpr std::size_t kScriptWalkApartFrom = 4096;

// Marked but never traversed: their references lead nowhere that needs keeping.
bool IsNotTraversed(int classID)
{
    switch (classID)
    {
    case kTextureClassID:
    case kTexture2DClassID:
    case kMeshClassID:
    case kTagManagerClassID:
    case kRenderTextureClassID:
    case kCubemapClassID:
    case kScriptMapperClassID:
    case kMonoScriptClassID:
    case kTexture3DClassID:
    case kAssetBundleClassID:
    case kResourceManagerClassID:
    case kNetworkManagerClassID:
    case kPreloadDataClassID:
    case 158: // WebCamTexture
    case 171:
        return true;
    default:
        return false;
    }
}

// Sixteen bytes: the ID is kept so later steps need not touch the object again.
struct Entry
{
    Object* object;
    std::int32_t instanceID;
    std::uint16_t classID;
    bool marked;
    bool root;
};

// Instance ID to table index (-1 marks an empty bucket, never an instance ID).
using IndexMap = OpenAddressedMap<std::int32_t, int, -1>;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The map's own count: listing and sorting every ID twice per run cost as much as the deleting.
std::size_t LiveObjectCount()
{
    return static_cast<std::size_t>(Object::GetLoadedObjectCount());
}

bool CanWalkScriptsApart()
{
    const UnusedAssetScriptHooks& hooks = GetUnusedAssetScriptHooks();
    return hooks.markBehaviourReferences != nullptr && hooks.walkThreadContext != nullptr &&
           hooks.enterWalkThread != nullptr && hooks.leaveWalkThread != nullptr;
}
} // namespace

class GenericSlowGarbageCollector;

// One marking thread's objects to traverse, and the functor their references
// are reported through. Only a marker that walks scripts follows a script
// component; the others leave it to one that does.
class Marker : public GenerateIDFunctor
{
public:
    Marker(GenericSlowGarbageCollector& collector, bool walksScripts) : collector(collector), walksScripts(walksScripts)
    {
    }
    int GenerateInstanceID(int instanceID, int) override;

    GenericSlowGarbageCollector& collector;
    bool walksScripts;
    std::vector<int> stack;
    // Until the table is built what is reached is kept here, marked after.
    std::vector<int>* early = nullptr;
};

class GenericSlowGarbageCollector
{
public:
    explicit GenericSlowGarbageCollector(bool searchScripts)
        : m_SearchScripts(searchScripts), m_Parallel(searchScripts && CanWalkScriptsApart())
    {
    }

    void Run();
    void MarkInstanceID(int instanceID, Marker& by);

private:
    std::size_t BuildTable();
    void FindRoots();
    void BuildMapping();
    void MarkEntry(int index, Marker& by);
    void MarkReferencesOfObject(int index, Marker& by);
    void Drain(Marker& by);
    void StartWalker();
    void WalkScripts();
    void MarkBesideWalker();
    void FreeUnmarked();

    bool m_SearchScripts;
    // The scene's script components and the statics are walked, and what
    // they reach traversed, on a thread of their own beside the main thread's
    // traversal of the other roots (see MarkBesideWalker).
    bool m_Parallel;
    std::vector<Entry> m_Table;
    std::vector<int> m_Direct;
    IndexMap m_Mapped;
    Marker m_Main{*this, true};
    Marker m_Walker{*this, true};
    std::vector<Object*> m_RootBehaviours;
    // Script components the main thread reached while the walker ran.
    std::vector<int> m_DeferredBehaviours;
    UnusedAssetWalkThread* m_WalkThread = nullptr;
    // Set once the table, the roots and the mapping are ready for the walker.
    std::atomic<bool> m_TableReady{false};
};

int Marker::GenerateInstanceID(int instanceID, int)
{
    if (early != nullptr)
        early->push_back(instanceID);
    else
        collector.MarkInstanceID(instanceID, *this);
    return instanceID;
}

// Returns how many objects there are. Each is read here only: whether it is a
// root is found while it is at hand (a second pass read them all again).
std::size_t GenericSlowGarbageCollector::BuildTable()
{
    std::vector<Object*> objects;
    // Sized once: grown from nothing it copied the list a dozen times.
    objects.reserve(LiveObjectCount());
    Object::FindAllDerivedObjectPointers(kObjectClassID, &objects, false);
    m_Table.reserve(objects.size());
    for (std::size_t index = 0; index < objects.size(); ++index)
    {
        // Each object is read once here, scattered over the heap: the reads
        // of several wait on memory together.
        if (index + kTableLookAhead < objects.size())
            __builtin_prefetch(objects[index + kTableLookAhead]);
        Object* object = objects[index];
        // The class ID kept in the object spares a virtual call per object.
        const int cached = object->GetCachedClassID();
        const int classID = cached != 0 ? cached : object->GetClassID();
        const bool persistent = object->IsPersistent();
        // Scene game objects and transforms are never freed: left out, reached but not traversed.
        if (!persistent && (classID == kGameObjectClassID || classID == kTransformClassID))
            continue;
        // Script objects without a game object are assets like any other.
        const bool sceneComponent =
            !persistent && Object::IsDerivedFromClassID(classID, kComponentClassID) &&
            (classID != kMonoBehaviourClassID || static_cast<Component*>(object)->GetGameObjectPtr() != nullptr);
        const bool root =
            sceneComponent || classID == kAssetBundleClassID || (object->GetHideFlags() & kHideFlagDontUnload) != 0;
        m_Table.push_back(Entry{object, object->GetInstanceID(), static_cast<std::uint16_t>(classID), false, root});
    }
    return objects.size();
}

void GenericSlowGarbageCollector::MarkEntry(int index, Marker& by)
{
    Entry& entry = m_Table[index];
    if (entry.marked)
        return;
    entry.marked = true;
    if (!IsNotTraversed(entry.classID))
    {
        // Traversing starts by reading the object, most often soon: it is
        // fetched now, so the reads of several objects wait on memory together.
        __builtin_prefetch(entry.object);
        by.stack.push_back(index);
    }
}

void GenericSlowGarbageCollector::FindRoots()
{
    for (std::size_t j = 0; j < m_Table.size(); ++j)
    {
        Entry& entry = m_Table[j];
        if (!entry.root)
            continue;
        if (m_Parallel && entry.classID == kMonoBehaviourClassID)
        {
            // Marked now, walked by WalkScripts.
            entry.marked = true;
            m_RootBehaviours.push_back(entry.object);
        }
        else
            MarkEntry(static_cast<int>(j), m_Main);
    }
}

void GenericSlowGarbageCollector::BuildMapping()
{
    int highest = 0;
    std::size_t hashed = 0;
    for (const Entry& entry : m_Table)
    {
        highest = std::max(highest, entry.instanceID);
        if (!entry.marked && entry.instanceID < 0)
            ++hashed;
    }
    const bool direct = highest < kDirectMappingLimit;
    if (direct)
        m_Direct.assign(static_cast<std::size_t>(highest) + 1, -1);
    else
        hashed = m_Table.size();
    m_Mapped.Reserve(hashed);
    for (std::size_t index = 0; index < m_Table.size(); ++index)
    {
        if (m_Table[index].marked)
            continue;
        const int instanceID = m_Table[index].instanceID;
        if (direct && instanceID > 0)
            m_Direct[instanceID] = static_cast<int>(index);
        else
        {
            if (auto [slot, added] = m_Mapped.FindOrAdd(instanceID); added)
                *slot = static_cast<int>(index);
        }
    }
}

void GenericSlowGarbageCollector::MarkInstanceID(int instanceID, Marker& by)
{
    if (instanceID == 0)
        return;
    int* slot = nullptr;
    if (instanceID > 0 && !m_Direct.empty())
    {
        if (static_cast<std::size_t>(instanceID) < m_Direct.size())
            slot = &m_Direct[instanceID];
    }
    else
        slot = m_Mapped.Find(instanceID);
    if (slot == nullptr || *slot < 0)
        return;
    // A marked entry is never marked again: later references to it (most are
    // to a few shared assets) stop here instead of reading the table. Taken
    // so, each entry is marked by one thread only, the one that took it.
    const int index =
        m_Parallel ? std::atomic_ref<int>(*slot).exchange(-1, std::memory_order_relaxed) : std::exchange(*slot, -1);
    if (index >= 0)
        MarkEntry(index, by);
}

void GenericSlowGarbageCollector::MarkReferencesOfObject(int index, Marker& by)
{
    Object& object = *m_Table[index].object;
    switch (m_Table[index].classID)
    {
    case kGameObjectClassID:
        // By ID: marking must never load a component that is not in memory.
        for (const GameObject::ComponentPair& pair : static_cast<GameObject&>(object).GetComponentList())
            MarkInstanceID(pair.component.GetInstanceID(), by);
        return;
    case kMonoBehaviourClassID:
        if (auto markBehaviour = GetUnusedAssetScriptHooks().markBehaviourReferences; m_SearchScripts && markBehaviour)
        {
            if (by.walksScripts)
                markBehaviour(object, by);
            else
                m_DeferredBehaviours.push_back(index);
            return;
        }
        break;
    default:
        break;
    }
    RemapPPtrTransfer transfer(kTransferNone, false);
    transfer.SetGenerateIDFunctor(&by);
    object.TransferRemapPPtr(transfer);
}

void GenericSlowGarbageCollector::Drain(Marker& by)
{
    while (!by.stack.empty())
    {
        // The roots were pushed long before they are taken: each is fetched a few objects ahead.
        if (by.stack.size() > kMarkLookAhead)
            __builtin_prefetch(m_Table[by.stack[by.stack.size() - 1 - kMarkLookAhead]].object);
        // A script component's walk starts at its managed object, a read of
        // its own: fetched once the component itself has arrived.
        if (by.stack.size() > kInstanceLookAhead)
        {
            const Entry& soon = m_Table[by.stack[by.stack.size() - 1 - kInstanceLookAhead]];
            if (soon.classID == kMonoBehaviourClassID && m_SearchScripts)
                if (const void* instance = soon.object->GetCachedScriptingObject())
                    __builtin_prefetch(instance);
        }
        const int index = by.stack.back();
        by.stack.pop_back();
        MarkReferencesOfObject(index, by);
    }
}

// On the walker thread: the statics while the main thread builds the table,
// then the scene's script components; and what they reach.
void GenericSlowGarbageCollector::WalkScripts()
{
    const UnusedAssetScriptHooks& hooks = GetUnusedAssetScriptHooks();
    std::vector<int> early;
    m_Walker.early = &early;
    if (hooks.markScriptStatics != nullptr)
        hooks.markScriptStatics(m_Walker);
    m_TableReady.wait(false, std::memory_order_acquire);
    m_Walker.early = nullptr;
    for (int instanceID : early)
        MarkInstanceID(instanceID, m_Walker);
    Drain(m_Walker);
    for (Object* behaviour : m_RootBehaviours)
    {
        hooks.markBehaviourReferences(*behaviour, m_Walker);
        Drain(m_Walker);
    }
}

void GenericSlowGarbageCollector::StartWalker()
{
    const UnusedAssetScriptHooks& hooks = GetUnusedAssetScriptHooks();
    if (!m_Parallel || LiveObjectCount() < kScriptWalkApartFrom)
    {
        m_Parallel = false;
        return;
    }
    UnusedAssetWalkThread* walkThread = UnusedAssetWalkThread::Get();
    if (walkThread == nullptr)
    {
        // No thread to spare: every walk runs on the main thread.
        m_Parallel = false;
        return;
    }
    m_WalkThread = walkThread;
    m_WalkThread->Start(
        [this, context = hooks.walkThreadContext(), enter = hooks.enterWalkThread, leave = hooks.leaveWalkThread]
        {
            void* token = enter(context);
            WalkScripts();
            leave(token);
        });
}

// What is marked is what is reached, in whatever order: the walker thread
// walks the scripts and traverses what they reach while the main thread
// traverses the other roots. Both only read the objects; an entry is taken by
// one of them (MarkInstanceID) and is that one's to traverse. The main thread
// leaves the script components it reaches to the walker's walk, joined first.
void GenericSlowGarbageCollector::MarkBesideWalker()
{
    m_TableReady.store(true, std::memory_order_release);
    m_TableReady.notify_one();
    m_Main.walksScripts = false;
    for (int index = 0; index < kManagerCount; ++index)
    {
        if (Object* manager = GetGameManagerByIndex(index))
            MarkInstanceID(manager->GetInstanceID(), m_Main);
    }
    Drain(m_Main);
    m_WalkThread->Wait();
    m_Parallel = false;

    // The walker's walk goes on here, so what it met is not walked again.
    m_Walker.stack.insert(m_Walker.stack.end(), m_DeferredBehaviours.begin(), m_DeferredBehaviours.end());
    m_DeferredBehaviours.clear();
    Drain(m_Walker);
}

void GenericSlowGarbageCollector::FreeUnmarked()
{
    std::vector<int> unmarked;
    std::vector<int> behaviours;
    for (const Entry& entry : m_Table)
    {
        if (entry.marked)
            continue;
        unmarked.push_back(entry.instanceID);
        if (entry.classID == kMonoBehaviourClassID)
            behaviours.push_back(unmarked.back());
    }
    if (auto willFree = GetUnusedAssetScriptHooks().willFreeBehaviour)
    {
        for (int instanceID : behaviours)
        {
            if (Object* behaviour = InstanceIDToObjectNoLoad(instanceID))
                willFree(*behaviour);
        }
    }
    DestroyObjectsByInstanceID(unmarked.data(), static_cast<int>(unmarked.size()));
}

void GenericSlowGarbageCollector::Run()
{
    const Clock::time_point start = Clock::now();
    StartWalker();
    // The table holds every object in memory: its size is the count before.
    const std::size_t objectsBefore = BuildTable();
    FindRoots();
    const Clock::time_point rootsFound = Clock::now();

    BuildMapping();
    const Clock::time_point mapped = Clock::now();

    if (m_Parallel)
        MarkBesideWalker();
    else
    {
        for (int index = 0; index < kManagerCount; ++index)
        {
            if (Object* manager = GetGameManagerByIndex(index))
                MarkInstanceID(manager->GetInstanceID(), m_Main);
        }
        if (auto markStatics = GetUnusedAssetScriptHooks().markScriptStatics; m_SearchScripts && markStatics)
            markStatics(m_Main);
        Drain(m_Main);
    }
    if (auto endWalk = GetUnusedAssetScriptHooks().endScriptWalk; m_SearchScripts && endWalk)
        endWalk();
    const Clock::time_point marked = Clock::now();

    if (LiveObjectCount() != objectsBefore)
        ErrorString(
            "UnloadUnusedAssets incorrect caused some assets to load. This can easily cause deadlocks or crashes.");
    FreeUnmarked();
    const Clock::time_point deleted = Clock::now();

    if (HasPersistentManager())
        GetPersistentManager().UnloadStreams();
    // What the unload freed, and the level's load or the bundle's release before it, goes back to the system.
    ReturnFreedHeapPagesToSystem();

    const std::size_t objectsAfter = LiveObjectCount();
    PrintConsole("\nUnloading %d unused Assets to reduce memory usage. Loaded Objects now: %d.\n",
                 static_cast<int>(objectsBefore - std::min(objectsBefore, objectsAfter)),
                 static_cast<int>(objectsAfter));
    PrintConsole(
        "Total: %f ms (FindLiveObjects: %f ms CreateObjectMapping: %f ms MarkObjects: %f ms  DeleteObjects: %f "
        "ms)\n\n",
        Milliseconds(start, deleted), Milliseconds(start, rootsFound), Milliseconds(rootsFound, mapped),
        Milliseconds(mapped, marked), Milliseconds(marked, deleted));
}

UnusedAssetScriptHooks& GetUnusedAssetScriptHooks()
{
    static UnusedAssetScriptHooks hooks;
    return hooks;
}

void UnloadUnusedAssets(bool searchScriptReferences)
{
    GenericSlowGarbageCollector collector(searchScriptReferences);
    collector.Run();
}

} // namespace Orvex
