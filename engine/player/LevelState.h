#pragma once

// Which level is loaded, which objects survive the next level switch, and
// the run-in-background switch. Level loads resolve their data files here,
// and the loading system calls CompleteLevelLoad when a single level has
// been read.

#include "engine/core/object/Object.h"

#include <string>

namespace Orvex
{
// Steps of a level switch that belong to other subsystems; each may be null
// while its subsystem is absent.
struct LevelSwitchHooks
{
    void (*hideKeyboard)() = nullptr;
    void (*suspendVideoTextures)() = nullptr;
    // Destroys the scene objects, leaving objects with kHideFlagDontUnload alone.
    void (*unloadPreviousLevel)() = nullptr;
    // Awakes the objects of the new level.
    void (*awakeNewLevel)(void* loadedLevel) = nullptr;
    // The level-loaded callbacks of engine modules.
    void (*levelWasLoaded)(int levelIndex) = nullptr;
    // Whether the persistent manager knows a file (a level an asset bundle provides).
    bool (*isFileKnown)(const std::string& path) = nullptr;
    // Sets the player's pause state (0 resumes).
    void (*setPlayerPause)(int state) = nullptr;
    // Whether the preload manager has a level operation in progress.
    bool (*isLoadingLevel)() = nullptr;
};
LevelSwitchHooks& GetLevelSwitchHooks();

void ResetLevelState(int levelIndex);
int GetLoadedLevelIndex();
std::string GetLoadedLevelName();
int GetLevelCount();
bool IsStreamedLevelAvailable(const std::string& name);
// A level of the build (name compared ignoring case) or one a loaded asset bundle provides.
bool CanStreamedLevelBeLoaded(const std::string& name);
bool IsLoadingLevel();

struct ResolvedLevelFiles
{
    std::string dataFile;
    std::string sharedAssetsFile;
    int levelIndex = -1;
};
// Index -1 loads by name. False (with an error) when neither the build nor a
// loaded asset bundle has the level.
bool ResolveLevelFiles(const std::string& name, int levelIndex, ResolvedLevelFiles& out);

void DontDestroyOnLoad(Object* object);
void CompleteLevelLoad(int levelIndex, void* loadedLevel);

bool GetRunInBackground();
void SetRunInBackground(bool value);

} // namespace Orvex
