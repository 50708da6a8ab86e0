/*
 * Loads an asset bundle from the bundle cache as a queued preload operation that starts on the
 * loading thread and ends on the main thread. Perform finds the entry's folder, refreshes its
 * time, checks a CRC over its files if one was given, registers them with the persistent manager
 * and leaves a bundle object in m_Prepared. IntegrateMainThread then turns that object into the
 * instance ID in m_Result. A step that fails sets m_Error and returns, so m_Prepared stays null
 * and m_Result stays 0.
 */
#include "engine/serialize/streaming/internal/CachedBundleLoad.h"

#include <memory>

#include "engine/base/Files.h"
#include "engine/base/StringUtils.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/serialize/streaming/AssetBundle.h"
#include "engine/serialize/streaming/BundleCache.h"
#include "engine/serialize/streaming/PreloadManager.h"
#include "engine/serialize/streaming/WebStreamFormat.h"

namespace Orvex
{
namespace
{

// Runs one CRC over the file contents as if they were joined in the order of `names`, so the order
// is part of the result. With full reads, a file of 150,000 bytes passes through the buffer as
// 65,536, 65,536 and 18,928 bytes.
uint32_t ComputeFilesCRC(const std::string& folder, const std::vector<std::string>& names)
{
    uint32_t crc = CRC32Begin();
    std::vector<uint8_t> buffer(65536);
    for (const std::string& name : names)
    {
        FileAccessor file;
        if (!file.Open(AppendPathName(folder, name), kFileRead))
            continue;
        for (size_t read; (read = file.Read(buffer.data(), buffer.size())) > 0;)
            crc = CRC32Update(crc, buffer.data(), read);
        file.Close();
    }
    return CRC32End(crc);
}

} // namespace

AsyncCachedOrvexWebStream::AsyncCachedOrvexWebStream(const std::string& url, int version, uint32_t expectedCRC)
    : m_Url(url), m_Version(version), m_ExpectedCRC(expectedCRC)
{
}

void AsyncCachedOrvexWebStream::Perform()
{
    LoadFromCache();
    SetProgress(1.0f);
}

void AsyncCachedOrvexWebStream::LoadFromCache()
{
    BundleCache* cache = GetCachingManager().GetCurrentCache();
    std::string folder = cache != nullptr ? cache->GetPath(cache->GetFolderName(m_Url, m_Version), false) : "";
    if (folder.empty())
    {
        m_Error = "Cannot find cache folder for " + RedactURLForLog(m_Url);
        return;
    }
    int time = 0;
    std::vector<std::string> names;
    if (!ReadEntryInfo(folder, time, names))
    {
        m_Error = "Could not read __info file.";
        return;
    }
    int now = CacheTimeNow();
    WriteEntryInfo(folder, names, now);
    cache->TouchIndexEntry(folder, now);

    // An expected CRC of 0 skips the check. A mismatch deletes the whole entry before its files
    // are registered, so there is nothing to unload on this path.
    if (m_ExpectedCRC != 0)
    {
        uint32_t crc = ComputeFilesCRC(folder, names);
        if (crc != m_ExpectedCRC)
        {
            RemovePathTree(folder);
            m_Error = FormatString("CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load "
                                   "cached AssetBundle",
                                   m_ExpectedCRC, crc);
            return;
        }
    }

    PersistentManager& manager = GetPersistentManager();
    // The lock spans the loop so that looking a name up and registering it happen as one step. The
    // files load all or none: if the third of three fails, the first two are unloaded before the
    // lock is dropped.
    manager.Lock();
    std::vector<std::string> opened;
    for (const std::string& name : names)
    {
        bool conflict = manager.IsStreamLoaded(name);
        if (conflict || !manager.LoadExternalStream(name, AppendPathName(folder, name)))
        {
            // Files this lookup opened are closed again.
            for (const std::string& done : opened)
                manager.UnloadStream(done);
            manager.Unlock();
            m_Conflict = conflict;
            m_Error = conflict ? "Cannot load cached AssetBundle. A file of the same name is already loaded from "
                                 "another AssetBundle."
                               : "Cannot load cached AssetBundle.";
            return;
        }
        opened.push_back(name);
    }
    manager.Unlock();

    const std::string& mainFile = names[0];
    // The bundle object is expected at local ID 1, or at 2 when preload data occupies 1.
    int localID = manager.GetClassIDOnDisk(mainFile, 1) == kPreloadDataClassID ? 2 : 1;
    AssetBundle* bundle = nullptr;
    if (manager.GetClassIDOnDisk(mainFile, localID) == kAssetBundleClassID)
    {
        manager.Lock();
        int instanceID = manager.GetInstanceIDForPath(mainFile, localID);
        manager.Unlock();
        Object* object = InstanceIDToObjectThreadSafe(instanceID);
        if (object != nullptr && object->IsDerivedFrom(kAssetBundleClassID))
            bundle = static_cast<AssetBundle*>(object);
    }
    // Reached when the main file yields no bundle object. The replacement is given no instance ID
    // here; the main thread recognises it by the ID 0 and assigns one.
    if (bundle == nullptr)
    {
        bundle = static_cast<AssetBundle*>(
            Object::Produce(kAssetBundleClassID, 0, kMemSerialization, kCreateObjectFromNonMainThread));
        bundle->Reset();
        bundle->ThreadAwake();
    }
    auto files = std::make_unique<CachedBundleFiles>();
    files->version = m_Version;
    files->names = names;
    bundle->SetCachedFiles(std::move(files));
    m_Prepared = bundle;
}

void AsyncCachedOrvexWebStream::IntegrateMainThread()
{
    GetPersistentManager().IntegrateAllLoadedObjects();
    // Null after a failed lookup; the operation is still marked done, with the reason in m_Error.
    if (m_Prepared != nullptr)
    {
        if (m_Prepared->GetInstanceID() == 0)
        {
            m_Prepared->AllocateAndAssignInstanceID();
            m_Prepared->AwakeAfterLoad(kAwakeFromLoadingThread);
        }
        m_Result = m_Prepared->GetInstanceID();
        m_Prepared = nullptr;
    }
    MarkDone();
}

AsyncCachedOrvexWebStream* CreateCachedBundleLoad(const std::string& url, int version, uint32_t expectedCRC)
{
    AsyncCachedOrvexWebStream* operation = new AsyncCachedOrvexWebStream(url, version, expectedCRC);
    GetPreloadManager().AddToQueue(operation);
    return operation;
}

} // namespace Orvex
