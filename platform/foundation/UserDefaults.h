#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The application's user defaults: one typed key-value store in a file of the
// preferences folder, shared by everything in the process. Every change is
// written through at once, atomically (temporary file synced to the disk,
// renamed into place, folder synced), so a value that was reported as stored
// survives a crash of the process or of the system. Temporary files that a
// killed process left behind are removed when the store is opened.
//
// Each entry remembers which part of the application last wrote it (its
// owner tag), so one part can clear its own entries without touching others.
namespace platform
{

class UserDefaults
{
public:
    using Value = std::variant<bool, std::int64_t, double, std::string>;

    // Reads the file when it exists; a missing file is an empty store.
    explicit UserDefaults(std::filesystem::path file);

    // The store in <data home>/Preferences, opened on first use.
    static UserDefaults& Standard();
    // Forgets the standard store, so the next Standard() reopens it from disk.
    static void ResetStandard();

    // Each setter stores the value in memory and writes the file; false when
    // the file could not be written (the value stays in memory until the next
    // successful write).
    bool SetBool(const std::string& key, bool value, const std::string& owner = {});
    bool SetInteger(const std::string& key, std::int64_t value, const std::string& owner = {});
    bool SetDouble(const std::string& key, double value, const std::string& owner = {});
    bool SetString(const std::string& key, const std::string& value, const std::string& owner = {});
    bool Remove(const std::string& key);
    // Removes every entry whose owner tag is `owner`.
    bool RemoveAllOwnedBy(const std::string& owner);

    std::optional<Value> Find(const std::string& key) const;
    bool Has(const std::string& key) const { return Find(key).has_value(); }
    std::vector<std::string> Keys() const;

    // Writes the file now; false on failure.
    bool Synchronize();

    const std::filesystem::path& File() const { return m_File; }

private:
    struct Entry
    {
        Value value;
        std::string owner;
    };

    bool Store(const std::string& key, Value value, const std::string& owner);
    void Load();
    bool WriteLocked() const;

    std::filesystem::path m_File;
    mutable std::mutex m_Mutex;
    std::map<std::string, Entry> m_Entries;
};

} // namespace platform
