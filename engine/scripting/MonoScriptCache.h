#pragma once

// The method table of one script class, shared by every script asset of that
// class: 21 fixed slots (Update, Awake, Start ...) followed by one slot per
// registered engine message, each checked once against the signature the
// engine calls it with.

#include "engine/scripting/ScriptingMethod.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Orvex
{
enum MonoScriptMethodSlot : int
{
    kScriptUpdate = 0,
    kScriptLateUpdate,
    kScriptFixedUpdate,
    kScriptAwake,
    kScriptStart,
    kScriptMain,
    kScriptRenderObject,
    kScriptAddToManager,              // OnEnable
    kScriptRemoveFromManager,         // OnDisable
    kScriptRemoveFromManagerInternal, // OnDisableINTERNAL
    kScriptCoroutineStart,
    kScriptCoroutineMain,
    kScriptRenderImageFilter,
    kScriptDrawGizmos,
    kScriptGUI,
    kScriptValidateProperties,
    kScriptSerializeNetView,
    kScriptNetworkInstantiate,
    kScriptOnDestroy,
    kScriptAudioFilterRead,
    kScriptOnDidApplyAnimationProperties,
    kScriptFixedSlotCount, // message i lives in slot kScriptFixedSlotCount + i
};

enum MonoScriptType : int
{
    kScriptTypeMonoBehaviourDerived = 0,
    kScriptTypeScriptableObjectDerived = 1,
    kScriptTypeEditorScriptableObjectDerived = 2,
    kScriptTypeClassNotInitialized = -1,
    kScriptTypeNotDerived = -2,
    kScriptTypeClassDoesNotExist = -3,
    kScriptTypeClassIsAbstract = -4,
    kScriptTypeClassIsInterface = -5,
    kScriptTypeClassIsGeneric = -6,
    kScriptTypeScriptMissing = -7,
};

struct ScriptFieldCommandCache;

struct MonoScriptCache
{
    MonoScriptCache() = default;
    ~MonoScriptCache();
    MonoScriptCache(const MonoScriptCache&) = delete;
    MonoScriptCache& operator=(const MonoScriptCache&) = delete;

    std::atomic<int> referenceCount{1};
    ScriptingClassPtr klass = nullptr;
    std::vector<ScriptingMethod*> methods;
    std::map<std::string, ScriptingMethod*> methodsByName;
    int scriptType = kScriptTypeClassNotInitialized;
    std::uint32_t key = 0;
    // The script-field command lists, built on first use (serialization/ScriptFieldCommands.h).
    std::atomic<ScriptFieldCommandCache*> fieldCommands{nullptr};

    ScriptingMethod* GetMethod(int slot) const
    {
        return slot >= 0 && slot < static_cast<int>(methods.size()) ? methods[slot] : nullptr;
    }

    // Count + 1, and the cache joins the manager's map when its key is new.
    static void Retain(MonoScriptCache* cache);
    // Count - 1; the cache is freed when only the map still holds it.
    static void Release(MonoScriptCache* cache);
};

// The existing cache of the class's key, or a new one (count 1, not yet in the map).
// Signature errors are reported with the script asset as context.
MonoScriptCache* BuildMonoScriptCache(ScriptingClassPtr klass, bool isEditorScript, int contextInstanceID);
std::uint32_t BuildScriptCacheKey(ScriptingClassPtr klass);
const char* GetFixedScriptMethodName(int slot);

std::string ScriptTypeErrorMessage(int scriptType, const std::string& className);
bool IsValidScriptType(int scriptType);

// Networking installs this to learn the names of remote-callable methods.
using ScriptRPCNameCallback = void (*)(const std::string& name);
void SetScriptRPCNameCallback(ScriptRPCNameCallback callback);

} // namespace Orvex
