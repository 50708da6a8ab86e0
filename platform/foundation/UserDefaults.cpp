#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/DataHome.h"
#include "platform/foundation/DiskSync.h"
#include "platform/foundation/internal/UserDefaultsText.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <utility>

namespace platform
{

namespace
{

std::atomic<DiskSyncFunction> g_DiskSync{&::fsync};

bool SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = g_DiskSync.load()(fd) == 0;
    ::close(fd);
    return synced;
}

// Temporary files are "<file>.tmp<pid>". One whose writer is gone was left
// by a killed process and is never renamed into place; a live writer's
// (another process on the same store) is left alone.
void RemoveLeftoverTemporaryFiles(const std::filesystem::path& file)
{
    const std::string prefix = file.filename().string() + ".tmp";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec))
    {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.find_first_not_of("0123456789", prefix.size()) != std::string::npos ||
            name.size() - prefix.size() > 10)
            continue;
        const long long pid = std::strtoll(name.c_str() + prefix.size(), nullptr, 10);
        if (pid <= 0 || pid > INT_MAX || pid == getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue;
        std::error_code ignored;
        std::filesystem::remove(it->path(), ignored);
    }
}

std::unique_ptr<UserDefaults>& StandardSlot()
{
    static std::unique_ptr<UserDefaults> standard;
    return standard;
}

std::mutex& StandardMutex()
{
    static std::mutex mutex;
    return mutex;
}

bool g_StandardDeferred = false; // guarded by StandardMutex

} // namespace

DiskSyncFunction SetDiskSyncFunction(DiskSyncFunction function)
{
    return g_DiskSync.exchange(function != nullptr ? function : &::fsync);
}

UserDefaults::UserDefaults(std::filesystem::path file) : m_File(std::move(file))
{
    RemoveLeftoverTemporaryFiles(m_File);
    Load();
}

UserDefaults& UserDefaults::Standard()
{
    std::lock_guard<std::mutex> lock(StandardMutex());
    std::unique_ptr<UserDefaults>& slot = StandardSlot();
    if (!slot)
    {
        slot = std::make_unique<UserDefaults>(PreferencesFolder() / "UserDefaults.txt");
        slot->DeferWrites(g_StandardDeferred);
    }
    return *slot;
}

void UserDefaults::DeferStandardWrites(bool deferred)
{
    std::lock_guard<std::mutex> lock(StandardMutex());
    g_StandardDeferred = deferred;
    if (std::unique_ptr<UserDefaults>& slot = StandardSlot())
        slot->DeferWrites(deferred);
}

void UserDefaults::ResetStandard()
{
    std::lock_guard<std::mutex> lock(StandardMutex());
    StandardSlot().reset();
}

UserDefaults::~UserDefaults()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    WaitForWriterLocked(lock);
    if (m_Writer.joinable())
    {
        m_StopWriter = true;
        m_WriterChanged.notify_all();
        lock.unlock();
        m_Writer.join();
        lock.lock();
    }
    if (m_Unwritten)
        WriteLocked(lock);
}

// A file that is there but cannot be read, whole or in part, is kept for the
// first write to put aside: rewriting it from the store would lose the bytes
// of its damaged lines for good. An empty one holds nothing to keep. Anything
// but a plain file (a folder, a FIFO that would block the open) is left
// alone, and writes fail.
void UserDefaults::Load()
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(m_File, ec))
        return;
    std::ifstream in(m_File, std::ios::binary);
    std::string line;
    const bool opened = static_cast<bool>(in);
    if (opened && !std::getline(in, line) && std::filesystem::file_size(m_File, ec) == 0)
        return;
    if (!opened || !in || !internal::IsReadableUserDefaultsHeader(line))
    {
        m_Unreadable = m_ReadDamage.unreadable = true;
        return;
    }
    while (std::getline(in, line))
    {
        if (std::optional<internal::UserDefaultsLine> entry = internal::ParseUserDefaultsLine(line))
            m_Entries[entry->key] = Entry{std::move(entry->value), std::move(entry->owner)};
        else if (line.find_first_not_of(" \t\r") != std::string::npos)
            ++m_ReadDamage.damagedLines;
    }
    m_Unreadable = m_ReadDamage.damagedLines > 0;
}

UserDefaults::ReadDamage UserDefaults::TakeReadDamage()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return std::exchange(m_ReadDamage, ReadDamage{});
}

std::string UserDefaults::FormatLocked() const
{
    std::string bytes = internal::UserDefaultsHeader();
    bytes += '\n';
    for (const auto& [key, entry] : m_Entries)
    {
        bytes += internal::FormatUserDefaultsLine(key, entry.owner, entry.value);
        bytes += '\n';
    }
    return bytes;
}

// Touches no member but the file's name, so the writer thread runs it
// without the store's lock.
UserDefaults::Written UserDefaults::WriteFile(const std::string& bytes, bool& unreadable) const
{
    EnsureFolder(m_File.parent_path());
    const std::filesystem::path temporary = m_File.string() + ".tmp" + std::to_string(getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return Written::kFailed;
    std::size_t written = 0;
    while (written < bytes.size())
    {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    // The data reaches the disk before the rename can make it the store, and
    // the folder after it, so the rename itself survives a crash.
    const bool complete = written == bytes.size() && g_DiskSync.load()(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (complete && closed && unreadable && KeepUnreadableFileAside(m_File).has_value())
        unreadable = false;
    if (!complete || !closed || unreadable || std::rename(temporary.c_str(), m_File.c_str()) != 0)
    {
        ::unlink(temporary.c_str());
        return Written::kFailed;
    }
    return SyncFolder(m_File.parent_path()) ? Written::kDone : Written::kUnsynced;
}

// A write of the caller's waits for the writer thread's, so an older state
// can never be renamed over a newer one.
void UserDefaults::WaitForWriterLocked(std::unique_lock<std::mutex>& lock) const
{
    m_WriterChanged.wait(lock, [this] { return !m_Writing && !m_PendingBytes; });
}

bool UserDefaults::WriteLocked(std::unique_lock<std::mutex>& lock)
{
    WaitForWriterLocked(lock);
    m_WriteFailed = true;
    const Written result = WriteFile(FormatLocked(), m_Unreadable);
    if (result == Written::kFailed)
        return false;
    ++m_WriteCount;
    if (result != Written::kDone)
        return false;
    m_WriteFailed = false;
    m_Unwritten = false;
    return true;
}

void UserDefaults::WriterLoop()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;)
    {
        m_WriterChanged.wait(lock, [this] { return m_StopWriter || m_PendingBytes; });
        if (!m_PendingBytes)
            return;
        const std::string bytes = std::move(*m_PendingBytes);
        m_PendingBytes.reset();
        m_Writing = true;
        bool unreadable = m_Unreadable;
        lock.unlock();
        const Written result = WriteFile(bytes, unreadable);
        lock.lock();
        m_Unreadable = unreadable;
        if (result != Written::kFailed)
            ++m_WriteCount;
        m_WriteFailed = result != Written::kDone;
        if (m_WriteFailed)
            m_Unwritten = true; // retried by the next write
        m_Writing = false;
        m_WriterChanged.notify_all();
    }
}

// After a change of the entries: written through, or left for the owner's
// next write while deferred.
bool UserDefaults::ChangedLocked(std::unique_lock<std::mutex>& lock)
{
    m_Unwritten = true;
    if (m_Deferred)
        return !m_WriteFailed;
    return WriteLocked(lock);
}

bool UserDefaults::Store(const std::string& key, Value value, const std::string& owner)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Entries[key] = Entry{std::move(value), owner};
    return ChangedLocked(lock);
}

bool UserDefaults::SetBool(const std::string& key, bool value, const std::string& owner)
{
    return Store(key, value, owner);
}

bool UserDefaults::SetInteger(const std::string& key, std::int64_t value, const std::string& owner)
{
    return Store(key, value, owner);
}

bool UserDefaults::SetDouble(const std::string& key, double value, const std::string& owner)
{
    return Store(key, value, owner);
}

bool UserDefaults::SetString(const std::string& key, const std::string& value, const std::string& owner)
{
    return Store(key, value, owner);
}

bool UserDefaults::Remove(const std::string& key)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    // Nothing to remove changes nothing: the store is as written as it was.
    if (m_Entries.erase(key) == 0)
        return !m_WriteFailed;
    return ChangedLocked(lock);
}

bool UserDefaults::RemoveAllOwnedBy(const std::string& owner)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    const std::size_t removed =
        std::erase_if(m_Entries, [&owner](const auto& item) { return item.second.owner == owner; });
    return removed == 0 ? !m_WriteFailed : ChangedLocked(lock);
}

std::optional<UserDefaults::Value> UserDefaults::Find(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_Entries.find(key);
    if (it == m_Entries.end())
        return std::nullopt;
    return it->second.value;
}

std::vector<std::string> UserDefaults::Keys() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::string> keys;
    keys.reserve(m_Entries.size());
    for (const auto& item : m_Entries)
        keys.push_back(item.first);
    return keys;
}

std::vector<std::string> UserDefaults::KeysOwnedBy(const std::string& owner) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::string> keys;
    for (const auto& item : m_Entries)
        if (item.second.owner == owner)
            keys.push_back(item.first);
    return keys;
}

bool UserDefaults::Synchronize()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    return WriteLocked(lock);
}

bool UserDefaults::SynchronizeIfChanged()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    // A write in flight may still fail, which leaves its entries unwritten.
    WaitForWriterLocked(lock);
    return !m_Unwritten || WriteLocked(lock);
}

bool UserDefaults::SynchronizeIfChangedInBackground()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    WaitForWriterLocked(lock);
    if (!m_Unwritten)
        return true;
    const bool lastWritten = !m_WriteFailed;
    m_PendingBytes = FormatLocked();
    m_Unwritten = false;
    if (!m_Writer.joinable())
        m_Writer = std::thread(&UserDefaults::WriterLoop, this);
    m_WriterChanged.notify_all();
    return lastWritten;
}

bool UserDefaults::DeferWrites(bool deferred)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Deferred = deferred;
    return deferred || !m_Unwritten || WriteLocked(lock);
}

std::uint64_t UserDefaults::WriteCount() const
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    WaitForWriterLocked(lock);
    return m_WriteCount;
}

} // namespace platform
