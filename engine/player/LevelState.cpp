/*
 * Tracks the loaded level and carries out the bookkeeping of a level switch. ResolveLevelFiles
 * turns a name or index into file names and remembers the name of a bundle level;
 * CompleteLevelLoad later takes that name over once the level has been read. In between,
 * DontDestroyOnLoad collects the objects that must outlive the switch. All of this shares one
 * state object, and the work of other subsystems goes through hooks that are tested for null
 * before use.
 */
#include "engine/player/LevelState.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/core/hooks/CallbackArrays.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/GameObjectQueries.h"
#include "engine/player/BuildSettings.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/TimeManager.h"

#include <cstdio>
#include <set>
#include <vector>

namespace Orvex
{
namespace
{

struct LevelState
{
    // Stays -1 both when no level is loaded and when the level came by name; loadedByName tells
    // the two apart.
    int loadedLevelIndex = -1;
    // Instance IDs rather than pointers, so an object destroyed in the meantime is noticed by a
    // failed lookup instead of leaving a dangling pointer.
    std::vector<int> survivingObjects;
    bool loadedByName = false;
    std::string loadedLevelName;
    // Set by ResolveLevelFiles for a bundle level and moved to loadedLevelName when
    // CompleteLevelLoad gets a negative index.
    std::string pendingLevelName;
};

LevelState& State()
{
    static LevelState state;
    return state;
}

std::string StreamedLevelFile(const std::string& name)
{
    return "BuildPlayer-" + name;
}

std::string SharedAssetsFileName(int index)
{
    char name[48];
    std::snprintf(name, sizeof(name), "sharedassets%d.assets", index);
    return name;
}

} // namespace

LevelSwitchHooks& GetLevelSwitchHooks()
{
    static LevelSwitchHooks hooks;
    return hooks;
}

void ResetLevelState(int levelIndex)
{
    LevelState& state = State();
    // Swapping with an empty vector also releases the storage, which clear() would keep.
    std::vector<int>().swap(state.survivingObjects);
    state.loadedLevelIndex = levelIndex;
    state.loadedByName = false;
    state.loadedLevelName.clear();
    state.pendingLevelName.clear();
}

int GetLoadedLevelIndex()
{
    return State().loadedLevelIndex;
}

std::string GetLoadedLevelName()
{
    const LevelState& state = State();
    // A build level has its name looked up on each call; only a level loaded by name uses the
    // stored string.
    if (state.loadedLevelIndex >= 0)
    {
        const BuildSettings* build = GetBuildSettings();
        return build != nullptr ? build->GetLevelName(state.loadedLevelIndex) : std::string();
    }
    return state.loadedByName ? state.loadedLevelName : std::string();
}

int GetLevelCount()
{
    const BuildSettings* build = GetBuildSettings();
    return build != nullptr ? build->GetLevelCount() : 0;
}

bool IsStreamedLevelAvailable(const std::string& name)
{
    const auto isFileKnown = GetLevelSwitchHooks().isFileKnown;
    return isFileKnown != nullptr && isFileKnown(StreamedLevelFile(name));
}

bool CanStreamedLevelBeLoaded(const std::string& name)
{
    const BuildSettings* build = GetBuildSettings();
    return (build != nullptr && build->GetLevelIndex(name) != -1) || IsStreamedLevelAvailable(name);
}

bool IsLoadingLevel()
{
    const auto isLoadingLevel = GetLevelSwitchHooks().isLoadingLevel;
    return isLoadingLevel != nullptr && isLoadingLevel();
}

bool ResolveLevelFiles(const std::string& name, int levelIndex, ResolvedLevelFiles& out)
{
    out = ResolvedLevelFiles{};
    if (levelIndex == -1)
    {
        // The bundle is asked before the build, so a name present in both resolves to the bundle.
        // "Arena" gives "BuildPlayer-Arena" and "BuildPlayer-Arena.sharedAssets", and
        // out.levelIndex stays -1 to mark a load by name.
        if (IsStreamedLevelAvailable(name))
        {
            out.dataFile = StreamedLevelFile(name);
            out.sharedAssetsFile = StreamedLevelFile(name) + ".sharedAssets";
            State().pendingLevelName = name;
            return true;
        }
        const BuildSettings* build = GetBuildSettings();
        levelIndex = build != nullptr ? build->GetLevelIndex(name) : -1;
    }
    const BuildSettings* build = GetBuildSettings();
    const std::string candidate = build != nullptr ? build->GetLevelDataFileName(levelIndex) : std::string();
    // The file must exist in the data folder as well as be listed. Index 3 then pairs with
    // "sharedassets3.assets".
    if (!candidate.empty() && IsFileCreated(AppendPathName(GetDataFolderPath(), candidate)))
    {
        out.dataFile = candidate;
        out.sharedAssetsFile = SharedAssetsFileName(levelIndex);
        out.levelIndex = levelIndex;
        return true;
    }
    ErrorStringFormat("Level '%s' (%d) couldn't be loaded because it has not been added to the build settings.\n"
                      "To add a level to the build settings use the menu File->Build Settings...",
                      name.c_str(), levelIndex);
    return false;
}

void DontDestroyOnLoad(Object* object)
{
    // A null object is recorded as ID 0. Repeated calls add repeated entries, which the set in
    // CompleteLevelLoad collapses.
    State().survivingObjects.push_back(object != nullptr ? object->GetInstanceID() : 0);
}

void CompleteLevelLoad(int levelIndex, void* loadedLevel)
{
    const LevelSwitchHooks& hooks = GetLevelSwitchHooks();
    LevelState& state = State();
    if (hooks.hideKeyboard)
        hooks.hideKeyboard();

    // Everything the surviving objects reference survives with them; entries
    // of destroyed objects are dropped (the last entry moves into the gap).
    std::set<int> keep;
    std::vector<int>& surviving = state.survivingObjects;
    // The index advances only past a live entry, because removal brings an unchecked one into the
    // same slot: in [A, dead, C], C moves to slot 1 and is tested next.
    for (std::size_t i = 0; i < surviving.size();)
    {
        Object* object = InstanceIDToObjectNoLoad(surviving[i]);
        if (object == nullptr)
        {
            surviving[i] = surviving.back();
            surviving.pop_back();
            continue;
        }
        CollectReferencedObjects(*object, keep);
        ++i;
    }
    std::vector<int> marked;
    for (int instanceID : keep)
    {
        Object* object = InstanceIDToObjectNoLoad(instanceID);
        // Objects that already carry the flag are left out of marked, so the clean-up below does
        // not strip a flag that was set for another reason.
        if (object != nullptr && (object->GetHideFlags() & kHideFlagDontUnload) == 0)
        {
            object->SetHideFlags(object->GetHideFlags() | kHideFlagDontUnload);
            marked.push_back(instanceID);
        }
    }

    if (hooks.suspendVideoTextures)
        hooks.suspendVideoTextures();
    if (hooks.unloadPreviousLevel)
        hooks.unloadPreviousLevel();

    // The IDs are looked up again because the unload hook ran in between and an object may no
    // longer exist.
    for (int instanceID : marked)
        if (Object* object = InstanceIDToObjectNoLoad(instanceID))
            object->SetHideFlags(object->GetHideFlags() & ~kHideFlagDontUnload);

    // The new level is recorded before anything awakes, so code run by the awake hook and the
    // messages below already reads the new index and name.
    state.loadedLevelIndex = levelIndex;
    state.loadedByName = false;
    if (levelIndex < 0)
    {
        state.loadedByName = true;
        state.loadedLevelName = state.pendingLevelName;
        state.pendingLevelName.clear();
    }

    if (hooks.awakeNewLevel)
        hooks.awakeNewLevel(loadedLevel);
    MessageData levelData = MessageData::Int(levelIndex);
    SendMessageToActiveGameObjects(kLevelWasLoaded, levelData);
    GetGlobalCallbackArrays()[kCallbackAfterLevelLoaded].Invoke();
    if (hooks.levelWasLoaded)
        hooks.levelWasLoaded(levelIndex);
    if (TimeManager* time = GetTimeManager())
        time->DidFinishLoadingLevel();
}

bool GetRunInBackground()
{
    const PlayerSettings* settings = GetPlayerSettings();
    return settings != nullptr && settings->GetRunInBackground();
}

void SetRunInBackground(bool value)
{
    PlayerSettings* settings = GetPlayerSettings();
    if (settings == nullptr || settings->GetRunInBackground() == value)
        return;
    settings->SetRunInBackground(value);
    // Turning the setting on also resumes the player; turning it off changes no pause state here.
    // An unchanged value returns earlier and does neither.
    if (value && GetLevelSwitchHooks().setPlayerPause)
        GetLevelSwitchHooks().setPlayerPause(0);
}

} // namespace Orvex
