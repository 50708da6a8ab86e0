#include "engine/player/PlayerPrefs.h"

#include "engine/base/Log.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>
#include <set>

namespace Orvex
{
namespace PlayerPrefs
{

namespace
{

// The owner tag of the entries written here.
const std::string kOwner = "PlayerPrefs";

// A damaged file is told once per opening of the store: the player then
// knows why the save is gone or short, and where its old bytes are kept.
void ReportReadDamage(platform::UserDefaults& store)
{
    const platform::UserDefaults::ReadDamage damage = store.TakeReadDamage();
    if (!damage.Any())
        return;
    const std::string file = store.File().string();
    const std::string kept = "the file is kept whole beside it as " + store.File().filename().string() +
                             ".unreadable-<time> when the game first saves";
    if (damage.unreadable)
        WarningStringFormat("PlayerPrefs: the preferences in %s could not be read; the game starts without them, and %s",
                            file.c_str(), kept.c_str());
    else
        WarningStringFormat("PlayerPrefs: %d damaged %s of the preferences in %s could not be read and %s left out; %s",
                            damage.damagedLines, damage.damagedLines == 1 ? "line" : "lines", file.c_str(),
                            damage.damagedLines == 1 ? "is" : "are", kept.c_str());
}

platform::UserDefaults& Store()
{
    platform::UserDefaults& store = platform::UserDefaults::Standard();
    ReportReadDamage(store);
    return store;
}

// Whether the last write failed: a store that cannot be written is reported
// once, not once per key a game saves, until a write succeeds again.
bool s_Failing = false;

// A write that did not reach storage is reported, never passed off as success.
bool Written(bool stored)
{
    if (!stored && !s_Failing)
        ErrorStringFormat("PlayerPrefs: could not write the preferences to %s", Store().File().c_str());
    s_Failing = !stored;
    return stored;
}

// An integer entry outside the 32-bit range was not written by SetInt: it is
// damaged or another writer's, and reads as the default (wrapping or
// saturating it would turn it into a balance nobody earned). Reported once
// per key, since a game reads its keys every frame.
bool FitsInt(const std::string& key, std::int64_t value)
{
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        return true;
    static std::mutex reportedMutex;
    static std::set<std::string> reported;
    std::lock_guard<std::mutex> lock(reportedMutex);
    if (reported.insert(key).second)
        ErrorStringFormat(
            "PlayerPrefs: the stored integer %s of %s is outside the 32-bit range; it reads as the default",
            std::to_string(value).c_str(), key.c_str());
    return false;
}

} // namespace

std::string ConvertKey(const std::string& key)
{
    std::string converted = key;
    std::replace(converted.begin(), converted.end(), '@', '_');
    return converted;
}

bool SetInt(const std::string& key, int value)
{
    return Written(Store().SetInteger(ConvertKey(key), value, kOwner));
}

bool SetString(const std::string& key, const std::string& value)
{
    return Written(Store().SetString(ConvertKey(key), value, kOwner));
}

bool SetBool(const std::string& key, bool value)
{
    return SetString(key, value ? "yes" : "no");
}

int GetInt(const std::string& key, int defaultValue)
{
    const auto value = Store().Find(ConvertKey(key));
    if (!value)
        return defaultValue;
    if (const std::int64_t* integer = std::get_if<std::int64_t>(&*value))
        return FitsInt(key, *integer) ? static_cast<int>(*integer) : defaultValue;
    if (const bool* boolean = std::get_if<bool>(&*value))
        return *boolean ? 1 : 0;
    return defaultValue;
}

std::string GetString(const std::string& key, const std::string& defaultValue)
{
    std::string text;
    return TryGetString(key, text) ? text : defaultValue;
}

bool TryGetString(const std::string& key, std::string& out)
{
    const auto value = Store().Find(ConvertKey(key));
    if (value)
        if (const std::string* text = std::get_if<std::string>(&*value))
        {
            out = *text;
            return true;
        }
    return false;
}

bool GetBool(const std::string& key, bool defaultValue)
{
    const std::string text = GetString(key, std::string());
    if (text == "yes")
        return true;
    if (text == "no")
        return false;
    return defaultValue;
}

bool HasKey(const std::string& key)
{
    return Store().Has(ConvertKey(key));
}

void DeleteKey(const std::string& key)
{
    Written(Store().Remove(ConvertKey(key)));
}

void DeleteAll()
{
    Written(Store().RemoveAllOwnedBy(kOwner));
}

bool Save()
{
    return Written(Store().Synchronize());
}

void StartSavingChanges()
{
    Store().SynchronizeIfChangedInBackground();
}

// Written before the frame ends, not beside the next one: a game logs its
// save as done within the frame, and a kill after that frame must find it.
// A write started earlier in the frame is waited for, and one that failed is
// retried here. A store that cannot be written is retried every frame and
// reported once, until a write succeeds again.
// What changed after the frame's write began goes to the writer thread as
// well, and the frame waits for it: the frame's thread sleeps through the
// file work and its syncs (milliseconds of kernel time) instead of doing them.
// A write that still fails there is retried on this thread.
bool SaveChanges()
{
    Store().SynchronizeIfChangedInBackground();
    return Written(Store().SynchronizeIfChanged());
}

namespace
{
bool s_Deferred = false;
}

void DeferWritesToFrameEnd(bool deferred)
{
    s_Deferred = deferred;
    platform::UserDefaults::DeferStandardWrites(deferred);
}

HeldBackWrites::HeldBackWrites() : m_WereDeferred(s_Deferred)
{
    DeferWritesToFrameEnd(true);
}

HeldBackWrites::~HeldBackWrites()
{
    // Writes what is pending when the writes went through before.
    DeferWritesToFrameEnd(m_WereDeferred);
}

} // namespace PlayerPrefs

} // namespace Orvex
