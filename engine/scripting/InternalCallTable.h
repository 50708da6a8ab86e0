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

std::span<const InternalCallEntry> GetEngineInternalCalls();

// Native bodies of internal calls are defined with this linkage and the name
// the generator derives: "OrvexEngine.Object::Foo" -> OrvexEngine_Object_Foo.
#define ORVEX_INTERNAL_CALL extern "C"

} // namespace Orvex
