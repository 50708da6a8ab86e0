// The key-value store plug-in's functions the scripts' saved-data layer
// calls by name. The mirror is the cloud storage of the account the cloud
// client is signed in to; without one every value lives in the user
// defaults only.

#include "cloud/bindings/HalveryBridge.h"
#include "cloud/core/identity/Identity.h"
#include "cloud/framework/lang/Clock.h"
#include "cloud/identity/HalveryIdentity.h"
#include "engine/player/MainThreadTasks.h"
#include "game/plugins/CloudKeyValuePlugin.h"
#include "game/plugins/CloudStorageMirror.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// The cloud has no push to this device: the document is read again this
// often (milliseconds of the client's timer clock, so a run on a fixed clock
// syncs at the same frames on every machine).
constexpr std::int64_t kSyncIntervalMillis = 60'000;
// Nothing is uploaded until a read has reached the cloud: a failed first
// read is tried again this often.
constexpr std::int64_t kFirstReadRetryMillis = 5'000;

tmv::Identity* SignedInIdentity()
{
    tmv::HalveryIdentity* service = Halvery::Orvex::bridgeIdentity();
    tmv::Identity* identity = service != nullptr ? service->getIdentity() : nullptr;
    return identity != nullptr && identity->isLoggedIn() ? identity : nullptr;
}

game_plugins::CloudStorageMirror& Mirror()
{
    static game_plugins::CloudStorageMirror mirror(&SignedInIdentity);
    return mirror;
}

game_plugins::CloudKeyValuePlugin& Plugin()
{
    static game_plugins::CloudKeyValuePlugin plugin(platform::UserDefaults::Standard(), Mirror());
    return plugin;
}

// Runs once a frame on the main thread from set-up on.
void SyncWhenDue(std::int64_t due, std::int64_t retry)
{
    const std::int64_t now = lang::timerMillis();
    const bool unread = Mirror().FirstRead() == game_plugins::CloudStorageMirror::ReadState::Failed;
    if (now >= due || (unread && now >= retry && !Mirror().Busy()))
    {
        if (Plugin().Available())
            Mirror().Synchronize();
        due = now + kSyncIntervalMillis;
        retry = now + kFirstReadRetryMillis;
    }
    Orvex::PostMainThreadTask([due, retry] { SyncWhenDue(due, retry); });
}

std::string Text(const char* text)
{
    return text != nullptr ? text : "";
}
} // namespace

#define GAME_PLUGIN_EXPORT extern "C" __attribute__((visibility("default"), used))

GAME_PLUGIN_EXPORT void _SetUpiCloud(game_plugins::KeyValueInitCallback initCallback,
                                     game_plugins::KeyValueConflictCallback conflictCallback)
{
    static bool syncing = false;
    Plugin().SetUp(initCallback, conflictCallback);
    if (!syncing)
    {
        syncing = true;
        const std::int64_t now = lang::timerMillis();
        SyncWhenDue(now + kSyncIntervalMillis, now + kFirstReadRetryMillis);
    }
}

GAME_PLUGIN_EXPORT int _GetAvailability()
{
    return Plugin().Available() ? 1 : 0;
}

GAME_PLUGIN_EXPORT void _SetString(const char* key, const char* value)
{
    Plugin().SetString(Text(key), value);
}

// The caller's marshalling frees the copy.
GAME_PLUGIN_EXPORT char* _GetString(const char* key)
{
    const auto value = Plugin().GetString(Text(key));
    if (!value)
        return nullptr;
    char* copy = static_cast<char*>(std::malloc(value->size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, value->c_str(), value->size() + 1);
    return copy;
}

GAME_PLUGIN_EXPORT void _SetInt(const char* key, int value)
{
    Plugin().SetInt(Text(key), value);
}

GAME_PLUGIN_EXPORT int _GetInt(const char* key)
{
    return Plugin().GetInt(Text(key));
}

GAME_PLUGIN_EXPORT void _SetFloat(const char* key, double value)
{
    Plugin().SetFloat(Text(key), value);
}

GAME_PLUGIN_EXPORT double _GetFloat(const char* key)
{
    return Plugin().GetFloat(Text(key));
}

GAME_PLUGIN_EXPORT void _OverwriteWithLocal()
{
    Plugin().OverwriteWithLocal();
}

// 0 while the cloud document's first read is out, 1 once a read reached the
// cloud (or it holds none), 2 while every read so far failed, 3 while the
// cloud holds a copy that does not parse.
GAME_PLUGIN_EXPORT int _CloudKeyValueFirstRead()
{
    return static_cast<int>(Mirror().FirstRead());
}

// 1 while values written here have not all been accepted by the cloud.
GAME_PLUGIN_EXPORT int _CloudKeyValueUnsent()
{
    return Mirror().HasUnsent() ? 1 : 0;
}

GAME_PLUGIN_EXPORT void _OverwriteWithUbiquitous(const char* json)
{
    Plugin().OverwriteWithUbiquitous(Text(json));
}
