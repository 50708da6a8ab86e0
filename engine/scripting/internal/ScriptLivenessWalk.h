#pragma once

// Finds the managed engine objects that script code can still reach: from
// the static fields of the script assemblies, or from a given managed object
// (a script component's instance, a coroutine). The walk follows object
// references, arrays and embedded structs and stops at each managed engine
// object it meets, which it reports; what that object holds is the native
// side's to follow. Main thread or another attached thread. Every object the
// walk reaches is held until the walk ends, so the addresses it keeps stay
// valid even if the collector runs in between (a report callback, another
// thread allocating): in managed arrays of the walk's, each held by one
// collector handle, as a handle per object would take the runtime's handle
// lock thousands of times a collection.
//
//   ScriptLivenessWalk walk(GetEngineScriptingClass("Object"), report, &marker);
//   walk.RunOverStatics(images);
//   walk.AddObject(instance);
//   walk.Flush();

#include "engine/base/OpenAddressedMap.h"
#include "engine/scripting/ScriptingTypes.h"

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Orvex
{
class ScriptLivenessWalk
{
public:
    static constexpr int kBatchSize = 64;
    // Reached engine objects, in batches of up to kBatchSize.
    using ReportFunction = void (*)(ScriptingObjectPtr const* objects, int count, void* userData);

    // An instance field that may hold a reference: its offset as the runtime
    // gives it (counting the object header) and, for an embedded struct, the
    // struct's class (null for a reference).
    struct ReferenceSlot
    {
        std::int32_t offset;
        ScriptingClassPtr valueClass;
    };
    // A static field that may hold a reference: for an embedded struct, the
    // struct's class and size (null and 0 for a reference).
    struct StaticSlot
    {
        MonoClassField* field;
        ScriptingClassPtr valueClass;
        std::int32_t valueSize;
    };
    // A class of the images whose statics may hold references. Its vtable is
    // made the first time a walk reads them.
    struct StaticsClass
    {
        ScriptingClassPtr klass;
        MonoVTable* vtable;
        std::vector<StaticSlot> fields;
    };
    // How the walk treats the objects of one class (strings, engine objects
    // and arrays told apart once, not asked of the runtime per object).
    struct ClassInfo
    {
        enum class Scan : std::uint8_t
        {
            kNothing,
            kFields,
            kReferences,
            kValues
        };
        bool skipped = false;  // a string: never scanned nor reported
        bool reported = false; // an engine object: reported, what it holds is the native side's
        Scan scan = Scan::kNothing;
        // kFields: the instance's slots; kValues: the element's.
        const std::vector<ReferenceSlot>* slots = nullptr;
        std::int32_t elementSize = 0; // kValues
    };
    // What the walk learns of each class from the runtime. Walks that share
    // one (the many of one collection, and the collections after it) read each
    // class once. Loaded images are never freed, so the classes stay valid
    // while the statics' walk is given the same images in the same domain;
    // other images (a script reload) start it afresh.
    struct ClassCache
    {
        std::unordered_map<ScriptingClassPtr, bool> isEngineObject;
        std::unordered_map<ScriptingClassPtr, std::vector<ReferenceSlot>> slots;
        // Whether a field of the class may lead to an engine object, and the
        // classes whose slots are being listed.
        std::unordered_map<ScriptingClassPtr, bool> mayReach;
        std::vector<ScriptingClassPtr> listing;
        std::vector<ScriptingImagePtr> staticsImages;
        MonoDomain* staticsDomain = nullptr;
        bool staticsKnown = false;
        std::vector<StaticsClass> statics;
        // By the object's vtable (its first word): one probe per object met.
        // The infos live in a deque, so the table's pointers stay valid.
        OpenAddressedMap<MonoVTable*, const ClassInfo*> byVTable;
        std::deque<ClassInfo> infos;
        // Managed arrays that hold what a walk reached, each held by one
        // collector handle, emptied at the walk's end and kept for the next
        // (Clear keeps them too): made anew each collection they would be
        // garbage that brings the runtime's own collections sooner.
        std::vector<std::uint32_t> holding;
        // Objects the last walk met: the next starts with room for as many
        // (growing to a collection's size rehashed it twice each time).
        std::size_t lastSeen = 0;
        void Clear()
        {
            isEngineObject.clear();
            slots.clear();
            mayReach.clear();
            staticsImages.clear();
            staticsDomain = nullptr;
            staticsKnown = false;
            statics.clear();
            byVTable.Clear();
            infos.clear();
        }
        // Frees the holding arrays (while the runtime runs, no walk on).
        void ReleaseHolding()
        {
            for (std::uint32_t handle : holding)
                ScriptingGCHandleFree(handle);
            holding.clear();
        }
    };

    // Without a shared cache the walk keeps its own.
    ScriptLivenessWalk(ScriptingClassPtr engineObjectClass, ReportFunction report, void* userData,
                       ClassCache* classes = nullptr);
    ~ScriptLivenessWalk();
    ScriptLivenessWalk(const ScriptLivenessWalk&) = delete;
    ScriptLivenessWalk& operator=(const ScriptLivenessWalk&) = delete;

    // Everything reachable from the static fields of the classes of the images.
    void RunOverStatics(const std::vector<ScriptingImagePtr>& images);
    // Everything the object references (the object itself is not reported).
    void AddObject(ScriptingObjectPtr object);
    // Hands the last partial batch to the report function.
    void Flush();

private:
    void FindStatics(const std::vector<ScriptingImagePtr>& images);
    void FindStaticsOf(ScriptingClassPtr klass);
    void RunOverStaticsOf(StaticsClass& statics);
    void Drain();
    void ScanObject(ScriptingObjectPtr object, const ClassInfo& info);
    void ScanSlots(char* data, const std::vector<ReferenceSlot>& slots, std::ptrdiff_t bias);
    const std::vector<ReferenceSlot>& ReferenceSlotsOf(ScriptingClassPtr klass);
    void ScanValue(char* data, ScriptingClassPtr klass);
    void Push(ScriptingObjectPtr object);
    bool MarkSeen(ScriptingObjectPtr object);
    void Hold(ScriptingObjectPtr object);
    bool IsEngineObjectClass(ScriptingClassPtr klass);
    const ClassInfo& InfoOf(ScriptingObjectPtr object);
    const ClassInfo& AddInfo(MonoVTable* vtable);
    bool MayHoldReferences(ScriptingClassPtr valueClass);
    bool MayReachEngineObject(ScriptingClassPtr klass);
    bool HoldsReachingSlots(ScriptingClassPtr valueClass);

    ScriptingClassPtr m_EngineObjectClass;
    ReportFunction m_Report;
    void* m_UserData;
    // Objects met and not yet looked at: each is reported or scanned by its class when taken off.
    std::vector<ScriptingObjectPtr> m_Pending;
    // The objects met, by address (a node per object would allocate
    // thousands of times a collection).
    OpenAddressedSet<ScriptingObjectPtr> m_Seen;
    // The objects of m_Seen, kHoldCount to an array of m_Classes->holding.
    static constexpr std::uintptr_t kHoldCount = 1024;
    std::size_t m_HoldingUsed = 0; // arrays of m_Classes->holding in use
    MonoArray* m_Holding = nullptr; // the last of them
    std::uintptr_t m_Held = kHoldCount; // in m_Holding
    // Pinned handles on the young objects met: another thread's collection
    // during the walk would move them, and m_Seen and m_Pending know them by address.
    std::vector<std::uint32_t> m_YoungPins;
    ClassCache m_OwnClasses;
    ClassCache* m_Classes; // m_OwnClasses or the shared one; each class's fields read once, not once per object
    bool m_PlainStores;    // the holding arrays need no write barrier
    ScriptingObjectPtr m_Batch[kBatchSize] = {};
    int m_BatchCount = 0;
};

} // namespace Orvex
