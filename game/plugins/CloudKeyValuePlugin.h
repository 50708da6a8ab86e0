#pragma once

// The key-value store plug-in behind the scripts' saved data: every value is
// read from and written to the user defaults, and mirrored into a cloud
// key-value store when a cloud account was there at set-up. When the cloud
// store changes from outside, the scripts' conflict callback receives its
// whole content as pretty-printed JSON (dates left out); without one the
// cloud wins and its values are copied into both stores. The plug-in itself
// compares nothing.
//
// The exported functions run on the main thread. A change notice can come
// from any thread; it is handed to the main thread before any callback runs.

#include "platform/foundation/UserDefaults.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace game_plugins
{

// A point in time as the cloud store keeps it; never handed to the scripts.
struct CloudDate
{
    double secondsSince1970 = 0;
    bool operator==(const CloudDate&) const = default;
};

using CloudValue = std::variant<std::string, std::int64_t, double, bool, CloudDate>;

// The cloud side of the mirror.
class CloudKeyValueMirror
{
public:
    // Reason 0: changed on the server, 1: first sync, 2: over quota,
    // 3: account changed; none when the notice did not say.
    using ChangeHandler = std::function<void(std::optional<int> reason)>;

    virtual ~CloudKeyValueMirror() = default;
    virtual bool HasAccount() const = 0;
    virtual void Set(const std::string& key, const CloudValue& value) = 0;
    virtual void Remove(const std::string& key) = 0;
    virtual std::map<std::string, CloudValue> Contents() const = 0;
    virtual bool Synchronize() = 0;
    // The handler may be called on any thread.
    virtual void SetChangeHandler(ChangeHandler handler) = 0;
    // The player chose this device's values over the cloud's copy, even
    // one that could not be read.
    virtual void ChoseLocal() {}
};

using KeyValueInitCallback = void (*)(int available);
using KeyValueConflictCallback = void (*)(const char* json);

class CloudKeyValuePlugin
{
public:
    // Runs a task on the main thread; the default one runs it at once when
    // called there and otherwise hands it to the player loop's task pass.
    using MainThreadPoster = std::function<void(std::function<void()> task)>;

    CloudKeyValuePlugin(platform::UserDefaults& defaults, CloudKeyValueMirror& mirror, MainThreadPoster poster = {});

    void SetUp(KeyValueInitCallback initCallback, KeyValueConflictCallback conflictCallback);
    bool Available() const { return m_Available; }

    // A null value removes the key from both stores.
    void SetString(const std::string& key, const char* value);
    void SetInt(const std::string& key, std::int32_t value);
    void SetFloat(const std::string& key, double value);
    // Missing keys (or keys of another type) read as none, 0 and 0.0.
    std::optional<std::string> GetString(const std::string& key) const;
    std::int32_t GetInt(const std::string& key) const;
    double GetFloat(const std::string& key) const;

    // Copies every local value this store wrote into the cloud store.
    void OverwriteWithLocal();
    // Writes every member of the JSON object into both stores; text that is
    // not a JSON object writes nothing.
    void OverwriteWithUbiquitous(const std::string& json);

    // The cloud content as the conflict callback receives it.
    std::string CloudContentJson() const;

private:
    void StoreChanged(std::optional<int> reason);

    platform::UserDefaults& m_Defaults;
    CloudKeyValueMirror& m_Mirror;
    MainThreadPoster m_Poster;
    KeyValueInitCallback m_InitCallback = nullptr;
    KeyValueConflictCallback m_ConflictCallback = nullptr;
    bool m_Available = false;
};

} // namespace game_plugins
