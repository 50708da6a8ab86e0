#pragma once

// The base of every engine object: instance ID, flag word, event callbacks,
// managed peer; the process-wide instance-ID map and the class registry.

#include "engine/base/MemoryLabels.h"
#include "engine/core/object/ClassIDs.h"
#include "engine/core/object/ObjectDefines.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
class BinaryWriteTransfer;
class BinaryReadTransfer;
class RemapPPtrTransfer;
class TypeTreeTransfer;
class Mutex;
struct ClassRTTI;

// The argument of AwakeAfterLoad (a bit set; overrides test single bits).
enum AwakeFromLoadMode : int
{
    kAwakeDefault = 0,
    kAwakeFromFile = 1,          // read from a serialized file
    kAwakeFromLoadingThread = 2, // prepared on the loading thread
    kAwakeFromFileThreaded = 3,  // read on the loading thread, activated on the main thread
    kAwakeCreatedOrCloned = 4,   // created from code or cloned
    kAwakeActivated = 8,         // activated together with its game object
};

// Event kinds the registry itself sends.
enum ObjectEventKind : int
{
    kObjectWillBeDestroyedEvent = 2,
};

// The four hide-flag bits of the flag word (GetHideFlags / SetHideFlags).
enum HideFlags : int
{
    kHideFlagsNone = 0,
    kHideFlagHideInHierarchy = 1, // left out of scene listings
    kHideFlagHideInInspector = 2,
    kHideFlagDontUnload = 4,  // survives level switches and unused-asset collection
    kHideFlagNotEditable = 8, // generated content, changed only by its generator
    // What the engine gives objects it makes for itself and never saves.
    kHideFlagsEngineInternal = kHideFlagHideInHierarchy | kHideFlagDontUnload | kHideFlagNotEditable,
    // Objects read from the built-in resource files.
    kHideFlagsAll = 15,
};

using EventCallback = void (*)(void* userData, Object* sender, int eventKind);

struct EventCallbackNode
{
    void* userData;
    EventCallbackNode* next;
    EventCallback callback;
};

class Object
{
public:
    static constexpr int kClassID = kObjectClassID;
    static const char* GetClassStringStatic() { return "Object"; }

    explicit Object(MemoryLabel label, ObjectCreationMode mode = kCreateObjectDefault);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Frees what the object holds outside its own memory (GPU objects...); true when it did.
    virtual bool ReleaseResources() { return false; }
    virtual void AwakeAfterLoad(AwakeFromLoadMode) {}
    virtual void ThreadAwake() {}
    virtual void CheckConsistency() {}
    virtual void Reset() {}
    virtual void ResetFromOwner() {}
    virtual const char* GetName() const { return ""; }
    virtual void SetName(const char*) {}
    virtual bool QueryClassTrait() const { return false; }
    virtual void SetHideFlags(int flags);
    virtual int GetMemorySize() const { return 0; }
    virtual int GetClassID() const { return kClassID; }
    // True when the serialized layout depends on the instance (script behaviours).
    virtual bool HasPerInstanceTypeTree() const { return false; }
    virtual void TransferWrite(BinaryWriteTransfer&) {}
    virtual void TransferRead(BinaryReadTransfer&) {}
    virtual void TransferRemapPPtr(RemapPPtrTransfer&) {}
    virtual void TransferTypeTree(TypeTreeTransfer&) {}

    template <class TransferFunction>
    void Transfer(TransferFunction&)
    {
    }

    // Identity and flag word.
    int GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int instanceID) { m_InstanceID = instanceID; }
    MemoryLabel GetMemoryLabel() const { return static_cast<MemoryLabel>(m_MemoryLabel); }
    int GetHideFlags() const { return m_HideFlags; }
    bool IsPersistent() const { return m_IsPersistent != 0; }
    void SetIsPersistent(bool persistent) { m_IsPersistent = persistent ? 1 : 0; }
    int GetCachedClassID() const { return m_CachedClassID; }
    std::string GetClassName() const;
    bool IsDerivedFrom(int baseClassID) const { return IsDerivedFromClassID(m_CachedClassID, baseClassID); }

    // Takes the next run-time instance ID, caches the class ID and registers the object.
    void AllocateAndAssignInstanceID();
    // Registration with the instance-ID map; the caller holds the global object mutex.
    void RegisterInstanceID();
    void RegisterInstanceIDThreadSafe();
    void CacheClassIDAndRegister();
    void CacheClassID() { m_CachedClassID = static_cast<unsigned>(GetClassID()); }

    // The managed peer and its garbage-collector handle, set and cleared together.
    void SetCachedScriptingObject(void* managedObject);
    void* GetCachedScriptingObject() const { return m_ScriptingObject; }
    std::uint32_t GetScriptingHandle() const { return m_ScriptingHandle; }

    // Event callbacks, main thread only.
    EventCallbackNode* GetEventCallbacks() const { return m_EventCallbacks; }
    void SetEventCallbacks(EventCallbackNode* head) { m_EventCallbacks = head; }

    // Event callbacks kind 2, map erase, instance ID 0; the caller holds the global object mutex.
    void PrepareDeletion();

    // Class registry.
    static void RegisterClass(); // registers Object itself
    static void RegisterClass(int classID, int baseClassID, const char* name, int instanceSize, ObjectFactory factory,
                              bool isAbstract);
    static const ClassRTTI* ClassIDToRTTI(int classID);
    static int StringToClassID(const std::string& name);
    static int StringToClassID(const char* name);
    static const std::string& ClassIDToString(int classID);
    static int GetSuperClassID(int classID);
    static bool IsDerivedFromClassID(int derivedClassID, int baseClassID);
    static void FindAllDerivedClasses(int baseClassID, std::vector<int>& out, bool onlyConcrete);
    static Object* Produce(int classID, int instanceID, MemoryLabel label, ObjectCreationMode mode);
    static void InitializeAllClasses();

    // Live objects whose class derives from classID (the class included); returns the count.
    static int FindAllDerivedObjects(int classID, std::vector<int>* out, bool sorted);
    static int FindAllDerivedObjectPointers(int classID, std::vector<Object*>* out, bool sorted);
    // Objects in the instance-ID map, without walking it.
    static int GetLoadedObjectCount();

private:
    std::int32_t m_InstanceID = 0;
    // The flag word: memory label in bits 0-12, persistent flag in bit 19.
    std::uint32_t m_MemoryLabel : 13;
    std::uint32_t m_HideFlags : 4;
    std::uint32_t m_UnusedFlags : 2;
    std::uint32_t m_IsPersistent : 1;
    std::uint32_t m_CachedClassID : 12;
    EventCallbackNode* m_EventCallbacks = nullptr;
    std::uint32_t m_ScriptingHandle = 0;
    void* m_ScriptingObject = nullptr;
};

// Instance-ID lookups. InstanceIDToObject loads positive IDs that are not in
// memory through the persistent manager; main thread only.
Object* InstanceIDToObject(int instanceID);
Object* InstanceIDToObjectThreadSafe(int instanceID);
Object* InstanceIDToObjectNoLoad(int instanceID);
Object* InstanceIDToObjectNoLoadThreadSafe(int instanceID);
bool IsObjectAvailable(int instanceID);
// Zeroes each ID that is present in memory.
void ClearInstanceIDsInMemory(int* instanceIDs, int count);
// Moves on whenever an object of exactly this class comes or goes: while it
// stands still, a pointer found to such an object by its ID is still good.
std::uint64_t GetObjectClassChangeCount(int classID);

// Lowers the run-time ID counter to -10000 after start-up (no-op when already lower).
void ReserveStartupInstanceIDs();

// The global object mutex (recursive) guarding the map and the ID counter.
Mutex& GetGlobalObjectMutex();
void LockObjectCreation();
void UnlockObjectCreation();

// Deletion. DeleteObject: the caller holds the global object mutex.
void DeleteObject(Object* object);
void DeleteObjectThreadSafe(Object* object);
// Destructor and free only, for objects already prepared with PrepareDeletion.
void DeleteObjectMemory(Object* object);
// Forgets a persistent object's file identity (marked destroyed), then deletes it.
void DestroySingleObject(Object* object);
// Forgets the ID's file identity (not marked), then deletes the object if it is loaded.
void DestroyObjectOfInstanceID(int instanceID);
// Loads an object with a file identity; null for IDs of 0 or below.
Object* LoadObjectByInstanceID(int instanceID);

// Per-object event callbacks; the "EventManager" pool holds their nodes.
void AddEventCallback(Object& object, EventCallback callback, void* userData);
void RemoveEventCallback(Object& object, EventCallback callback, void* userData);
bool HasEventCallback(const Object& object, EventCallback callback, void* userData);
void InvokeEventCallbacks(Object& object, int eventKind);

// Physics contacts, animation events and similar callbacks forbid immediate destruction while they run.
void SetDisableImmediateDestruction(bool disable);
bool GetDisableImmediateDestruction();

// The registries' run-time initialise and clean-up pair.
void CreateObjectRegistries();
void DestroyObjectRegistries();

template <class T>
T* ProduceObject(MemoryLabel label = kMemBaseObject)
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, label, kCreateObjectDefault));
}

} // namespace Orvex
