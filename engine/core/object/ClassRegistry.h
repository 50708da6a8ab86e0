#pragma once

// The class registry: class records by ID and name, the per-class callbacks
// run at engine start and clean-up, and the derivation bit matrix.

#include "engine/core/object/Object.h"

#include <cstdint>
#include <string>

namespace Orvex
{
struct ClassRTTI
{
    const ClassRTTI* base = nullptr;
    ObjectFactory factory = nullptr;
    int classID = kUndefinedClassID;
    std::string className;
    int instanceSize = 0;
    bool isAbstract = false;
};

using ClassCallback = void (*)();

struct ClassCallbacks
{
    ClassCallback registerClass = nullptr;
    ClassCallback initialize = nullptr;
    ClassCallback postInitialize = nullptr;
    ClassCallback cleanup = nullptr;
};

// Records the callbacks of a class; a second record for one ID is reported and replaces the first.
void RegisterClassCallbacks(int classID, ClassCallback registerClass, ClassCallback initialize,
                            ClassCallback postInitialize, ClassCallback cleanup);

// Registers a class and its callbacks in one line:  RegisterClassWithCallbacks<Transform>();
template <class T>
void RegisterClassWithCallbacks(ClassCallback initialize = nullptr, ClassCallback postInitialize = nullptr,
                                ClassCallback cleanup = nullptr)
{
    RegisterClassCallbacks(T::kClassID, &T::RegisterClass, initialize, postInitialize, cleanup);
}

// Class registrations of the started modules: a module's start adds the
// function that registers its classes, and engine start runs them all, in
// the order added, before the classes are initialised. Adding one twice
// keeps one.
void AddModuleClassRegistration(ClassCallback registerClasses);
void RemoveModuleClassRegistration(ClassCallback registerClasses);
void RunModuleClassRegistrations();

void CallInitializeClassCallbacks();
void CallPostInitializeClassCallbacks();
// Runs the clean-up callbacks and frees the callback table.
void CallCleanupClassCallbacks();

// Frees the class records and the matrix (part of the registries' clean-up).
void DestroyClassRegistry();

// Moves on whenever the derivation matrix is built or freed, so a list of the
// classes derived from one stays right while it is unchanged.
std::uint64_t GetDerivationGeneration();

} // namespace Orvex
