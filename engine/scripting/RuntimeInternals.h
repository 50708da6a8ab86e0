#pragma once

// Every function of the script runtime the engine calls that its public
// headers leave out, each with why. They are linked from the runtime's static
// archive; configuring the build reads this file and stops with an error that
// names a function the archive lacks (cmake/OrvexManaged.cmake).

#include <cstddef>
#include <cstdint>

#include <mono/metadata/class.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/object.h>
#include <mono/utils/mono-error.h>

extern "C"
{
    // The start-up's optimisation set (ahead-of-time code turned off when an
    // image does not match its digest); the runtime's own driver calls them.
    void mono_set_defaults(int verboseLevel, std::uint32_t optimizations);
    std::uint32_t mono_parse_default_optimizations(const char* text);

    // The collector's allocator of its own bookkeeping: one entry held per
    // size class keeps its blocks mapped (the type only names it in an
    // out-of-memory report; 0 is its pin queue's).
    void* sgen_alloc_internal_dynamic(std::size_t size, int type, int assertOnFailure);

    // A new object made outside the young generation, where the collector
    // never moves it: the peers of native objects.
    MonoObject* mono_object_new_pinned(MonoDomain* domain, MonoClass* klass, MonoError* error);

    // Where the young generation lies (fixed once the runtime runs): whether
    // an object may still move.
    std::uint8_t* mono_gc_get_nursery(int* shiftBits, std::size_t* size);

    // A method's generic types (null for a method of no generic instance):
    // the warm-up compiles a generic instance's methods with them.
    MonoGenericContext* mono_method_get_context(MonoMethod* method);

    // The wrapper a delegate's invoke runs: compiling the invoke method itself
    // only hands out the trampoline that asks for this wrapper at the first call.
    MonoMethod* mono_marshal_get_delegate_invoke(MonoMethod* method, void* delegate);

    // The code a delegate over a virtual method enters, cached by vtable slot
    // in an array the runtime grows under its lock but fills and reads without
    // one: the warm-up fills the entries before threads race on them.
    void* mono_get_delegate_virtual_invoke_impl(MonoMethodSignature* signature, MonoMethod* method);
    int mono_method_get_vtable_index(MonoMethod* method);

    // The runtime's fatal-assertion report (prints the text and aborts): the
    // liveness walk ends on an inconsistency as the runtime's own asserts do.
    void monoeg_assertion_message(const char* format, ...);

    // A class's static fields' storage in a domain (what the runtime's own
    // static reads add a field's offset to): the liveness walk reads statics.
    void* mono_vtable_get_static_field_data(MonoVTable* vtable);

    // Takes the current thread off the runtime's list of threads, which the
    // collector stops: a thread detached from its domain stays on it, and each
    // collection would signal it awake and wait for it (attaching again
    // brings it back).
    void mono_thread_info_detach(void);

    // Wrapped at link time (--wrap, engine/scripting/wraps): the runtime's
    // pool-address question, answered from an index instead of a walk of
    // every chunk, and the pool's end that drops it from the index.
    int mono_mempool_contains_addr(void* pool, void* address);
    void mono_mempool_destroy(void* pool);
}
