#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
class Object;

// Starts and stops the part of the engine the data builder needs: the
// registered classes (every class it can write) and the object registries.

void StartBuilderEngine();
void StopBuilderEngine();

// Records the class callbacks of every class the builder can write. Modules
// that add serialized classes list their registration here.
void RegisterBuilderClasses();

// The script runtime, for building script components with the fields of their
// scripts. The builder's scripting part (tools/databuilder/scripting) fills
// these, so this library does not depend on the runtime.
struct BuilderScriptHooks
{
    // Starts the runtime with the engine assembly and the named assemblies of
    // dataFolder's "Managed" folder; false with an error text.
    bool (*startScriptRuntime)(const std::string& dataFolder, const std::vector<std::string>& assemblies,
                               std::string& error) = nullptr;
    void (*stopScriptRuntime)() = nullptr;
    // A produced object may take a manager slot the running runtime needs (a
    // described MonoManager makes itself the manager): puts the runtime's back.
    void (*keepScriptManager)() = nullptr;
    // A script asset built while the runtime runs: false with an error text
    // when the assembly it names is loaded and holds no class of its name
    // (the player would leave its components without a class).
    bool (*checkScriptAsset)(const Object& script, std::string& error) = nullptr;
    // The data of a fresh entry of a script component's list (its field
    // names without indices); false when the path names no list of class
    // entries of its script.
    bool (*freshListEntry)(const Object& component, const std::string& listPath,
                           std::vector<std::uint8_t>& entry) = nullptr;
};
BuilderScriptHooks& GetBuilderScriptHooks();

// False with an error text when the program has no script runtime to start.
bool StartBuilderScriptRuntime(const std::string& dataFolder, const std::vector<std::string>& assemblies,
                               std::string& error);
// Stops a runtime the builder started; nothing otherwise.
void StopBuilderScriptRuntime();
// After producing an object: the running runtime keeps its own manager.
void KeepBuilderScriptManager();
// True when no runtime runs or the script asset's class is where it says.
bool CheckBuilderScriptAsset(const Object& script, std::string& error);
// A fresh entry of the script component's list, while a runtime runs.
bool FreshBuilderListEntry(const Object& component, const std::string& listPath, std::vector<std::uint8_t>& entry);

} // namespace Orvex
