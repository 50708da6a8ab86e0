// The key-value store plug-in's functions the scripts' saved-data layer
// calls by name. Until a cloud account layer is linked in, the mirror
// reports no account, so every value lives in the user defaults only.

#include "game/plugins/CloudKeyValuePlugin.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
class NoAccountMirror : public game_plugins::CloudKeyValueMirror
{
public:
    bool HasAccount() const override { return false; }
    void Set(const std::string&, const game_plugins::CloudValue&) override {}
    void Remove(const std::string&) override {}
    std::map<std::string, game_plugins::CloudValue> Contents() const override { return {}; }
    bool Synchronize() override { return true; }
    void SetChangeHandler(ChangeHandler) override {}
};

game_plugins::CloudKeyValuePlugin& Plugin()
{
    static NoAccountMirror mirror;
    static game_plugins::CloudKeyValuePlugin plugin(platform::UserDefaults::Standard(), mirror);
    // Change notices that came in on other threads run here, on the main thread.
    plugin.DeliverPending();
    return plugin;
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
    Plugin().SetUp(initCallback, conflictCallback);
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

GAME_PLUGIN_EXPORT void _OverwriteWithUbiquitous(const char* json)
{
    Plugin().OverwriteWithUbiquitous(Text(json));
}
