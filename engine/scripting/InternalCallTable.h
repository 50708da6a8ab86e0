#pragma once

// The engine's internal calls, generated at build time from the managed
// engine assembly (tools/icallgen): one entry per [MethodImpl(InternalCall)]
// member, bound to the native function of the same qualified name.

#include <span>

namespace Orvex
{
struct InternalCallEntry
{
    const char* name; // "Namespace.Class::Method"
    const void* function;
};

// The scripting module's own table: every call but those of the managed
// types another module claims.
std::span<const InternalCallEntry> GetEngineInternalCalls();

// A module's generated table (tools/icallgen/IcallGen.cmake,
// orvex_module_internal_calls), added at the module's start: registered at
// once when the script runtime runs, else when it starts. Adding the same
// table again does nothing; removing it forgets it (the runtime keeps what
// it registered).
void AddInternalCallTable(std::span<const InternalCallEntry> table);
// The same for a table whose calls are all short and never wait for another
// thread: they are registered without the runtime's GC-safe transition
// around each call, which costs more than such a call (the collector stops
// threads by signal wherever they are). The GUI's calls run for every
// control in every pass.
void AddFastInternalCallTable(std::span<const InternalCallEntry> table);
void RemoveInternalCallTable(std::span<const InternalCallEntry> table);

// Whether the scripting table or a table added so far holds the qualified name.
bool IsInternalCallInTables(const char* name);

// Native bodies of internal calls are defined with this linkage and the name
// the generator derives: "OrvexEngine.Object::Foo" -> OrvexEngine_Object_Foo.
#define ORVEX_INTERNAL_CALL extern "C"

} // namespace Orvex
