/*
 * Keeps a table of serialized files by path name and translates between objects on disk and
 * instance IDs. A path name gets a fixed index on first use, and that index selects its stream,
 * its two file-number tables and its stored name. Streams open on demand, or are supplied from
 * another path or from memory, and opening one registers the files it refers to. References inside
 * a file use that file's own numbering, so translating them depends on the active file on top of a
 * stack. The main mutex guards this state, and a second mutex guards the set of externally loaded
 * names.
 */
#include "engine/serialize/persistent/PersistentManager.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/StringUtils.h"
#include "engine/core/object/Object.h"
#include "engine/transfer/SerializeFlags.h"

#include <algorithm>

namespace Orvex
{
namespace
{
constexpr int kFileBlockSize = 7168;
constexpr int kMemoryStreamBlockBytes = 102400;

PersistentManager* g_PersistentManager = nullptr;

bool LessIgnoringCase(const std::string& a, const std::string& b)
{
    return StrICmp(a.c_str(), b.c_str()) < 0;
}
} // namespace

// --- FileIndexRemap ---------------------------------------------------------

void FileIndexRemap::Set(int key, int value)
{
    // The pairs stay sorted by key and each key occurs once, which the binary search in Find
    // relies on. Setting 5 to 1 and then 5 to 2 leaves the single pair (5, 2).
    auto found = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), key,
                                  [](const std::pair<int, int>& pair, int k) { return pair.first < k; });
    if (found != m_Pairs.end() && found->first == key)
        found->second = value;
    else
        m_Pairs.insert(found, {key, value});
}

int FileIndexRemap::Find(int key) const
{
    auto found = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), key,
                                  [](const std::pair<int, int>& pair, int k) { return pair.first < k; });
    return found != m_Pairs.end() && found->first == key ? found->second : -1;
}

void LoadProgress::ItemDone(float count)
{
    // Clamped so that extra items cannot push the progress past its scale. With scale 0.5 and 4
    // items in total, the third item reports 0.5 * 3 / 4 = 0.375.
    processedItems = std::min(processedItems + count, totalItems);
    // An empty load reports 1.0 whatever the scale, which also avoids dividing zero by zero.
    if (progress != nullptr)
        *progress = totalItems == 0.0f ? 1.0f : scale * processedItems / totalItems;
}

// --- The process manager ----------------------------------------------------

PersistentManager& CreatePersistentManager()
{
    g_PersistentManager = new PersistentManager(2);
    SetPersistentObjectStore(g_PersistentManager);
    return *g_PersistentManager;
}

void DestroyPersistentManager()
{
    // Uninstalls the store only if it is still this manager, so another store installed since then
    // stays. This comes before the delete so that the object model is not left with a dangling
    // pointer.
    if (GetPersistentObjectStore() == g_PersistentManager)
        SetPersistentObjectStore(nullptr);
    delete g_PersistentManager;
    g_PersistentManager = nullptr;
}

PersistentManager& GetPersistentManager()
{
    // Dereferences without a check, so it may be called only between creation and destruction;
    // HasPersistentManager tells whether that holds.
    return *g_PersistentManager;
}
bool HasPersistentManager()
{
    return g_PersistentManager != nullptr;
}

bool IsBuiltinResourcesPath(const std::string& pathName)
{
    // Letter case is ignored, but the rest of the name, including the forward slash, has to match
    // exactly.
    return StrICmp(pathName.c_str(), "library/orvex default resources") == 0 ||
           StrICmp(pathName.c_str(), "library/orvex_web_old") == 0 ||
           StrICmp(pathName.c_str(), "library/orvex editor resources") == 0;
}

PersistentManager::PersistentManager(int cacheBlockCount) : m_CacheBlockCount(cacheBlockCount)
{
}

PersistentManager::~PersistentManager()
{
    Mutex::AutoLock lock(m_MainMutex);
    m_Streams.clear();
}

// --- Path names and file indices --------------------------------------------

int PersistentManager::AddStreamSlot()
{
    // The three tables grow together because one file index addresses all of them.
    // FindOrAddPathName, the caller, adds the matching path name.
    m_Streams.emplace_back();
    m_GlobalToLocal.emplace_back();
    m_LocalToGlobal.emplace_back();
    return static_cast<int>(m_Streams.size()) - 1;
}

int PersistentManager::FindOrAddPathName(const std::string& pathName, bool create)
{
    // The lower-case key is used for lookup only. After "Level0" is added, "level0" finds the same
    // index and GetPathName still answers "Level0".
    const std::string key = ToLower(pathName);
    auto found = m_PathIndex.find(key);
    if (found != m_PathIndex.end())
        return found->second;
    if (!create)
        return -1;
    const int index = AddStreamSlot();
    m_PathIndex.emplace(key, index);
    m_PathNames.push_back(pathName);
    return index;
}

int PersistentManager::FindOrAddFileIdentifier(const FileIdentifier& identifier, bool create)
{
    // Identity rests on the path name alone; nothing else in the identifier is compared.
    return FindOrAddPathName(identifier.pathName, create);
}

std::string PersistentManager::GetPathName(int fileIndex) const
{
    return fileIndex >= 0 && fileIndex < static_cast<int>(m_PathNames.size()) ? m_PathNames[fileIndex] : std::string();
}

FileIdentifier PersistentManager::GetFileIdentifier(int fileIndex) const
{
    FileIdentifier identifier;
    identifier.pathName = GetPathName(fileIndex);
    return identifier;
}

void PersistentManager::SetPathRemap(const std::string& pathName, const std::string& absolutePath)
{
    auto found = std::lower_bound(m_PathRemap.begin(), m_PathRemap.end(), pathName,
                                  [](const auto& entry, const std::string& name)
                                  { return LessIgnoringCase(entry.first, name); });
    // The search gives the first entry not less than the name, so the two are equal exactly when
    // the name is not less than the entry either.
    const bool present = found != m_PathRemap.end() && !LessIgnoringCase(pathName, found->first);
    if (absolutePath.empty())
    {
        if (present)
            m_PathRemap.erase(found);
    }
    else if (!present)
    {
        m_PathRemap.insert(found, {pathName, absolutePath});
    }
}

std::string PersistentManager::ResolvePath(const std::string& pathName) const
{
    auto found = std::lower_bound(m_PathRemap.begin(), m_PathRemap.end(), pathName,
                                  [](const auto& entry, const std::string& name)
                                  { return LessIgnoringCase(entry.first, name); });
    if (found != m_PathRemap.end() && !LessIgnoringCase(pathName, found->first))
        return found->second;
    // Names without a remap entry are turned into an absolute path here.
    return MakeAbsolutePath(pathName);
}

// --- Opening and closing streams --------------------------------------------

StreamSlot& PersistentManager::OpenStream(int fileIndex)
{
    // The index must be valid, as it is not checked. Every failure below returns the slot with a
    // null stream, and since nothing records the failure, the next call tries again.
    StreamSlot& slot = m_Streams[fileIndex];
    if (slot.stream)
        return slot;
    const std::string pathName = GetPathName(fileIndex);
    if (pathName.empty())
        return slot;
    const std::string path = ResolvePath(pathName);
    if (!IsFileCreated(path))
        return slot;
    auto file = std::make_unique<SerializedFile>();
    const std::uint32_t options =
        kTransferReadFromFile | (IsBuiltinResourcesPath(pathName) ? kTransferBuiltinResources : 0u);
    if (!file->InitializeRead(path, ResourceImageGroup::FindBeside(path), kFileBlockSize, m_CacheBlockCount, options))
        return slot;
    // The stream has to be in its slot before its externals are registered, because
    // RegisterStreamExternals reads it from there.
    slot.stream = std::move(file);
    RegisterStreamExternals(fileIndex);
    return slot;
}

void PersistentManager::RegisterStreamExternals(int fileIndex)
{
    StreamSlot& slot = m_Streams[fileIndex];
    // Only ever raised: CloseSlot does not reset it, so the highest ID seen survives closing and
    // reopening the file.
    slot.highestLocalID = std::max(slot.highestLocalID, slot.stream->GetHighestID());
    // Externals are numbered from 1 in the order the file lists them, since 0 means the file
    // itself. If file 3 lists externals with indices 5 and 7, its local-to-global table becomes 0
    // to 3, 1 to 5 and 2 to 7.
    int localFileID = 1;
    for (const FileIdentifier& external : slot.stream->GetExternals())
    {
        const int globalIndex = FindOrAddFileIdentifier(external, true);
        m_GlobalToLocal[fileIndex].Set(globalIndex, localFileID);
        m_LocalToGlobal[fileIndex].Set(localFileID, globalIndex);
        ++localFileID;
    }
    // Written after the externals, so a file that lists itself still maps its own index to local
    // number 0.
    m_GlobalToLocal[fileIndex].Set(fileIndex, 0);
    m_LocalToGlobal[fileIndex].Set(0, fileIndex);
}

void PersistentManager::CloseSlot(int fileIndex)
{
    // The tables describe the closed stream and are rebuilt on the next opening. The path name,
    // its index and the instance IDs stay, so existing identifiers remain valid.
    m_Streams[fileIndex].stream.reset();
    m_GlobalToLocal[fileIndex].Clear();
    m_LocalToGlobal[fileIndex].Clear();
}

SerializedFile* PersistentManager::GetSerializedFile(const std::string& pathName)
{
    // Registers the name even if no file can be opened for it; the result is null in that case.
    // The pointer stays owned by the slot and is valid until the slot is closed or its stream
    // replaced.
    const int index = FindOrAddPathName(pathName, true);
    return OpenStream(index).stream.get();
}

bool PersistentManager::IsStreamLoaded(const std::string& pathName)
{
    Mutex::AutoLock lock(m_MainMutex);
    const int index = FindOrAddPathName(pathName, false);
    return index != -1 && m_Streams[index].stream != nullptr;
}

bool PersistentManager::LoadExternalStream(const std::string& pathName, const std::string& absolutePath)
{
    Mutex::AutoLock lock(m_MainMutex);
    const int index = FindOrAddPathName(pathName, true);
    if (m_Streams[index].stream)
        ErrorString("Tryng to load a stream which is already loaded.");
    // Returns before the slot is touched, so a missing file leaves a stream that was already there
    // in place.
    if (!IsFileCreated(absolutePath))
        return false;
    auto file = std::make_unique<SerializedFile>();
    if (!file->InitializeRead(absolutePath, ResourceImageGroup{}, kFileBlockSize, m_CacheBlockCount,
                              kTransferReadFromFile))
    {
        CloseSlot(index);
        return false;
    }
    // The mark makes UnloadStreams keep this stream.
    file->SetExternalStream(true);
    // The replaced record (if any) is released here, not leaked.
    CloseSlot(index);
    m_Streams[index].stream = std::move(file);
    RegisterStreamExternals(index);
    // The external-paths mutex is taken while the main mutex is held. Code that needs both must
    // keep this order to avoid a deadlock.
    Mutex::AutoLock pathsLock(m_ExternalPathsMutex);
    m_ExternallyLoaded.insert(pathName);
    return true;
}

bool PersistentManager::LoadMemoryStream(const std::string& pathName, const std::vector<std::uint8_t*>& blocks,
                                         std::size_t offset, int size)
{
    Mutex::AutoLock lock(m_MainMutex);
    const int index = FindOrAddPathName(pathName, true);
    // The old stream goes before the new one is read, so the slot is empty if reading from memory
    // fails.
    CloseSlot(index);
    const std::uint32_t options =
        kTransferReadFromFile | (IsBuiltinResourcesPath(pathName) ? kTransferBuiltinResources : 0u);
    auto file = std::make_unique<SerializedFile>();
    if (!file->InitializeReadFromMemory(blocks, size, kMemoryStreamBlockBytes, offset, options))
        return false;
    m_Streams[index].stream = std::move(file);
    RegisterStreamExternals(index);
    Mutex::AutoLock pathsLock(m_ExternalPathsMutex);
    m_ExternallyLoaded.insert(pathName);
    return true;
}

void PersistentManager::UnloadStream(const std::string& pathName)
{
    Mutex::AutoLock lock(m_MainMutex);
    const int index = FindOrAddPathName(pathName, false);
    if (index == -1 || !m_Streams[index].stream)
        return;
    CloseSlot(index);
    Mutex::AutoLock pathsLock(m_ExternalPathsMutex);
    m_ExternallyLoaded.erase(pathName);
}

void PersistentManager::UnloadStreams()
{
    Mutex::AutoLock lock(m_MainMutex);
    int closed = 0;
    int kept = 0;
    for (int index = 0; index < static_cast<int>(m_Streams.size()); ++index)
    {
        SerializedFile* file = m_Streams[index].stream.get();
        if (file == nullptr)
            continue;
        // A plain file can be reopened later from its path name. These streams came from memory or
        // from an absolute path that is not stored, so OpenStream could not bring them back.
        if (file->IsMemoryStream() || file->IsExternalStream())
        {
            ++kept;
            continue;
        }
        CloseSlot(index);
        ++closed;
    }
    PrintConsole(
        "Unloading %d Unused Serialized files (Serialized files now loaded: %d / Dirty serialized files: %d)\n", closed,
        kept, 0);
}

bool PersistentManager::IsExternallyLoaded(const std::string& pathName)
{
    // Takes only the small mutex, so asking does not wait for a thread that holds the main mutex
    // during a long load.
    Mutex::AutoLock lock(m_ExternalPathsMutex);
    return m_ExternallyLoaded.count(pathName) != 0;
}

// --- Instance IDs -------------------------------------------------------------

int PersistentManager::GetInstanceIDForPath(const std::string& pathName, int localID)
{
    Mutex::AutoLock lock(m_MainMutex);
    // Registers the path when it is new and does not open the file, so an object can have an
    // instance ID before anything is read.
    return m_Remapper.GetOrCreateInstanceID(DiskObjectIdentifier{FindOrAddPathName(pathName, true), localID});
}

bool PersistentManager::ForgetInstanceIDsOfPath(const std::string& pathName)
{
    Mutex::AutoLock lock(m_MainMutex);
    const int index = FindOrAddPathName(pathName, false);
    // False means only that the path was never registered. A known path answers true even if it
    // had no instance IDs to remove.
    if (index == -1)
        return false;
    std::vector<int> removed;
    m_Remapper.RemoveFile(index, removed);
    return true;
}

DiskObjectIdentifier PersistentManager::GetDiskIdentifier(int instanceID)
{
    Mutex::AutoLock lock(m_MainMutex);
    return m_Remapper.InstanceIDToIdentifier(instanceID);
}

void PersistentManager::ReserveLowInstanceIDs()
{
    {
        // The scope releases this lock before the startup IDs are reserved, so that call does not
        // run under it.
        Mutex::AutoLock lock(m_MainMutex);
        m_Remapper.ReserveLowInstanceIDs();
    }
    ReserveStartupInstanceIDs();
}

SerializedFile* PersistentManager::StreamOf(const DiskObjectIdentifier& identifier)
{
    // The range check also turns away -1, the index of an identifier that was not found. A valid
    // index may open the file here.
    if (identifier.serializedFileIndex < 0 || identifier.serializedFileIndex >= static_cast<int>(m_Streams.size()))
        return nullptr;
    return OpenStream(identifier.serializedFileIndex).stream.get();
}

void PersistentManager::MarkDestroyedOnDisk(const DiskObjectIdentifier& identifier)
{
    if (SerializedFile* file = StreamOf(identifier))
        file->MarkDestroyed(identifier.fileLocalID);
}

void PersistentManager::DetachObjectFromDisk(int instanceID, bool destroyOnDisk)
{
    Object* object = InstanceIDToObjectNoLoadThreadSafe(instanceID);
    // An object in memory that is not persistent has nothing to detach. A null object goes on,
    // because an ID can be mapped to disk while its object is not loaded.
    if (object != nullptr && !object->IsPersistent())
        return;
    Mutex::AutoLock lock(m_MainMutex);
    if (destroyOnDisk)
    {
        // Has to be read before the mapping is removed below, as the file and local ID can no
        // longer be found from the instance ID afterwards.
        const DiskObjectIdentifier identifier = m_Remapper.InstanceIDToIdentifier(instanceID);
        if (identifier.serializedFileIndex != -1)
            MarkDestroyedOnDisk(identifier);
    }
    m_Remapper.Remove(instanceID);
    if (object != nullptr)
        object->SetIsPersistent(false);
}

int PersistentManager::LocalIdentifierToInstanceID(const LocalIdentifier& identifier)
{
    // A path ID of 0 is the null reference and becomes instance ID 0. Without an active file the
    // file number has no meaning, so the answer is 0 as well.
    if (identifier.pathID == 0 || m_ActiveFiles.empty())
        return 0;
    const int activeFile = m_ActiveFiles.back();
    // File number 0 is the active file; others go through its table. If file 3 is active and maps
    // 2 to 7, the reference (2, 40) becomes the instance ID of object 40 in file 7.
    const int globalFile = identifier.fileID == 0 ? activeFile : m_LocalToGlobal[activeFile].Find(identifier.fileID);
    if (globalFile == -1)
        return 0;
    return m_Remapper.GetOrCreateInstanceID(DiskObjectIdentifier{globalFile, identifier.pathID});
}

LocalIdentifier PersistentManager::InstanceIDToLocalIdentifier(int instanceID)
{
    if (instanceID == 0 || m_ActiveFiles.empty())
        return {};
    const DiskObjectIdentifier identifier = m_Remapper.InstanceIDToIdentifier(instanceID);
    if (identifier.serializedFileIndex == -1)
        return {};
    const int activeFile = m_ActiveFiles.back();
    // Finds 0 when the object lives in the active file itself, because registration maps a file's
    // own index to 0.
    const int localFile = m_GlobalToLocal[activeFile].Find(identifier.serializedFileIndex);
    if (localFile != -1)
        return LocalIdentifier{localFile, identifier.fileLocalID};
    SerializedFile* file = m_Streams[activeFile].stream.get();
    if (file == nullptr)
        return {};
    // The active file does not refer to the target file yet, so it gains a new external. Both
    // tables record the number, so later references to that file reuse it and it can be translated
    // back.
    const int newLocalFile = file->AddExternal(GetFileIdentifier(identifier.serializedFileIndex));
    m_GlobalToLocal[activeFile].Set(identifier.serializedFileIndex, newLocalFile);
    m_LocalToGlobal[activeFile].Set(newLocalFile, identifier.serializedFileIndex);
    return LocalIdentifier{newLocalFile, identifier.fileLocalID};
}

} // namespace Orvex
