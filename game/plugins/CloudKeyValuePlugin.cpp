/*
 * Keeps the scripts' values in the user defaults and copies writes to a cloud mirror while an
 * account is available. Reads are answered from the defaults alone, so a cloud change becomes
 * visible only once OverwriteWithUbiquitous has written it there. The mirror reports changes to
 * StoreChanged by way of the poster, which hands the cloud contents to the conflict callback or,
 * without one, applies them at once. SetUp has to run first, since it installs that handler and
 * decides whether the setters reach the mirror.
 */
#include "game/plugins/CloudKeyValuePlugin.h"

#include "game/plugins/CloudValueJson.h"

#include "engine/base/Log.h"
#include "engine/base/Thread.h"
#include "engine/player/MainThreadTasks.h"

namespace game_plugins
{
using namespace Orvex; // the log macros name the engine's log functions unqualified

namespace
{
const char kOwner[] = "CloudKeyValue";

CloudValue CloudValueOf(const platform::UserDefaults::Value& value)
{
    // The generic lambda covers every alternative of the defaults' variant, so CloudValue must be
    // constructible from each of them.
    return std::visit([](const auto& v) { return CloudValue(v); }, value);
}

void SetLocal(platform::UserDefaults& defaults, const std::string& key, const CloudValue& value)
{
    // The type held picks the typed setter, so an integer stays an integer when read back. The
    // owner tag matters: OverwriteWithLocal uploads only keys carrying it. A value matching none
    // of the four types is not written.
    if (const auto* text = std::get_if<std::string>(&value))
        defaults.SetString(key, *text, kOwner);
    else if (const auto* integer = std::get_if<std::int64_t>(&value))
        defaults.SetInteger(key, *integer, kOwner);
    else if (const auto* number = std::get_if<double>(&value))
        defaults.SetDouble(key, *number, kOwner);
    else if (const auto* flag = std::get_if<bool>(&value))
        defaults.SetBool(key, *flag, kOwner);
}
} // namespace

CloudKeyValuePlugin::CloudKeyValuePlugin(platform::UserDefaults& defaults, CloudKeyValueMirror& mirror,
                                         MainThreadPoster poster)
    : m_Defaults(defaults), m_Mirror(mirror), m_Poster(std::move(poster))
{
    if (!m_Poster)
        m_Poster = [](std::function<void()> task)
        {
            // On the main thread the task runs before this call returns; from other threads it is
            // queued, so StoreChanged and the script callbacks stay on the main thread.
            if (CurrentThreadIsMainThread())
                return task();
            PostMainThreadTask(std::move(task));
        };
}

void CloudKeyValuePlugin::SetUp(KeyValueInitCallback initCallback, KeyValueConflictCallback conflictCallback)
{
    m_InitCallback = initCallback;
    m_ConflictCallback = conflictCallback;
    LogString("Setting up iCloud");
    // Installed before Synchronize so that a change reported by that first sync is heard. The
    // handler and the posted task capture this object's raw pointer, so the plug-in must outlive
    // both.
    m_Mirror.SetChangeHandler([this](std::optional<int> reason) { m_Poster([this, reason] { StoreChanged(reason); }); });
    LogString(m_Mirror.Synchronize() ? "ubiquitousStore synced" : "ubiquitousStore failed to sync");
    m_Available = m_Mirror.HasAccount();
    if (m_InitCallback != nullptr)
        m_InitCallback(m_Available ? 1 : 0);
}

void CloudKeyValuePlugin::SetString(const std::string& key, const char* value)
{
    // A null value means removal, from the mirror as well as the defaults; an empty string is
    // stored like any other text.
    if (value == nullptr)
    {
        if (m_Available)
            m_Mirror.Remove(key);
        m_Defaults.Remove(key);
        return;
    }
    if (m_Available)
        m_Mirror.Set(key, std::string(value));
    m_Defaults.SetString(key, value, kOwner);
}

void CloudKeyValuePlugin::SetInt(const std::string& key, std::int32_t value)
{
    if (m_Available)
        m_Mirror.Set(key, static_cast<std::int64_t>(value));
    m_Defaults.SetInteger(key, value, kOwner);
}

void CloudKeyValuePlugin::SetFloat(const std::string& key, double value)
{
    if (m_Available)
        m_Mirror.Set(key, value);
    m_Defaults.SetDouble(key, value, kOwner);
}

std::optional<std::string> CloudKeyValuePlugin::GetString(const std::string& key) const
{
    const auto value = m_Defaults.Find(key);
    // Numbers are not turned into text: a key holding the integer 5 gives no string.
    if (!value || !std::holds_alternative<std::string>(*value))
        return std::nullopt;
    return std::get<std::string>(*value);
}

std::int32_t CloudKeyValuePlugin::GetInt(const std::string& key) const
{
    const auto value = m_Defaults.Find(key);
    if (value && std::holds_alternative<std::int64_t>(*value))
        return static_cast<std::int32_t>(std::get<std::int64_t>(*value));
    // A stored double is cut toward zero, so 2.9 reads as 2 and -2.9 as -2. Missing keys, strings
    // and booleans fall through to 0.
    if (value && std::holds_alternative<double>(*value))
        return static_cast<std::int32_t>(std::get<double>(*value));
    return 0;
}

double CloudKeyValuePlugin::GetFloat(const std::string& key) const
{
    const auto value = m_Defaults.Find(key);
    if (value && std::holds_alternative<double>(*value))
        return std::get<double>(*value);
    if (value && std::holds_alternative<std::int64_t>(*value))
        return static_cast<double>(std::get<std::int64_t>(*value));
    return 0.0;
}

// Only the values this store wrote: the rest of the preferences (cached
// texts, launch counts) are this device's own, and would make the
// account's document too large for the storage to take.
void CloudKeyValuePlugin::OverwriteWithLocal()
{
    m_Mirror.ChoseLocal();
    for (const std::string& key : m_Defaults.KeysOwnedBy(kOwner))
        if (const auto value = m_Defaults.Find(key))
            m_Mirror.Set(key, CloudValueOf(*value));
}

void CloudKeyValuePlugin::OverwriteWithUbiquitous(const std::string& json)
{
    const std::optional<CloudContents> contents = CloudContentsFromJson(json);
    if (!contents)
    {
        WarningString("Cloud values are not a JSON object; nothing was written");
        return;
    }
    // This merges rather than replaces: keys absent from the JSON keep their local values.
    for (const auto& [key, value] : *contents)
    {
        SetLocal(m_Defaults, key, value);
        m_Mirror.Set(key, value);
    }
}

std::string CloudKeyValuePlugin::CloudContentJson() const
{
    return CloudContentsToJson(m_Mirror.Contents(), true);
}

void CloudKeyValuePlugin::StoreChanged(std::optional<int> reason)
{
    LogString("RECEIVED STORE CHANGED NOTIFICATION");
    if (!reason)
        return;
    LogStringFormat("STORE CHANGED WITH REASON %d", *reason);
    // Quota and account changes carry no data to merge.
    if (*reason != 0 && *reason != 1)
        return;
    const std::string json = CloudContentJson();
    // With a callback set, nothing is written here; the scripts decide and can answer through
    // either overwrite method. The text passed is a local's buffer, valid only until the callback
    // returns.
    if (m_ConflictCallback != nullptr)
    {
        LogString("CALLING CONLFICT CALLBACK");
        m_ConflictCallback(json.c_str());
        return;
    }
    LogString("OVERWRITING WITH UBIQUITOUS");
    OverwriteWithUbiquitous(json);
}

} // namespace game_plugins
