#pragma once

// Script methods compiled ahead of their first call. The runtime compiles a
// method the first time it runs, on the thread that calls it: a screen shown
// for the first time (a race's results, its save) then pays for tens of
// compiles in one frame. A low-priority worker asks the runtime to compile the
// methods of the loaded script assemblies while the game runs, so those calls
// find their code ready. It takes the class-library chains behind the
// scripts' first formatting first (ScriptMethodWarmUpChains.h). Up to four
// helpers (one per four CPUs the process may use) compile the images'
// classes beside it, so the worker is through them within the race's first
// seconds rather than minutes into it.
//
// Only methods the runtime can compile without running script code are taken:
// compiling a method makes the runtime initialise its class, so a class with
// a static constructor waits until the scripts have run it (on their thread,
// at the moment they expect); the worker then takes its methods before the
// rest. Generic definitions, abstract, runtime-provided and native-import
// methods are left out. A class made from a generic definition of the class
// library (a dictionary of strings to numbers, its enumerator) appears only
// when the scripts first compile one of its methods: the worker then takes
// its other methods and those of the generic classes they return, so the next
// of its uses (the enumeration of a save) finds them ready. The instances the
// script images name (a list of points) are taken by the helpers first, with
// their static constructors: the class library's see nothing of the scripts.
//
// The sweep takes whole classes; what their code calls that no class row
// holds (a generic method's instance, a generic class of the scripts made
// with actual types, the class library's methods and internal calls) the
// worker finds by following calls: the methods a script compile brought are
// read for the calls they name, resolved with their own generic types, and
// those are compiled, two calls deep, before the sweep goes on; the sweep's
// own methods' calls as deep after them (the class library's code behind
// the engine's, which a script's call may inline). A callee whose class has
// a static constructor (written out or a field's initialiser) that has not
// run is left to the scripts' call, as in the sweep, and so is one whose
// code names a static field of such a class (compiling it would run that
// constructor).

#include "engine/scripting/ScriptingTypes.h"

#include <vector>

namespace Orvex
{
// Watches the runtime's compiles for static constructors; called once the
// runtime is up, before any script runs.
void InstallScriptMethodWarmUpHooks();

// The methods of the image the worker compiles first, in metadata order
// (classes with a static constructor come later, once it has run).
std::vector<MonoMethod*> SelectWarmUpMethods(ScriptingImagePtr image);

// Starts the worker on the images' methods, the first image's first. A worker
// already running is stopped first. Called on the scripts' thread: it first
// grows a cache of the runtime's that the workers' compiles then only fill.
void StartScriptMethodWarmUp(const std::vector<ScriptingImagePtr>& images);
// Stops the worker after the method it is compiling and waits for it.
void StopScriptMethodWarmUp();
// Waits until the worker and its helpers have been through every image or were stopped.
void WaitForScriptMethodWarmUp();
// The methods the last worker compiled so far.
int GetWarmedUpScriptMethodCount();

} // namespace Orvex
