#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

// The application's user defaults: one typed key-value store in a file of the
// preferences folder, shared by everything in the process. Each write of the
// file is atomic (temporary file synced to the disk, renamed into place,
// folder synced), so a kill or a crash at any moment leaves the last written
// state whole. A write costs a rewrite of the whole file and two syncs
// (milliseconds), so a store whose owner runs a frame loop defers the writes:
// changes stay in memory until the owner writes them, once per frame at most
// and at an explicit Synchronize; otherwise every change is written through.
// A frame's write can be handed to the store's own writer thread: the entries
// are formatted on the caller's thread (microseconds) and the file work and
// its syncs happen beside the frame, one write in flight at most.
// Temporary files that a killed process left behind are removed when the
// store is opened; a file it cannot read, or one with damaged lines (each
// left out of the store), is kept aside whole ("<file>.unreadable-<time>")
// before the first write replaces it.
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
    // Writes what is not written yet.
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The store in <data home>/Preferences, opened on first use.
    static UserDefaults& Standard();
    // Forgets the standard store (writing what is pending), so the next
    // Standard() reopens it from disk.
    static void ResetStandard();
    // Whether the standard store defers its writes (see DeferWrites), now and
    // whenever it is reopened.
    static void DeferStandardWrites(bool deferred);

    // Each setter stores the value in memory and writes the file (or, while
    // writes are deferred, leaves that to the next write); false when the file
    // could not be written, or its last write failed (the value stays in
    // memory until the next successful write).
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
    // The keys of the entries whose owner tag is `owner`.
    std::vector<std::string> KeysOwnedBy(const std::string& owner) const;

    // Writes the file now; false on failure.
    bool Synchronize();
    // Writes the file when something changed since its last write, once a
    // write in flight on the writer thread is done (and again if it failed).
    bool SynchronizeIfChanged();
    // The same, on the writer thread: the file gets the entries as they are
    // now. Waits for a write still in flight first (the disk slower than a
    // frame), so each write starts from the one before and a failure is known
    // by the next call; false when the last write failed.
    bool SynchronizeIfChangedInBackground();
    // While deferred, changes are written only by the two calls above (or by
    // the destructor); ending the deferral writes what is pending.
    bool DeferWrites(bool deferred);
    // Files written since the store was opened (frame statistics, tests);
    // counts a write in flight once it is done.
    std::uint64_t WriteCount() const;

    const std::filesystem::path& File() const { return m_File; }

    // What the opening read found wrong with the file, handed once to the
    // owner that tells the user (later calls get none).
    struct ReadDamage
    {
        bool unreadable = false; // nothing in the file could be read
        int damagedLines = 0;    // lines left out of a readable file
        bool Any() const { return unreadable || damagedLines > 0; }
    };
    ReadDamage TakeReadDamage();

private:
    struct Entry
    {
        Value value;
        std::string owner;
    };

    enum class Written
    {
        kFailed,   // the old file stays
        kUnsynced, // renamed into place, the folder's sync failed
        kDone,
    };

    bool Store(const std::string& key, Value value, const std::string& owner);
    bool ChangedLocked(std::unique_lock<std::mutex>& lock);
    void Load();
    std::string FormatLocked() const;
    Written WriteFile(const std::string& bytes, bool& unreadable) const;
    bool WriteLocked(std::unique_lock<std::mutex>& lock);
    void WaitForWriterLocked(std::unique_lock<std::mutex>& lock) const;
    void WriterLoop();

    std::filesystem::path m_File;
    mutable std::mutex m_Mutex;
    std::map<std::string, Entry> m_Entries;
    bool m_Deferred = false;
    bool m_Unwritten = false;   // changes not on disk yet
    bool m_WriteFailed = false; // the last write did not reach the disk
    bool m_Unreadable = false;  // the file on disk is not all in the store: kept aside at the first write
    ReadDamage m_ReadDamage;    // found by the opening read, until taken
    std::uint64_t m_WriteCount = 0;

    // The writer thread, started by the first background write.
    std::thread m_Writer;
    mutable std::condition_variable m_WriterChanged;
    std::optional<std::string> m_PendingBytes; // handed over, not taken yet
    bool m_Writing = false;                    // the writer has bytes in hand
    bool m_StopWriter = false;
};

} // namespace platform
