#include "engine/serialize/assets/UnloadUnusedAssets.h"

#include "engine/base/Log.h"
#include "engine/base/OpenAddressedMap.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/GameObject.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/transfer/RemapPPtrTransfer.h"

#include <chrono>
#include <cstdint>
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
    bool persistent;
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
} // namespace

class GenericSlowGarbageCollector : public GenerateIDFunctor
{
public:
    explicit GenericSlowGarbageCollector(bool searchScripts) : m_SearchScripts(searchScripts) {}

    int GenerateInstanceID(int instanceID, int) override
    {
        MarkInstanceID(instanceID);
        return instanceID;
    }

    void Run();

private:
    void BuildTable();
    void FindRoots();
    void BuildMapping();
    void MarkInstanceID(int instanceID);
    void MarkEntry(int index);
    void MarkReferencesOfObject(int index);
    void FreeUnmarked();

    bool m_SearchScripts;
    std::vector<Entry> m_Table;
    std::vector<int> m_MarkStack;
    std::vector<int> m_Direct;
    IndexMap m_Mapped;
};

void GenericSlowGarbageCollector::BuildTable()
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
        m_Table.push_back(
            Entry{object, object->GetInstanceID(), static_cast<std::uint16_t>(classID), false, object->IsPersistent()});
    }
}

void GenericSlowGarbageCollector::MarkEntry(int index)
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
        m_MarkStack.push_back(index);
    }
}

void GenericSlowGarbageCollector::FindRoots()
{
    for (std::size_t j = 0; j < m_Table.size();)
    {
        const Entry& entry = m_Table[j];
        Object& object = *entry.object;
        const int classID = entry.classID;
        // Scene game objects and transforms are never freed: drop them, reached but not traversed.
        if (!entry.persistent && (classID == kGameObjectClassID || classID == kTransformClassID))
        {
            m_Table[j] = m_Table.back();
            m_Table.pop_back();
            continue;
        }
        // Script objects without a game object are assets like any other.
        const bool sceneComponent =
            !entry.persistent && Object::IsDerivedFromClassID(classID, kComponentClassID) &&
            (classID != kMonoBehaviourClassID || static_cast<Component&>(object).GetGameObjectPtr() != nullptr);
        const bool root =
            sceneComponent || classID == kAssetBundleClassID || (object.GetHideFlags() & kHideFlagDontUnload) != 0;
        if (root)
            MarkEntry(static_cast<int>(j));
        ++j;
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

void GenericSlowGarbageCollector::MarkInstanceID(int instanceID)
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
    MarkEntry(*slot);
    // A marked entry is never marked again: later references to it (most are
    // to a few shared assets) stop here instead of reading the table.
    *slot = -1;
}

void GenericSlowGarbageCollector::MarkReferencesOfObject(int index)
{
    Object& object = *m_Table[index].object;
    switch (m_Table[index].classID)
    {
    case kGameObjectClassID:
        // By ID: marking must never load a component that is not in memory.
        for (const GameObject::ComponentPair& pair : static_cast<GameObject&>(object).GetComponentList())
            MarkInstanceID(pair.component.GetInstanceID());
        return;
    case kMonoBehaviourClassID:
        if (auto markBehaviour = GetUnusedAssetScriptHooks().markBehaviourReferences; m_SearchScripts && markBehaviour)
        {
            markBehaviour(object, *this);
            return;
        }
        break;
    default:
        break;
    }
    RemapPPtrTransfer transfer(kTransferNone, false);
    transfer.SetGenerateIDFunctor(this);
    object.TransferRemapPPtr(transfer);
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
    // The table holds every object in memory: its size is the count before.
    BuildTable();
    const std::size_t objectsBefore = m_Table.size();
    FindRoots();
    const Clock::time_point rootsFound = Clock::now();

    BuildMapping();
    const Clock::time_point mapped = Clock::now();

    for (int index = 0; index < kManagerCount; ++index)
    {
        if (Object* manager = GetGameManagerByIndex(index))
            MarkInstanceID(manager->GetInstanceID());
    }
    if (auto markStatics = GetUnusedAssetScriptHooks().markScriptStatics; m_SearchScripts && markStatics)
        markStatics(*this);

    while (!m_MarkStack.empty())
    {
        // The roots were pushed long before they are taken: each is fetched a few objects ahead.
        if (m_MarkStack.size() > kMarkLookAhead)
            __builtin_prefetch(m_Table[m_MarkStack[m_MarkStack.size() - 1 - kMarkLookAhead]].object);
        // A script component's walk starts at its managed object, a read of
        // its own: fetched once the component itself has arrived.
        if (m_MarkStack.size() > kInstanceLookAhead)
        {
            const Entry& soon = m_Table[m_MarkStack[m_MarkStack.size() - 1 - kInstanceLookAhead]];
            if (soon.classID == kMonoBehaviourClassID && m_SearchScripts)
                if (const void* instance = soon.object->GetCachedScriptingObject())
                    __builtin_prefetch(instance);
        }
        const int index = m_MarkStack.back();
        m_MarkStack.pop_back();
        MarkReferencesOfObject(index);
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
