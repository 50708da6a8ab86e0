/*
 * Keeps one process-wide state with the class records, a name index, the start-up callbacks and a
 * bit matrix that answers derivation queries. Callbacks are recorded first; InitializeAllClasses
 * then runs the registration ones, which fill the records, and flattens the base pointers into the
 * matrix. Until that has run, derivation queries answer false. Nothing here takes a lock: only the
 * generation counter is atomic, so changes to the tables must not overlap with lookups on other
 * threads.
 */
#include "engine/core/object/ClassRegistry.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

namespace Orvex
{
namespace
{
struct ClassRegistryState
{
    // Base pointers and the results of ClassIDToRTTI point into these records, so they hold only
    // until DestroyClassRegistry clears the map.
    std::map<int, std::unique_ptr<ClassRTTI>> classes;
    std::map<std::string, int> namesToIDs;
    std::vector<std::uint8_t> derivationMatrix; // kClassIDLimit x kClassIDLimit bits
    std::vector<ClassCallbacks> callbacks;
};

ClassRegistryState& Registry()
{
    // Never destroyed: threads still running at exit() look classes up.
    static ClassRegistryState* state = new ClassRegistryState;
    return *state;
}

std::atomic<std::uint64_t> sDerivationGeneration{0};

const std::string& EmptyString()
{
    static const std::string empty;
    return empty;
}

void CallEach(ClassCallback ClassCallbacks::*which)
{
    // Callbacks may register further classes; index, don't iterate.
    auto& table = Registry().callbacks;
    // The size is read again on each pass, so a class added at a higher ID during the loop is
    // still visited; one added at a lower ID is not.
    for (std::size_t i = 0; i < table.size(); ++i)
    {
        // The pointer is copied out before the call, as a resize inside the callback may move the
        // entries.
        if (ClassCallback callback = table[i].*which)
            callback();
    }
}
} // namespace

void RegisterClassCallbacks(int classID, ClassCallback registerClass, ClassCallback initialize,
                            ClassCallback postInitialize, ClassCallback cleanup)
{
    auto& table = Registry().callbacks;
    if (classID < 0)
        return;
    if (table.size() < static_cast<std::size_t>(classID) + 1)
        table.resize(static_cast<std::size_t>(classID) + 1);
    ClassCallbacks& entry = table[classID];
    if (entry.registerClass || entry.initialize || entry.postInitialize || entry.cleanup)
        ErrorStringFormat("ClassID: %d is already registered. ClassID's have to be unique", classID);
    entry = ClassCallbacks{registerClass, initialize, postInitialize, cleanup};
}

namespace
{
std::vector<ClassCallback>& ModuleClassRegistrations()
{
    static std::vector<ClassCallback> registrations;
    return registrations;
}
} // namespace

void AddModuleClassRegistration(ClassCallback registerClasses)
{
    auto& registrations = ModuleClassRegistrations();
    if (registerClasses != nullptr &&
        std::find(registrations.begin(), registrations.end(), registerClasses) == registrations.end())
        registrations.push_back(registerClasses);
}

void RemoveModuleClassRegistration(ClassCallback registerClasses)
{
    auto& registrations = ModuleClassRegistrations();
    registrations.erase(std::remove(registrations.begin(), registrations.end(), registerClasses), registrations.end());
}

void RunModuleClassRegistrations()
{
    for (ClassCallback registerClasses : ModuleClassRegistrations())
        registerClasses();
}

void Object::RegisterClass()
{
    RegisterClass(kObjectClassID, kUndefinedClassID, "Object", static_cast<int>(sizeof(Object)), nullptr, true);
}

void Object::RegisterClass(int classID, int baseClassID, const char* name, int instanceSize, ObjectFactory factory,
                           bool isAbstract)
{
    ClassRegistryState& registry = Registry();
    // Registering an ID again changes nothing, so RegisterClass can run more than once for a
    // class.
    if (registry.classes.count(classID))
        return;
    auto record = std::make_unique<ClassRTTI>();
    auto base = registry.classes.find(baseClassID);
    // The base is looked up only now: one not yet registered leaves null here and is not linked
    // later, which cuts the class off from its ancestors in the matrix.
    record->base = base == registry.classes.end() ? nullptr : base->second.get();
    record->factory = factory;
    record->classID = classID;
    record->className = name;
    record->instanceSize = instanceSize;
    record->isAbstract = isAbstract;
    registry.namesToIDs[record->className] = classID;
    registry.classes.emplace(classID, std::move(record));
}

const ClassRTTI* Object::ClassIDToRTTI(int classID)
{
    auto& classes = Registry().classes;
    auto it = classes.find(classID);
    return it == classes.end() ? nullptr : it->second.get();
}

int Object::StringToClassID(const std::string& name)
{
    auto& names = Registry().namesToIDs;
    auto it = names.find(name);
    return it == names.end() ? kUndefinedClassID : it->second;
}

int Object::StringToClassID(const char* name)
{
    return StringToClassID(std::string(name ? name : ""));
}

const std::string& Object::ClassIDToString(int classID)
{
    const ClassRTTI* rtti = ClassIDToRTTI(classID);
    return rtti ? rtti->className : EmptyString();
}

int Object::GetSuperClassID(int classID)
{
    const ClassRTTI* rtti = ClassIDToRTTI(classID);
    // A class without a base and an unknown ID both yield kObjectClassID, so a walk up the tree
    // has to stop there.
    return rtti && rtti->base ? rtti->base->classID : kObjectClassID;
}

bool Object::IsDerivedFromClassID(int derivedClassID, int baseClassID)
{
    const auto& matrix = Registry().derivationMatrix;
    // The unsigned casts turn a negative ID into a huge one, so a single comparison covers both
    // ends of the range.
    if (static_cast<unsigned>(derivedClassID) >= kClassIDLimit || static_cast<unsigned>(baseClassID) >= kClassIDLimit ||
        matrix.empty())
        return false;
    const std::size_t bit = static_cast<std::size_t>(derivedClassID) * kClassIDLimit + baseClassID;
    // Eight bits to a byte, lowest first: bit 19 is in byte 2 (19 >> 3) at position 3 (19 & 7).
    return (matrix[bit >> 3] >> (bit & 7)) & 1;
}

// Appends to out in ascending ID order without clearing it; the base class itself is included
// unless it is abstract and onlyConcrete is set.
void Object::FindAllDerivedClasses(int baseClassID, std::vector<int>& out, bool onlyConcrete)
{
    for (const auto& [classID, rtti] : Registry().classes)
    {
        if (IsDerivedFromClassID(classID, baseClassID) && !(onlyConcrete && rtti->isAbstract))
            out.push_back(classID);
    }
}

void Object::InitializeAllClasses()
{
    ClassRegistryState& registry = Registry();
    CallEach(&ClassCallbacks::registerClass);

    registry.derivationMatrix.assign((kClassIDLimit * kClassIDLimit + 7) / 8, 0);
    for (const auto& [derivedID, derived] : registry.classes)
    {
        if (derivedID < 0 || derivedID >= kClassIDLimit)
            continue;
        // The walk starts at the class itself, so a class counts as derived from itself.
        for (const ClassRTTI* ancestor = derived.get(); ancestor; ancestor = ancestor->base)
        {
            if (ancestor->classID < 0 || ancestor->classID >= kClassIDLimit)
                continue;
            const std::size_t bit = static_cast<std::size_t>(derivedID) * kClassIDLimit + ancestor->classID;
            registry.derivationMatrix[bit >> 3] |= static_cast<std::uint8_t>(1u << (bit & 7));
        }
    }
    // Raised after the matrix is complete; the release here pairs with the acquire in
    // GetDerivationGeneration, so a reader that sees the new number also sees the finished bits.
    sDerivationGeneration.fetch_add(1, std::memory_order_acq_rel);
}

std::uint64_t GetDerivationGeneration()
{
    return sDerivationGeneration.load(std::memory_order_acquire);
}

void CallInitializeClassCallbacks()
{
    CallEach(&ClassCallbacks::initialize);
}

void CallPostInitializeClassCallbacks()
{
    CallEach(&ClassCallbacks::postInitialize);
}

void CallCleanupClassCallbacks()
{
    CallEach(&ClassCallbacks::cleanup);
    // Swapping with a temporary frees the storage, which clear() would keep.
    std::vector<ClassCallbacks>().swap(Registry().callbacks);
}

void DestroyClassRegistry()
{
    ClassRegistryState& registry = Registry();
    registry.namesToIDs.clear();
    registry.classes.clear();
    std::vector<std::uint8_t>().swap(registry.derivationMatrix);
    sDerivationGeneration.fetch_add(1, std::memory_order_acq_rel);
}

} // namespace Orvex
