#pragma once

// Owns every serialized file the engine reads and maps objects on disk to
// instance IDs and back. Files are opened by path name on demand; objects are
// loaded on the main thread at once, or on the loading thread into an
// activation queue that the main thread integrates within a time budget.

#include "engine/base/Mutex.h"
#include "engine/core/hooks/PersistentObjectStore.h"
#include "engine/core/managers/AwakeFromLoadQueue.h"
#include "engine/serialize/persistent/SerializedFile.h"
#include "engine/serialize/persistent/internal/Remapper.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Orvex
{
// A sorted (key, value) table: file index <-> local file ID of one file.
class FileIndexRemap
{
public:
    void Set(int key, int value);
    // -1 when absent.
    int Find(int key) const;
    void Clear() { m_Pairs.clear(); }
    bool Empty() const { return m_Pairs.empty(); }

private:
    std::vector<std::pair<int, int>> m_Pairs;
};

struct StreamSlot
{
    std::unique_ptr<SerializedFile> stream;
    int highestLocalID = 0;
};

// Progress of a list or file load on the loading thread.
struct LoadProgress
{
    float* progress = nullptr;
    float scale = 1.0f;
    float totalItems = 0.0f;
    float processedItems = 0.0f;

    void ItemDone(float count = 1.0f);
};

class PersistentManager : public PersistentObjectStore
{
public:
    explicit PersistentManager(int cacheBlockCount);
    ~PersistentManager() override;
    PersistentManager(const PersistentManager&) = delete;
    PersistentManager& operator=(const PersistentManager&) = delete;

    void Lock() { m_MainMutex.Lock(); }
    void Unlock() { m_MainMutex.Unlock(); }

    // Files and identifiers; the caller holds the main mutex.
    // Names differing only in ASCII case share an index; the first spelling is kept.
    int FindOrAddPathName(const std::string& pathName, bool create);
    int FindOrAddFileIdentifier(const FileIdentifier& identifier, bool create);
    std::string GetPathName(int fileIndex) const;
    FileIdentifier GetFileIdentifier(int fileIndex) const;
    // The slot, with its file opened when it exists and reads.
    StreamSlot& OpenStream(int fileIndex);
    SerializedFile* GetSerializedFile(const std::string& pathName);
    std::string ResolvePath(const std::string& pathName) const;

    // Locking themselves.
    bool IsStreamLoaded(const std::string& pathName);
    bool LoadExternalStream(const std::string& pathName, const std::string& absolutePath);
    bool LoadMemoryStream(const std::string& pathName, const std::vector<std::uint8_t*>& blocks, std::size_t offset,
                          int size);
    void UnloadStream(const std::string& pathName);
    void UnloadStreams();
    bool IsExternallyLoaded(const std::string& pathName);
    // Start-up only: where a path name lives on disk; an empty absolute path removes the entry.
    void SetPathRemap(const std::string& pathName, const std::string& absolutePath);
    int GetInstanceIDForPath(const std::string& pathName, int localID);
    bool ForgetInstanceIDsOfPath(const std::string& pathName);
    void DetachObjectFromDisk(int instanceID, bool destroyOnDisk);
    DiskObjectIdentifier GetDiskIdentifier(int instanceID);
    void ReserveLowInstanceIDs();

    // The file whose references are being read or written; the caller holds the main mutex.
    void PushActiveFile(int fileIndex) { m_ActiveFiles.push_back(fileIndex); }
    void PopActiveFile() { m_ActiveFiles.pop_back(); }
    // References of the file on top of the active-file stack; caller holds the main mutex.
    int LocalIdentifierToInstanceID(const LocalIdentifier& identifier) override;
    LocalIdentifier InstanceIDToLocalIdentifier(int instanceID) override;

    // Loading.
    Object* LoadObject(int instanceID) override;
    Object* LoadObjectOnLoadingThread(int instanceID) override;
    bool IsObjectAvailable(int instanceID) override;
    void ForgetObject(int instanceID, bool markDestroyed) override { DetachObjectFromDisk(instanceID, markDestroyed); }
    void LoadObjectsOnLoadingThread(const int* instanceIDs, int count, LoadProgress* progress);
    // True when the path or its file cannot be used. count -1: every loadable object of the file.
    bool LoadFileOnLoadingThread(const std::string& pathName, const int* localIDs, int* instanceIDs, int count,
                                 bool sceneFile, LoadProgress* progress);
    void IntegrateLoadedObjects(float timeLimitSeconds);
    void IntegrateAllLoadedObjects();
    void MoveActivationQueueToAwakeQueue(AwakeFromLoadQueue& queue);
    static void AwakeThreadLoadedQueue(AwakeFromLoadQueue& queue);
    void AllowIntegrationAndWait();
    bool HasObjectsToIntegrate();
    Object* FindInActivationQueue(int instanceID);
    bool ReloadFromDisk(Object& object);
    int GetClassIDOnDisk(const std::string& pathName, int localID);
    void GetLoadedInstanceIDsOfPath(const std::string& pathName, std::set<int>& out);

private:
    struct ActivationEntry
    {
        int instanceID = 0;
        Object* object = nullptr;
        bool threadAwakeDone = false;
    };
    using ActivationQueue = std::list<ActivationEntry>;

    int AddStreamSlot();
    void CloseSlot(int fileIndex);
    void RegisterStreamExternals(int fileIndex);
    void MarkDestroyedOnDisk(const DiskObjectIdentifier& identifier);
    SerializedFile* StreamOf(const DiskObjectIdentifier& identifier);
    // Reads one object of a file with the file on top of the active-file stack.
    void ReadObjectFromFile(int fileIndex, int localID, int instanceID, ObjectCreationMode mode, bool persistent,
                            Object*& object);
    // Queues, reads and thread-awakes one object on the loading thread.
    Object* LoadQueuedOnLoadingThread(int fileIndex, int localID, int instanceID, bool persistent);
    ActivationEntry& AddActivationEntry(int instanceID);
    void SetThreadAwakeDone(ActivationEntry& entry);
    void DropLoadedOrQueuedIDs(std::vector<int>& instanceIDs);
    // Unlocks the integration mutex, which the caller holds.
    // Registers, repairs and awakes the entry's object; null when there is none or it was dropped.
    Object* ActivateEntry(const ActivationEntry& entry);
    bool IsQueuedOrInBatch(int instanceID);
    // Not zero, queued, in the pass's batch or in memory.
    bool NeedsReading(int instanceID);
    // Wakes a loading thread waiting in AllowIntegrationAndWait.
    void NotifyIntegrated();
    void IntegrateWithin(float timeLimitSeconds);

    // Deques: opening a file adds slots for its externals while its own slot is in use.
    std::deque<StreamSlot> m_Streams;
    std::deque<FileIndexRemap> m_GlobalToLocal;
    std::deque<FileIndexRemap> m_LocalToGlobal;
    Remapper m_Remapper;
    std::vector<std::pair<std::string, std::string>> m_PathRemap;
    int m_CacheBlockCount;
    std::deque<int> m_ActiveFiles;
    std::set<std::string> m_ExternallyLoaded;
    std::map<std::string, int> m_PathIndex;
    std::vector<std::string> m_PathNames;

    Mutex m_MainMutex;
    Mutex m_IntegrationMutex;
    Mutex m_ExternalPathsMutex;
    bool m_IntegrationAllowed = false;
    ActivationQueue m_ActivationQueue;
    // Hashed: a load looks up every object it queues.
    std::unordered_map<int, ActivationQueue::iterator> m_ActivationIndex;
    std::unordered_set<int> m_BatchSet;
    std::mutex m_IntegratedMutex;
    std::condition_variable m_Integrated;
    uint64_t m_IntegratedCount = 0;
};

// The process's persistent manager: created at engine start, installed as the object model's store.
PersistentManager& CreatePersistentManager();
void DestroyPersistentManager();
PersistentManager& GetPersistentManager();
bool HasPersistentManager();

// One of the three names under which the built-in resources are stored.
bool IsBuiltinResourcesPath(const std::string& pathName);

} // namespace Orvex
