#pragma once

namespace Orvex
{
// Registration of every internal call while the script runtime starts, and
// the table through which the optional engine modules announce their hooks.

// Two hooks of an engine module; either may be null.
struct EngineModuleEntry
{
    void (*RegisterClasses)();
    void (*RegisterInternalCalls)();
};

constexpr int kMaxEngineModules = 10;

// Appends the entry; a full table refuses it with an error.
void RegisterModule(const EngineModuleEntry& entry);
int GetRegisteredModuleCount();
const EngineModuleEntry& GetRegisteredModule(int index);

// Navigation, legacy animation, 3D physics, terrain, 2D physics, audio, UI canvas.
void RegisterBuiltinModules();
// Registers the built-in modules on first use, then runs every module's hook
// (a module registered by a hook has its hook run in the same pass).
void RegisterModuleInternalCalls();

// Every generated internal call, then the modules' hooks.
void RegisterEngineInternalCalls();
void RegisterAllInternalCalls();

// The optional engine modules' registration functions (each calls RegisterModule once).
void RegisterNavigationModule();
void RegisterAnimationModule();
void RegisterPhysicsModule();
void RegisterTerrainModule();
void RegisterPhysics2DModule();
void RegisterAudioModule();
void RegisterUIModule();

} // namespace Orvex
