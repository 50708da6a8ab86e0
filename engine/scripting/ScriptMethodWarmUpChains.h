#pragma once

// Class-library call chains the scripts reach from their first text or
// number formatting, string splitting or reflected property write: each
// first call compiles a chain of a dozen methods on the scripts' thread
// (several milliseconds in one frame). The warm-up worker compiles them
// ahead: the chains' entry methods, named below by class and method, and
// the class-library methods they call directly, a few calls deep. Calls
// through an interface or a virtual slot are not followed (their target is
// known only at run time), so the value types' formatting entries are named
// themselves. Only class-library code is taken: compiling it may run the
// class library's own static constructors, never a script class's.

#include "engine/scripting/ScriptingTypes.h"

#include <vector>

namespace Orvex
{
// The class-library methods of the chains, entries first, each once; empty
// before the runtime is up. Compiling nothing itself.
std::vector<MonoMethod*> SelectClassLibraryChainMethods();

// The class-library methods a method's code calls directly (call, newobj,
// ldftn), each once, in code order; none for a method whose code the runtime
// cannot give without an instance's types.
std::vector<MonoMethod*> DirectClassLibraryCallees(MonoMethod* method);

// The class library's timer and the classes nested in it: compiling one runs
// the timer scheduler's constructor, which starts a thread of the runtime
// that every collection then stops, though no script set a timer. Left to
// the scripts' own first timer.
bool IsClassLibraryTimerClass(MonoClass* klass);

} // namespace Orvex
