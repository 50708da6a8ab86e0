/*
 * Creates, registers, finds and deletes engine objects through one process-wide map from instance
 * ID to object. Produce builds an object with its class's factory and settles its ID; lookups read
 * the map and may fall back to the persistent store; deletion sends the destroy event, erases the
 * ID and then frees the memory. The global object mutex is the lock for the ID counter and for
 * registration and deletion. Searches by class keep their answers between calls under a second
 * mutex and refresh them when the map's change counts move.
 */
#include "engine/core/object/Object.h"

#include "engine/base/MemoryManager.h"
#include "engine/base/MemoryPool.h"
#include "engine/base/Mutex.h"
#include "engine/base/RuntimeInitialize.h"
#include "engine/base/Thread.h"
#include "engine/core/hooks/PersistentObjectStore.h"
#include "engine/core/hooks/ScriptBridgeHooks.h"
#include "engine/core/internal/InstanceIDMap.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/object/ObjectClassChangeCounters.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace Orvex
{
namespace
{
constexpr std::size_t kInitialInstanceIDBuckets = 131072;
constexpr int kFirstRuntimeInstanceID = -10;
constexpr int kStartupReservedInstanceID = -10000;

// Null until CreateObjectRegistries runs and again after DestroyObjectRegistries, so code that
// reads it directly must allow for null.
InstanceIDMap* gInstanceIDMap = nullptr;
// The run-time ID handed out last, not the next one: AssignNextRuntimeInstanceID subtracts 2
// first, so the first object gets -12 and the second -14.
int gLowestInstanceID = kFirstRuntimeInstanceID;
bool gDisableImmediateDestruction = false;
// While this is null, objects are found in memory only and nothing is loaded.
PersistentObjectStore* gPersistentObjectStore = nullptr;

MemoryPool* gEventCallbackPool = nullptr;

void CreateEventCallbackPool()
{
    // Start-up and every node request come through here; the test keeps the existing pool and the
    // nodes in it.
    if (gEventCallbackPool == nullptr)
        gEventCallbackPool = NewWithLabel<MemoryPool>(
            kMemBaseObject, false, "EventManager", static_cast<int>(sizeof(EventCallbackNode)), 4096, kMemBaseObject);
}

void DestroyEventCallbackPool()
{
    DeleteWithLabel(gEventCallbackPool, kMemBaseObject);
    // Null lets a later NewEventCallbackNode build a new pool instead of using the deleted one.
    gEventCallbackPool = nullptr;
}

EventCallbackNode* NewEventCallbackNode()
{
    CreateEventCallbackPool();
    return static_cast<EventCallbackNode*>(gEventCallbackPool->Allocate());
}

void FreeEventCallbackNode(EventCallbackNode* node)
{
    gEventCallbackPool->Deallocate(node);
}

// Engine start creates these; lookups before that create them on first use.
const RegisterRuntimeInitializeAndCleanup sObjectRegistries(&CreateObjectRegistries, &DestroyObjectRegistries, 0);
const RegisterRuntimeInitializeAndCleanup sEventCallbackPool(&CreateEventCallbackPool, &DestroyEventCallbackPool, 0);

// For registration, which must have a map and so creates it on first use. The lookups read
// gInstanceIDMap directly and never build one.
InstanceIDMap& IDMap()
{
    if (gInstanceIDMap == nullptr)
        CreateObjectRegistries();
    return *gInstanceIDMap;
}

// The caller holds the global object mutex, since neither the counter nor the map is locked here.
// The object must be fully constructed, because CacheClassID calls the virtual GetClassID.
void AssignNextRuntimeInstanceID(Object& object)
{
    gLowestInstanceID -= 2;
    object.SetInstanceID(gLowestInstanceID);
    // Must come before the insert, which files the object under its cached class ID.
    object.CacheClassID();
    IDMap().Insert(gLowestInstanceID, &object, object.GetCachedClassID());
}
} // namespace

Mutex& GetGlobalObjectMutex()
{
    // Built on the first call, so static initialisers can lock it whatever order they run in.
    static Mutex mutex;
    return mutex;
}

void LockObjectCreation()
{
    GetGlobalObjectMutex().Lock();
}

void UnlockObjectCreation()
{
    GetGlobalObjectMutex().Unlock();
}

void CreateObjectRegistries()
{
    if (gInstanceIDMap == nullptr)
        gInstanceIDMap = NewWithLabel<InstanceIDMap>(kMemBaseObject, kInitialInstanceIDBuckets);
}

void DestroyObjectRegistries()
{
    DeleteWithLabel(gInstanceIDMap, kMemBaseObject);
    // With a null map, later lookups answer null and counts answer 0 instead of reading the
    // deleted map.
    gInstanceIDMap = nullptr;
    DestroyClassRegistry();
}

ScriptBridgeHooks& GetScriptBridgeHooks()
{
    static ScriptBridgeHooks hooks;
    return hooks;
}

void SetPersistentObjectStore(PersistentObjectStore* store)
{
    gPersistentObjectStore = store;
}

PersistentObjectStore* GetPersistentObjectStore()
{
    return gPersistentObjectStore;
}

LocalIdentifier InstanceIDToLocalIdentifier(int instanceID)
{
    if (instanceID == 0 || gPersistentObjectStore == nullptr)
        return LocalIdentifier{};
    return gPersistentObjectStore->InstanceIDToLocalIdentifier(instanceID);
}

int LocalIdentifierToInstanceID(const LocalIdentifier& identifier)
{
    // Only both parts being 0 counts as no object: fileID 0 with pathID 7 still goes to the store.
    if ((identifier.fileID == 0 && identifier.pathID == 0) || gPersistentObjectStore == nullptr)
        return 0;
    return gPersistentObjectStore->LocalIdentifierToInstanceID(identifier);
}

Object* LoadObjectByInstanceID(int instanceID)
{
    // Run-time IDs are negative and have nothing to load from, so only positive IDs reach the
    // store.
    if (instanceID <= 0 || gPersistentObjectStore == nullptr)
        return nullptr;
    return gPersistentObjectStore->LoadObject(instanceID);
}

// --- Object ---------------------------------------------------------------

Object::Object(MemoryLabel label, ObjectCreationMode)
    : m_MemoryLabel(static_cast<std::uint32_t>(label) & 0x1FFF), m_HideFlags(0), m_UnusedFlags(0), m_IsPersistent(0),
      m_CachedClassID(0)
{
}

Object::~Object()
{
    SetCachedScriptingObject(nullptr);
}

void Object::SetHideFlags(int flags)
{
    // Keeps the four bits the field can hold: 0x1F is stored as 15.
    m_HideFlags = static_cast<std::uint32_t>(flags) & 0xF;
}

std::string Object::GetClassName() const
{
    return ClassIDToString(GetCachedClassID());
}

// A non-null peer is stored with a new strong handle, or with handle 0 when that hook is not set;
// null detaches the current peer. Detaching again does nothing, so the destructor may call this
// after an earlier detach.
void Object::SetCachedScriptingObject(void* managedObject)
{
    ScriptBridgeHooks& hooks = GetScriptBridgeHooks();
    if (managedObject)
    {
        m_ScriptingHandle = hooks.createStrongHandle ? hooks.createStrongHandle(managedObject) : 0;
        m_ScriptingObject = managedObject;
        return;
    }
    if (m_ScriptingObject == nullptr)
        return;
    // The native pointer is cleared while the strong handle still keeps the peer alive; once the
    // handle is freed, the garbage collector may take the peer.
    if (hooks.clearNativePointer)
        hooks.clearNativePointer(m_ScriptingObject);
    if (hooks.freeHandle && m_ScriptingHandle)
        hooks.freeHandle(m_ScriptingHandle);
    m_ScriptingHandle = 0;
    m_ScriptingObject = nullptr;
}

void Object::AllocateAndAssignInstanceID()
{
    Mutex::AutoLock lock(GetGlobalObjectMutex());
    AssignNextRuntimeInstanceID(*this);
}

void Object::RegisterInstanceID()
{
    // Uses the cached class ID, which the constructor leaves at 0, so CacheClassID must have run
    // first.
    IDMap().Insert(m_InstanceID, this, GetCachedClassID());
}

void Object::RegisterInstanceIDThreadSafe()
{
    Mutex::AutoLock lock(GetGlobalObjectMutex());
    RegisterInstanceID();
}

void Object::CacheClassIDAndRegister()
{
    CacheClassID();
    RegisterInstanceID();
}

void ReserveStartupInstanceIDs()
{
    Mutex::AutoLock lock(GetGlobalObjectMutex());
    // The counter only ever goes down. From -500 it moves to -10000 and the next object gets
    // -10002; from -12000 it stays, since raising it would hand out IDs a second time.
    if (gLowestInstanceID >= kStartupReservedInstanceID + 1)
        gLowestInstanceID = kStartupReservedInstanceID;
}

// The ID and the mode decide how the new object is registered. ID 42 in default mode is stored and
// registered under the mutex; in the loading-thread mode it is only stored, so lookups do not find
// the object yet. ID 0 takes the next run-time ID and is registered at once in every mode. An
// unknown class, one without a factory or a failed allocation gives null.
Object* Object::Produce(int classID, int instanceID, MemoryLabel label, ObjectCreationMode mode)
{
    const ClassRTTI* rtti = ClassIDToRTTI(classID);
    if (rtti == nullptr || rtti->factory == nullptr)
        return nullptr;
    Object* object = rtti->factory(label, mode);
    if (object == nullptr)
        return nullptr;

    if (instanceID != 0)
    {
        object->SetInstanceID(instanceID);
        // Done in the loading-thread mode too, because a later RegisterInstanceID relies on the
        // cached class ID.
        object->CacheClassID();
        if (mode == kCreateObjectDefault)
            object->RegisterInstanceIDThreadSafe();
        else if (mode == kCreateObjectDefaultNoLock)
            object->RegisterInstanceID();
    }
    else if (mode == kCreateObjectDefaultNoLock)
    {
        // The caller already holds the mutex in this mode, so the unlocked helper is called
        // directly.
        AssignNextRuntimeInstanceID(*object);
    }
    else
    {
        object->AllocateAndAssignInstanceID();
    }
    return object;
}

// --- Lookup ---------------------------------------------------------------

Object* InstanceIDToObjectNoLoad(int instanceID)
{
    return gInstanceIDMap ? gInstanceIDMap->Find(instanceID) : nullptr;
}

Object* InstanceIDToObjectNoLoadThreadSafe(int instanceID)
{
    Mutex::AutoLock lock(GetGlobalObjectMutex());
    return InstanceIDToObjectNoLoad(instanceID);
}

Object* InstanceIDToObject(int instanceID)
{
    if (instanceID == 0)
        return nullptr;
    // Memory comes first, so an object already loaded is not asked of the store again. A negative
    // ID that is not in the map ends as null, because LoadObjectByInstanceID refuses it.
    if (Object* object = InstanceIDToObjectNoLoad(instanceID))
        return object;
    return LoadObjectByInstanceID(instanceID);
}

Object* InstanceIDToObjectThreadSafe(int instanceID)
{
    // Only the main thread may load through InstanceIDToObject; other threads search under the
    // mutex and then use the store's loading-thread entry.
    if (CurrentThreadIsMainThread())
        return InstanceIDToObject(instanceID);
    if (Object* object = InstanceIDToObjectNoLoadThreadSafe(instanceID))
        return object;
    // The object mutex is released before the persistent manager loads.
    return gPersistentObjectStore && instanceID > 0 ? gPersistentObjectStore->LoadObjectOnLoadingThread(instanceID)
                                                    : nullptr;
}

bool IsObjectAvailable(int instanceID)
{
    // A run-time object counts as available although it has no file identity; the store is asked
    // only about IDs not in memory.
    if (InstanceIDToObjectNoLoad(instanceID))
        return true;
    return gPersistentObjectStore && gPersistentObjectStore->IsObjectAvailable(instanceID);
}

void ClearInstanceIDsInMemory(int* instanceIDs, int count)
{
    if (gInstanceIDMap == nullptr)
        return;
    // What stays non-zero is what is not loaded: with only 8 in memory, the IDs 5, 8, 9 become 5,
    // 0, 9.
    for (int i = 0; i < count; ++i)
    {
        if (gInstanceIDMap->Contains(instanceIDs[i]))
            instanceIDs[i] = 0;
    }
}

std::uint64_t GetObjectClassChangeCount(int classID)
{
    return InstanceIDMap::GetClassChangeCount(classID);
}

void GetObjectClassChangeCounters(int classID, const std::atomic<std::uint64_t>*& tables,
                                  const std::atomic<std::uint64_t>*& classChanges)
{
    InstanceIDMap::GetClassChangeCounters(classID, tables, classChanges);
}

// --- Enumeration ----------------------------------------------------------

namespace
{
// Walks the whole map in the map's own order and counts matches even when out is null; append
// decides whether the ID or the pointer is stored.
template <class Output, class Append>
int FindDerived(int classID, Output* out, Append append)
{
    int count = 0;
    if (gInstanceIDMap == nullptr)
        return 0;
    gInstanceIDMap->ForEach(
        [&](int instanceID, int objectClassID, Object* object)
        {
            if (object && Object::IsDerivedFromClassID(objectClassID, classID))
            {
                ++count;
                if (out)
                    append(*out, instanceID, object);
            }
        });
    return count;
}

// The answer for a class only changes when an object of it or of a derived
// class is registered or goes, yet scripts ask for it every frame: it is kept
// until one of those classes' change counts moves, and then brought up to date
// from the map's kept changes (a frame that lays a track's pieces changes
// dozens of the thousands of objects a walk of the whole map would read).
struct DerivedLookup
{
    bool filled = false;
    // The registry generation that classes and wanted were built for; a different one makes
    // CurrentDerivedLookup rebuild both.
    std::uint64_t derivationGeneration = 0;
    std::vector<int> classes; // the class and every class derived from it
    // The same classes as a table indexed by class ID, so testing an object takes one read instead
    // of a search.
    std::array<bool, kClassIDLimit> wanted{};
    // The sum of the change counts of all the listed classes, so a move in one of them shows here.
    std::uint64_t changeCount = 0;
    std::uint64_t mapSerial = 0;
    std::uint64_t mapPosition = 0; // the map's change position the answer holds
    // Kept in ascending order; the merge in UpdateDerivedLookup and the sorted searches rely on
    // it.
    std::vector<int> instanceIDs;
    std::vector<Object*> objects; // beside instanceIDs, valid while the answer is kept
};

// Never destroyed: objects may still be looked up while statics go at exit.
Mutex& DerivedLookupMutex()
{
    static Mutex* mutex = new Mutex;
    return *mutex;
}

std::unordered_map<int, DerivedLookup>& DerivedLookups()
{
    static auto* lookups = new std::unordered_map<int, DerivedLookup>;
    return *lookups;
}

bool Wanted(const DerivedLookup& lookup, int classID)
{
    // The unsigned casts let one comparison reject both ends of the range: -1 becomes 4294967295,
    // which is above the limit.
    return static_cast<unsigned>(classID) < static_cast<unsigned>(kClassIDLimit) && lookup.wanted[classID];
}

// Call with DerivedLookupMutex held. The scratch lists keep their room between calls.
void FillDerivedLookup(DerivedLookup& lookup)
{
    static auto* found = new std::vector<std::pair<int, Object*>>;
    found->clear();
    gInstanceIDMap->ForEach(
        [&](int instanceID, int objectClassID, Object* object)
        {
            if (object && Wanted(lookup, objectClassID))
                found->emplace_back(instanceID, object);
        });
    std::sort(found->begin(), found->end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    lookup.instanceIDs.clear();
    lookup.objects.clear();
    for (const auto& [instanceID, object] : *found)
    {
        lookup.instanceIDs.push_back(instanceID);
        lookup.objects.push_back(object);
    }
}

// The kept answer less the objects whose IDs changed since, with those of
// them that are registered now; false when the map no longer keeps every
// change since the answer.
bool UpdateDerivedLookup(DerivedLookup& lookup)
{
    static auto* changed = new std::vector<int>;
    changed->clear();
    // Collects the IDs of changes to wanted classes. On false the lookup is still untouched, and
    // the caller falls back to the full walk.
    if (!gInstanceIDMap->ForEachChangeSince(lookup.mapPosition,
                                            [&](int instanceID, int classID)
                                            {
                                                if (Wanted(lookup, classID))
                                                    changed->push_back(instanceID);
                                            }))
        return false;
    std::sort(changed->begin(), changed->end());
    // An ID that changed several times must appear once, or its object would be added once per
    // change below.
    changed->erase(std::unique(changed->begin(), changed->end()), changed->end());

    static auto* kept = new std::vector<std::pair<int, Object*>>;
    kept->clear();
    for (std::size_t i = 0; i < lookup.instanceIDs.size(); ++i)
        if (!std::binary_search(changed->begin(), changed->end(), lookup.instanceIDs[i]))
            kept->emplace_back(lookup.instanceIDs[i], lookup.objects[i]);
    // Up to here the entries are still in ID order, and those added next form a second ascending
    // run. For example, -16, -14, -12 with -18 created and -14 destroyed gives -16, -12 followed
    // by -18, which the merge turns into -18, -16, -12.
    const std::size_t keptCount = kept->size();
    for (int instanceID : *changed)
    {
        std::int32_t classID = 0;
        // The map's present state decides, not the kind of change: a destroyed object is not
        // found, and an ID that now belongs to an unwanted class is dropped.
        if (Object* object = gInstanceIDMap->Find(instanceID, &classID); object && Wanted(lookup, classID))
            kept->emplace_back(instanceID, object);
    }
    std::inplace_merge(kept->begin(), kept->begin() + static_cast<std::ptrdiff_t>(keptCount), kept->end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
    lookup.instanceIDs.clear();
    lookup.objects.clear();
    for (const auto& [instanceID, object] : *kept)
    {
        lookup.instanceIDs.push_back(instanceID);
        lookup.objects.push_back(object);
    }
    return true;
}

// Call with DerivedLookupMutex held.
DerivedLookup& CurrentDerivedLookup(int classID)
{
    // The first request for a class creates an empty entry whose filled flag is false, which leads
    // to the full walk.
    DerivedLookup& lookup = DerivedLookups()[classID];
    const std::uint64_t generation = GetDerivationGeneration();
    if (!lookup.filled || lookup.derivationGeneration != generation)
    {
        lookup.classes.clear();
        Object::FindAllDerivedClasses(classID, lookup.classes, false);
        lookup.wanted.fill(false);
        for (int derived : lookup.classes)
            if (static_cast<unsigned>(derived) < static_cast<unsigned>(kClassIDLimit))
                lookup.wanted[derived] = true;
        lookup.derivationGeneration = generation;
        // The kept objects were chosen with the old class table, so applying changes to them is
        // not enough and a walk is forced.
        lookup.filled = false;
    }
    // Read before the walk: a change during it leaves the answer marked old.
    std::uint64_t changeCount = 0;
    for (int derived : lookup.classes)
        changeCount += InstanceIDMap::GetClassChangeCount(derived);
    if (!lookup.filled || lookup.changeCount != changeCount)
    {
        // Read before the answer is drawn, so that a change made meanwhile is
        // read again next time (drawing it twice gives the same answer).
        const std::uint64_t position = gInstanceIDMap->GetChangePosition();
        // More changes than objects: the walk reads less.
        const bool walk = !lookup.filled || lookup.mapSerial != gInstanceIDMap->GetSerial() ||
                          position - lookup.mapPosition > gInstanceIDMap->GetLiveCount();
        // With 5000 live objects, 40 changes since the answer are applied to it, while 6000 cause
        // a walk. The walk also takes over when the map cannot list every change.
        if (walk || !UpdateDerivedLookup(lookup))
            FillDerivedLookup(lookup);
        lookup.filled = true;
        lookup.changeCount = changeCount;
        lookup.mapSerial = gInstanceIDMap->GetSerial();
        lookup.mapPosition = position;
    }
    return lookup;
}
} // namespace

// Adds to out without clearing it and returns the number found, not the size of out; a null out
// only counts. The added IDs are ascending even when sorted is false, because the kept answer is.
int Object::FindAllDerivedObjects(int classID, std::vector<int>* out, bool sorted)
{
    if (gInstanceIDMap == nullptr)
        return 0;
    int count = 0;
    bool alreadyHeld = false;
    {
        Mutex::AutoLock lock(DerivedLookupMutex());
        const DerivedLookup& lookup = CurrentDerivedLookup(classID);
        count = static_cast<int>(lookup.instanceIDs.size());
        if (out)
        {
            alreadyHeld = !out->empty();
            out->insert(out->end(), lookup.instanceIDs.begin(), lookup.instanceIDs.end());
        }
    }
    // Only a list that already had entries needs sorting, and then the caller's earlier IDs are
    // sorted in with the new ones.
    if (out && sorted && count && alreadyHeld)
        std::sort(out->begin(), out->end());
    return count;
}

int Object::FindAllDerivedObjectPointers(int classID, std::vector<Object*>* out, bool sorted)
{
    // A sorted answer on an empty list is the kept one, as for the instance IDs.
    if (sorted && out != nullptr && out->empty() && gInstanceIDMap != nullptr)
    {
        // The copy is made under the lock, since another thread's search could rewrite the kept
        // list.
        Mutex::AutoLock lock(DerivedLookupMutex());
        const DerivedLookup& lookup = CurrentDerivedLookup(classID);
        out->assign(lookup.objects.begin(), lookup.objects.end());
        return static_cast<int>(lookup.objects.size());
    }
    // Reached for an unsorted request, a null out, a list with entries or a missing map. Sorting
    // reads the instance ID of every pointer in out, so the caller's earlier entries must be live
    // objects too.
    int count = FindDerived(classID, out, [](std::vector<Object*>& v, int, Object* object) { v.push_back(object); });
    if (out && sorted && count)
        std::sort(out->begin(), out->end(),
                  [](const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return count;
}

int Object::GetLoadedObjectCount()
{
    // The loading thread registers objects under the global object mutex.
    Mutex::AutoLock lock(GetGlobalObjectMutex());
    return gInstanceIDMap != nullptr ? static_cast<int>(gInstanceIDMap->GetLiveCount()) : 0;
}

// --- Deletion -------------------------------------------------------------

void Object::PrepareDeletion()
{
    if (m_EventCallbacks)
    {
        // Sent while the ID is still in the map, so a receiver can still find the object by it.
        InvokeEventCallbacks(*this, kObjectWillBeDestroyedEvent);
        // Reads the head anew each time, so nodes that callbacks added or removed during the event
        // are accounted for.
        while (EventCallbackNode* node = m_EventCallbacks)
        {
            m_EventCallbacks = node->next;
            FreeEventCallbackNode(node);
        }
    }
    if (gInstanceIDMap)
        gInstanceIDMap->Erase(m_InstanceID);
    // GetInstanceID answers 0 from here on, so code that needs the ID must read it before this
    // call.
    m_InstanceID = 0;
}

void DeleteObjectMemory(Object* object)
{
    if (object == nullptr)
        return;
    const MemoryLabel label = object->GetMemoryLabel(); // read before the destructor runs
    void* memory = dynamic_cast<void*>(object);         // the allocation starts at the most-derived object
    // The object was built by placement new in labelled memory, so destruction and freeing are
    // separate steps; a plain delete would go to the wrong allocator.
    object->~Object();
    FreeWithLabel(memory, label);
}

void DeleteObject(Object* object)
{
    if (object == nullptr)
        return;
    object->PrepareDeletion();
    DeleteObjectMemory(object);
}

void DeleteObjectThreadSafe(Object* object)
{
    if (object == nullptr)
        return;
    // Held through the destroy event and the destructor, so callbacks run with the global object
    // mutex taken.
    Mutex::AutoLock lock(GetGlobalObjectMutex());
    DeleteObject(object);
}

void DestroySingleObject(Object* object)
{
    if (object == nullptr)
        return;
    // Must come before the deletion, which sets the instance ID to 0 and frees the object.
    if (object->IsPersistent() && gPersistentObjectStore)
        gPersistentObjectStore->ForgetObject(object->GetInstanceID(), true);
    DeleteObjectThreadSafe(object);
}

void DestroyObjectOfInstanceID(int instanceID)
{
    if (gPersistentObjectStore)
        gPersistentObjectStore->ForgetObject(instanceID, false);
    // Finding and deleting share one lock, so another thread using the mutex cannot delete the
    // object in between. An ID that is not loaded gives null, which DeleteObject ignores; nothing
    // is loaded just to be destroyed.
    Mutex::AutoLock lock(GetGlobalObjectMutex());
    DeleteObject(InstanceIDToObjectNoLoad(instanceID));
}

// --- Event callbacks ------------------------------------------------------

void AddEventCallback(Object& object, EventCallback callback, void* userData)
{
    EventCallbackNode* node = NewEventCallbackNode();
    if (node == nullptr)
        return;
    node->userData = userData;
    node->next = object.GetEventCallbacks();
    node->callback = callback;
    object.SetEventCallbacks(node);
}

// Unlinks the first node where both callback and userData match, so a pair added twice needs two
// calls. Without a match the list stays as it is.
void RemoveEventCallback(Object& object, EventCallback callback, void* userData)
{
    EventCallbackNode* previous = nullptr;
    for (EventCallbackNode* node = object.GetEventCallbacks(); node; previous = node, node = node->next)
    {
        if (node->callback == callback && node->userData == userData)
        {
            if (previous)
                previous->next = node->next;
            else
                object.SetEventCallbacks(node->next);
            FreeEventCallbackNode(node);
            return;
        }
    }
}

bool HasEventCallback(const Object& object, EventCallback callback, void* userData)
{
    for (EventCallbackNode* node = object.GetEventCallbacks(); node; node = node->next)
    {
        if (node->callback == callback && node->userData == userData)
            return true;
    }
    return false;
}

void InvokeEventCallbacks(Object& object, int eventKind)
{
    // A callback added during the run goes in at the head, behind the walk, and is first called
    // for the next event.
    EventCallbackNode* node = object.GetEventCallbacks();
    while (node)
    {
        EventCallbackNode* next = node->next; // a callback may remove its own node
        node->callback(node->userData, &object, eventKind);
        node = next;
    }
}

void SetDisableImmediateDestruction(bool disable)
{
    // Only stores the flag: the deletion functions above do not read it, so code that must respect
    // it has to ask GetDisableImmediateDestruction.
    gDisableImmediateDestruction = disable;
}

bool GetDisableImmediateDestruction()
{
    return gDisableImmediateDestruction;
}

} // namespace Orvex
