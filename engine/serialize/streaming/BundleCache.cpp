/*
 * Stores downloaded bundles in folders under a per-user cache root and evicts the oldest when room
 * is needed. An index sorted by time and a running byte total mirror the disk; Start can launch a
 * thread that rebuilds both, and the mutex guards them. Info files record an entry's time and file
 * names, and the cache's own expiration time. The manager owns one current cache and replaces it
 * as a whole.
 */
#include "engine/serialize/streaming/BundleCache.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <set>

#include "engine/base/Files.h"
#include "engine/base/Guid.h"
#include "engine/base/StringUtils.h"
#include "engine/serialize/streaming/WebStreamFormat.h"
#include "platform/foundation/DataHome.h"

namespace Orvex
{
const char kCacheInfoFileName[] = "__info";
const char kCacheLockFileName[] = "__lock";

int CacheTimeNow()
{
    return int(std::time(nullptr));
}

namespace
{

std::vector<std::string> ReadInfoLines(const std::string& path)
{
    std::string text;
    std::vector<std::string> lines;
    if (!ReadFileToString(text, path))
        return lines;
    for (std::string& line : SplitString(text, '\n'))
    {
        // Dropping blank lines, such as one left by a trailing newline, lets the readers below
        // check line counts directly.
        if (!line.empty())
            lines.push_back(std::move(line));
    }
    return lines;
}

bool WriteInfoText(const std::string& path, const std::string& text)
{
    FileAccessor file;
    if (!file.Open(path, kFileWrite, kFileOptionSilent | kFileOptionRetry))
        return false;
    bool written = file.Write(text.data(), text.size());
    // Close comes first in the condition so that the file is closed even after a failed write.
    return file.Close() && written;
}

} // namespace

// Files and folders.

std::string GetCacheRootPath()
{
    std::string home = platform::DataHome().string();
    if (home.empty())
        return std::string();
    return AppendPathName(AppendPathName(home, "Library"), "OrvexCache");
}

std::string GetCacheSubPath(const std::string& name, bool create)
{
    std::string root = GetCacheRootPath();
    if (root.empty())
        return std::string();
    std::string path = name.empty() ? root : AppendPathName(root, name);
    // An empty result covers both a missing home folder and a folder that could not be made, so
    // callers test for just that.
    if (create && !IsDirectoryCreated(path) && !MakeDirectoryTree(path))
        return std::string();
    return path;
}

std::string CreateTempFolder()
{
    std::string temp = GetCacheSubPath("Temp", true);
    if (temp.empty())
        return std::string();
    // A fresh GUID gives concurrent writers separate folders.
    std::string folder = AppendPathName(temp, GUIDToString(GenerateGUID()));
    return MakeDirectoryTree(folder) ? folder : std::string();
}

void SweepTempFolders()
{
    std::string temp = GetCacheSubPath("Temp", false);
    std::set<std::string> entries;
    if (temp.empty() || !ListDirectoryEntries(temp, entries))
        return;
    for (const std::string& folder : entries)
    {
        // A lock file alone does not spare a folder; the path must also be reported as locked.
        bool writerAlive = IsFileCreated(AppendPathName(folder, kCacheLockFileName)) && IsPathLocked(folder);
        if (!writerAlive)
            RemovePathTree(folder);
    }
}

uint32_t GetFolderSize(const std::string& path)
{
    uint32_t total = 0;
    std::set<std::string> entries;
    ListDirectoryEntries(path, entries);
    for (const std::string& entry : entries)
    {
        if (IsDirectoryCreated(entry))
            total += GetFolderSize(entry);
        else
            total += uint32_t(QueryFileLength(entry));
    }
    return total;
}

bool ReadEntryInfo(const std::string& folder, int& time, std::vector<std::string>& names)
{
    std::vector<std::string> lines = ReadInfoLines(AppendPathName(folder, kCacheInfoFileName));
    // The layout is a negative marker, the time, the name count and then the names, so fewer than
    // four lines is refused.
    if (lines.size() < 4 || StringToInt(lines[0].c_str()) >= 0)
        return false;
    int count = StringToInt(lines[2].c_str());
    // The subtraction cannot wrap because four lines are already assured; a count of 2 needs at
    // least 5 lines.
    if (count < 0 || lines.size() - 3 < size_t(count))
        return false;
    // Names go into a local first, so a refused file leaves both of the caller's outputs
    // untouched.
    std::vector<std::string> read(lines.begin() + 3, lines.begin() + 3 + count);
    // The names are opened inside the folder: refuse any that could leave it.
    for (const std::string& name : read)
    {
        if (!IsSafeBundleFileName(name) || name == kCacheInfoFileName)
            return false;
    }
    time = StringToInt(lines[1].c_str());
    names = std::move(read);
    return true;
}

// Writes the layout that ReadEntryInfo parses and returns the text's length in bytes, or 0 when
// writing failed.
size_t WriteEntryInfo(const std::string& folder, const std::vector<std::string>& names, int time)
{
    std::string text = FormatString("%i\n%i\n%i\n", -1, time, int(names.size()));
    for (const std::string& name : names)
        text += name + "\n";
    return WriteInfoText(AppendPathName(folder, kCacheInfoFileName), text) ? text.size() : 0;
}

bool ReadCacheInfo(const std::string& folder, int& expiration, int& oldest)
{
    std::vector<std::string> lines = ReadInfoLines(AppendPathName(folder, kCacheInfoFileName));
    if (lines.empty())
        return false;
    // A single line is accepted as the expiration alone. With more, the second must be positive
    // and a third must follow: 500, 1, 20 is read, while 500, 1 is refused.
    if (lines.size() >= 2 && (StringToInt(lines[1].c_str()) <= 0 || lines.size() < 3))
        return false;
    expiration = int(std::strtoll(lines[0].c_str(), nullptr, 10));
    if (lines.size() >= 3)
        oldest = int(std::strtoll(lines[2].c_str(), nullptr, 10));
    return true;
}

// The cache.

BundleCache::BundleCache(const std::string& name, int64_t maximumBytes, bool perApplication)
    : m_PerApplication(perApplication), m_Name(name), m_ExpirationTime(INT_MAX), m_MaximumBytes(maximumBytes)
{
    m_ScanThread.SetName("OrvexCacheScan");
}

BundleCache::~BundleCache()
{
    {
        // Setting the flag ends the scan loop at its next check. The lock is released before the
        // wait below because the scan needs it to finish.
        Mutex::AutoLock lock(m_Mutex);
        m_ScanFinished = true;
    }
    StopScan();
}

void BundleCache::WaitForScan()
{
    if (m_ScanThread.HasHandle())
        m_ScanThread.WaitForExit(false);
}

void BundleCache::StopScan()
{
    if (m_ScanThread.HasHandle())
        m_ScanThread.WaitForExit(true);
}

void BundleCache::Start(bool scan)
{
    // This default stands when the info file is missing or refused, since ReadCacheInfo then
    // leaves it alone.
    m_ExpirationTime = CacheTimeNow() + m_ExpirationDelay;
    int oldest = 0;
    ReadCacheInfo(GetPath("", false), m_ExpirationTime, oldest);
    if (!scan)
    {
        Mutex::AutoLock lock(m_Mutex);
        m_ScanFinished = true;
        return;
    }
    {
        Mutex::AutoLock lock(m_Mutex);
        m_ScanFinished = false;
        // Reset before the thread starts, because the scan adds folder sizes to the total.
        m_UsedBytes = 0;
        m_Index.clear();
    }
    m_ScanThread.Run(&BundleCache::ScanThread, this);
}

int BundleCache::ScanThread(void* self)
{
    static_cast<BundleCache*>(self)->Scan();
    return 0;
}

void BundleCache::Scan()
{
    std::set<std::string> entries;
    ListDirectoryEntries(GetPath("", false), entries);
    for (const std::string& entry : entries)
    {
        // Checked before each folder, so a stop waits only for the one in hand. The mutex is not
        // held across the loop, which leaves the index usable during a long scan.
        if (m_ScanThread.IsQuitSignaled() || IsScanFinished())
            break;
        if (IsDirectoryCreated(entry))
            AddIndexEntry(entry, GetFolderSize(entry));
    }
    Mutex::AutoLock lock(m_Mutex);
    // WriteCacheInfo locks the mutex again while it is held here, so the mutex must allow the same
    // thread to lock it twice.
    WriteCacheInfo(false);
    m_ScanFinished = true;
}

int64_t BundleCache::GetUsedBytes()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_UsedBytes;
}

bool BundleCache::IsScanFinished()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_ScanFinished;
}

std::vector<CacheIndexEntry> BundleCache::GetIndex()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Index;
}

std::string BundleCache::GetPath(const std::string& name, bool create) const
{
    return GetCacheSubPath(name.empty() ? m_Name : AppendPathName(m_Name, name), create);
}

std::string BundleCache::GetFolderName(const std::string& url, int version) const
{
    // The whole address less credentials, query and fragment: bundles of the
    // same file name on different hosts or paths are different entries.
    std::string key = RedactURLForLog(url);
    // Version 0 hashes the bare address, while version 3 appends @3 and so lands in a different
    // folder.
    if (version != 0)
        key += FormatString("@%d", version);
    return SHA1ToHexString(key.data(), key.size());
}

std::vector<CacheIndexEntry>::iterator BundleCache::FindIndexEntry(const std::string& folder)
{
    return std::find_if(m_Index.begin(), m_Index.end(),
                        [&](const CacheIndexEntry& entry) { return entry.path == folder; });
}

void BundleCache::InsertIndexEntry(const CacheIndexEntry& entry)
{
    // Equal times go after existing ones: 20 inserted into 10, 20, 30 lands just before 30.
    // FreeSpace and WriteCacheInfo rely on the oldest entry being at the front.
    auto at = std::upper_bound(m_Index.begin(), m_Index.end(), entry.time,
                               [](int time, const CacheIndexEntry& other) { return time < other.time; });
    m_Index.insert(at, entry);
}

void BundleCache::AddIndexEntry(const std::string& folder, uint32_t size)
{
    int time = 0;
    std::vector<std::string> names;
    if (ReadEntryInfo(folder, time, names))
    {
        // With a delay of 100 and a current time of 1000, an entry of time 899 is removed and one
        // of 900 stays. A time of 0 does not expire here.
        if (time > 0 && time < CacheTimeNow() - m_ExpirationDelay)
        {
            RemovePathTree(folder);
            return;
        }
    }
    else
    {
        // A folder without readable info still takes up space, so it is indexed, and time 0 sorts
        // it ahead of entries with a positive time.
        time = 0;
    }
    Mutex::AutoLock lock(m_Mutex);
    // A download that replaced a cached entry replaces its record too.
    auto found = FindIndexEntry(folder);
    if (found != m_Index.end())
    {
        m_UsedBytes -= found->size;
        m_Index.erase(found);
    }
    m_UsedBytes += size;
    InsertIndexEntry(CacheIndexEntry{folder, size, time});
}

void BundleCache::TouchIndexEntry(const std::string& folder, int time)
{
    Mutex::AutoLock lock(m_Mutex);
    auto found = FindIndexEntry(folder);
    if (found == m_Index.end())
        return;
    // Copied because the erase invalidates the iterator; a new time also means a new place in the
    // order, so changing it in place would break the sorting.
    CacheIndexEntry entry = *found;
    entry.time = time;
    m_Index.erase(found);
    InsertIndexEntry(entry);
}

// Evicts from the oldest end until enough room is free. With a maximum of 100, 90 used and 30
// requested, it continues until at most 70 are used. Folders that are locked or cannot be removed
// are passed over and stay counted, so the result can be false.
bool BundleCache::FreeSpace(int64_t bytes)
{
    Mutex::AutoLock lock(m_Mutex);
    for (size_t i = 0; i < m_Index.size() && m_MaximumBytes - m_UsedBytes < bytes;)
    {
        const CacheIndexEntry& entry = m_Index[i];
        // A folder already missing from disk counts as gone, which lets its stale record and size
        // be dropped too.
        bool gone = !IsDirectoryCreated(entry.path) || (!IsPathLocked(entry.path) && RemovePathTree(entry.path));
        if (!gone)
        {
            ++i;
            continue;
        }
        // The entry is a reference into the index, so its size must be read before the erase. The
        // index variable then already points at the next entry and is not advanced.
        m_UsedBytes -= entry.size;
        m_Index.erase(m_Index.begin() + long(i));
    }
    return m_MaximumBytes - m_UsedBytes >= bytes;
}

void BundleCache::WriteCacheInfo(bool refresh)
{
    std::string folder = GetPath("", false);
    if (folder.empty() || !IsDirectoryCreated(folder))
        return;
    Mutex::AutoLock lock(m_Mutex);
    if (refresh)
        m_ExpirationTime = CacheTimeNow() + m_ExpirationDelay;
    unsigned long long oldest = m_Index.empty() ? 0 : (unsigned long long)(int64_t(m_Index.front().time));
    WriteInfoText(AppendPathName(folder, kCacheInfoFileName),
                  FormatString("%llu\n%d\n%llu\n", (unsigned long long)(int64_t(m_ExpirationTime)), 1, oldest));
}

bool BundleCache::Clean()
{
    // The scan takes the mutex itself, so waiting for it after locking could deadlock.
    if (!IsScanFinished())
        StopScan();
    Mutex::AutoLock lock(m_Mutex);
    m_ScanFinished = true;
    std::string folder = GetPath("", false);
    // When this refuses, the index and total keep their values, though any running scan has been
    // ended.
    if (IsPathLocked(folder) || !RemovePathTree(folder))
        return false;
    m_UsedBytes = 0;
    m_Index.clear();
    return true;
}

// The manager.

CachingManager::~CachingManager()
{
    delete m_Current;
}

void CachingManager::Init(int64_t maximumBytes)
{
    delete m_Current;
    // SetCurrentCache deletes the current cache again, so a stale pointer here would be freed
    // twice.
    m_Current = nullptr;
    SetCurrentCache("Shared", maximumBytes, false);
    SweepTempFolders();
    m_Ready = true;
}

void CachingManager::SetCurrentCache(const std::string& name, int64_t maximumBytes, bool perApplication)
{
    // The old cache's destructor waits for its scan thread, so that scan is over before the new
    // cache is created.
    delete m_Current;
    m_Current = new BundleCache(name, maximumBytes, perApplication);
    // An existing cache gets a renewed expiration on disk first, which Start then reads back. The
    // folder is not created just for this.
    if (IsDirectoryCreated(m_Current->GetPath("", false)))
        m_Current->WriteCacheInfo(true);
    m_Current->Start(true);
}

namespace
{
CachingManager*& CachingManagerInstance()
{
    static CachingManager* manager = nullptr;
    return manager;
}
} // namespace

CachingManager& GetCachingManager()
{
    CachingManager*& manager = CachingManagerInstance();
    if (manager == nullptr)
    {
        manager = new CachingManager;
        manager->Init();
    }
    return *manager;
}

void ReleaseCachingManager()
{
    delete CachingManagerInstance();
    // Clearing the shared pointer lets a later GetCachingManager build and initialize a new
    // manager.
    CachingManagerInstance() = nullptr;
}

} // namespace Orvex
