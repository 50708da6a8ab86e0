#pragma once

// The on-disk cache of downloaded asset bundles:
//
//   <root>/Shared/__info              cache information
//   <root>/Shared/<40 hex>/__info     entry information: last use, file names
//   <root>/Shared/<40 hex>/<file>     the bundle's files, decompressed
//   <root>/Temp/<32 hex>/__lock       a download in progress
//
// Entries unused for 150 days are dropped when the cache is scanned; when space
// is short the least recently used entries go first.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "engine/base/Mutex.h"
#include "engine/base/Thread.h"

namespace Orvex
{
struct CacheIndexEntry
{
    std::string path;
    uint32_t size = 0;
    int time = 0;
};

// The shared cache's size limit unless the caller chooses another.
const int64_t kDefaultBundleCacheMaximumBytes = int64_t(4) << 30;
const int kBundleCacheExpirationDelay = 12960000; // 150 days

extern const char kCacheInfoFileName[]; // "__info"
extern const char kCacheLockFileName[]; // "__lock"

class BundleCache
{
public:
    BundleCache(const std::string& name, int64_t maximumBytes, bool perApplication);
    ~BundleCache(); // stops the scan
    BundleCache(const BundleCache&) = delete;
    BundleCache& operator=(const BundleCache&) = delete;

    // Reads the stored expiration and, with `scan`, indexes the entries on a
    // thread of its own.
    void Start(bool scan);
    void WaitForScan();
    // Asks the scan to stop and waits for it.
    void StopScan();

    const std::string& GetName() const { return m_Name; }
    bool IsPerApplication() const { return m_PerApplication; }
    int GetExpirationTime() const { return m_ExpirationTime; }
    int64_t GetMaximumBytes() const { return m_MaximumBytes; }
    int64_t GetUsedBytes();
    bool IsScanFinished();
    std::vector<CacheIndexEntry> GetIndex();

    // The cache folder joined with `name` (the cache folder itself for an empty
    // name); with `create` the folders are made, and failing that the result is empty.
    std::string GetPath(const std::string& name, bool create) const;
    std::string GetFolderName(const std::string& url, int version) const;

    void AddIndexEntry(const std::string& folder, uint32_t size);
    void TouchIndexEntry(const std::string& folder, int time);
    bool FreeSpace(int64_t bytes);
    void WriteCacheInfo(bool refresh);
    bool Clean();

private:
    static int ScanThread(void* self);
    void Scan();
    void InsertIndexEntry(const CacheIndexEntry& entry);
    // The caller holds the mutex.
    std::vector<CacheIndexEntry>::iterator FindIndexEntry(const std::string& folder);

    bool m_PerApplication;
    std::string m_Name;
    int m_ExpirationTime;
    int64_t m_UsedBytes = 0;
    int64_t m_MaximumBytes;
    int m_ExpirationDelay = kBundleCacheExpirationDelay;
    Thread m_ScanThread;
    Mutex m_Mutex;
    bool m_ScanFinished = false;
    std::vector<CacheIndexEntry> m_Index; // oldest first
};

class CachingManager
{
public:
    CachingManager() = default;
    ~CachingManager();
    CachingManager(const CachingManager&) = delete;
    CachingManager& operator=(const CachingManager&) = delete;

    void Init(int64_t maximumBytes = kDefaultBundleCacheMaximumBytes);
    void SetCurrentCache(const std::string& name, int64_t maximumBytes, bool perApplication);
    BundleCache* GetCurrentCache() { return m_Current; }
    bool IsReady() const { return m_Ready; }

private:
    BundleCache* m_Current = nullptr;
    bool m_Ready = false;
};

// Created and initialised on first use.
CachingManager& GetCachingManager();
// Engine shutdown and tests: stops and forgets the manager.
void ReleaseCachingManager();

std::string GetCacheRootPath();
std::string GetCacheSubPath(const std::string& name, bool create);
std::string CreateTempFolder();
void SweepTempFolders();
uint32_t GetFolderSize(const std::string& path);

bool ReadEntryInfo(const std::string& folder, int& time, std::vector<std::string>& names);
size_t WriteEntryInfo(const std::string& folder, const std::vector<std::string>& names, int time);
bool ReadCacheInfo(const std::string& folder, int& expiration, int& oldest);

// Seconds since the Unix epoch as the cache stores them.
int CacheTimeNow();

} // namespace Orvex
