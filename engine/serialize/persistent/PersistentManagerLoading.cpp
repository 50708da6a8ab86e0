/*
 * Brings stored objects into memory by two routes. On the main thread, LoadObject reads, checks
 * and awakes an object in one call. On the loading thread, an object is read, given its
 * ThreadAwake and left in m_ActivationQueue, from where the main thread later registers and awakes
 * it. m_ActivationIndex finds queue entries by instance ID, and m_IntegrationMutex guards the
 * queue, the index and the batch set. Where m_MainMutex and m_IntegrationMutex are both held,
 * m_MainMutex is taken first.
 */
#include "engine/serialize/persistent/PersistentManager.h"

#include "engine/base/Log.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/object/Object.h"
#include "engine/core/scene/DestroyRules.h"

#include <algorithm>
#include <chrono>

namespace Orvex
{
namespace
{
// The steady clock does not jump when the wall clock is set, so differences between two calls can
// be used as time limits.
double SecondsNow()
{
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}
} // namespace

// object works both ways: null asks the stream to create the object, non-null has the stored
// fields read into it. A null pointer stays null when the entry is absent, destroyed or
// unreadable.
void PersistentManager::ReadObjectFromFile(int fileIndex, int localID, int instanceID, ObjectCreationMode mode,
                                           bool persistent, Object*& object)
{
    PushActiveFile(fileIndex);
    m_Streams[fileIndex].stream->ReadObject(localID, instanceID, mode, persistent, object);
    PopActiveFile();
}

// --- Main thread ----------------------------------------------------------------

Object* PersistentManager::LoadObject(int instanceID)
{
    Mutex::AutoLock lock(m_MainMutex);
    m_IntegrationMutex.Lock();
    auto queued = m_ActivationIndex.find(instanceID);
    if (queued != m_ActivationIndex.end())
    {
        // A clear flag means the entry is queued but its read or ThreadAwake has not finished, so
        // its object cannot be handed out.
        if (!queued->second->threadAwakeDone)
        {
            m_IntegrationMutex.Unlock();
            ErrorString("Internal thread activation error. Activating object that has not been fully thread loaded.");
            return nullptr;
        }
        // The entry is copied because erasing frees its node. The queue is erased first, since the
        // iterator it needs is stored in the index element.
        const ActivationEntry entry = *queued->second;
        m_ActivationQueue.erase(queued->second);
        m_ActivationIndex.erase(queued);
        Object* object = ActivateEntry(entry);
        NotifyIntegrated();
        return object;
    }
    m_IntegrationMutex.Unlock();

    const DiskObjectIdentifier identifier = m_Remapper.InstanceIDToIdentifier(instanceID);
    if (StreamOf(identifier) == nullptr)
        return nullptr;
    Object* object = nullptr;
    ReadObjectFromFile(identifier.serializedFileIndex, identifier.fileLocalID, instanceID, kCreateObjectDefault, true,
                       object);
    if (object != nullptr && DestroyIfGameObjectLost(*object))
        return nullptr;
    if (object != nullptr)
    {
        object->CheckConsistency();
        // This object never had a ThreadAwake, hence kAwakeFromFile; objects that come through the
        // queue get kAwakeFromFileThreaded instead.
        object->AwakeAfterLoad(kAwakeFromFile);
    }
    return object;
}

// Must be entered with m_IntegrationMutex held and the entry already taken off queue and index;
// returns with the mutex released. Pass a copy of the entry, as it is still used after the unlock.
Object* PersistentManager::ActivateEntry(const ActivationEntry& entry)
{
    // Registered before the mutex is let go, so another thread finds the object either in the
    // queue or among the live objects, with no gap in which it would read a second copy.
    if (entry.object != nullptr)
        entry.object->RegisterInstanceIDThreadSafe();
    // Awake code runs without the mutex, so the loading thread can go on queueing and the awake
    // code may itself load objects.
    m_IntegrationMutex.Unlock();
    if (entry.object == nullptr || DestroyIfGameObjectLost(*entry.object))
        return nullptr;
    entry.object->CheckConsistency();
    entry.object->AwakeAfterLoad(kAwakeFromFileThreaded);
    return entry.object;
}

bool PersistentManager::ReloadFromDisk(Object& object)
{
    Mutex::AutoLock lock(m_MainMutex);
    const DiskObjectIdentifier identifier = m_Remapper.InstanceIDToIdentifier(object.GetInstanceID());
    if (identifier.serializedFileIndex == -1)
    {
        ErrorString("Trying to reload asset from disk that is not stored on disk");
        return false;
    }
    if (StreamOf(identifier) == nullptr)
    {
        ErrorString("Trying to reload asset but can't find object on disk");
        return false;
    }
    // A non-null target makes the stream fill this object in place instead of producing a new one,
    // so pointers to it stay valid.
    Object* target = &object;
    ReadObjectFromFile(identifier.serializedFileIndex, identifier.fileLocalID, object.GetInstanceID(),
                       kCreateObjectDefault, true, target);
    object.CheckConsistency();
    object.AwakeAfterLoad(kAwakeFromFile);
    return true;
}

// --- Loading thread ---------------------------------------------------------------

PersistentManager::ActivationEntry& PersistentManager::AddActivationEntry(int instanceID)
{
    Mutex::AutoLock lock(m_IntegrationMutex);
    // Queued before the read starts, so the queue keeps the order in which reads began. Until the
    // flag is set, an integration pass stops at this entry.
    m_ActivationQueue.push_back(ActivationEntry{instanceID, nullptr, false});
    auto position = std::prev(m_ActivationQueue.end());
    m_ActivationIndex[instanceID] = position;
    // The batch set still knows the ID after the main thread has taken the entry off the queue, so
    // one pass does not read the same object twice. The pass clears it at its end.
    m_BatchSet.insert(instanceID);
    return *position;
}

void PersistentManager::SetThreadAwakeDone(ActivationEntry& entry)
{
    Mutex::AutoLock lock(m_IntegrationMutex);
    entry.threadAwakeDone = true;
}

Object* PersistentManager::LoadQueuedOnLoadingThread(int fileIndex, int localID, int instanceID, bool persistent)
{
    ActivationEntry& entry = AddActivationEntry(instanceID);
    // The entry's object is written only here, before its thread-awake flag is set;
    // the main thread never touches an entry whose flag is clear.
    Object* object = nullptr;
    ReadObjectFromFile(fileIndex, localID, instanceID, kCreateObjectFromNonMainThread, persistent, object);
    {
        Mutex::AutoLock lock(m_IntegrationMutex);
        // Stored before ThreadAwake runs, so a request for the same ID made from there gets this
        // object back. A failed read stores null, and the entry is still completed below;
        // otherwise it would block the queue.
        entry.object = object;
    }
    if (object != nullptr)
        object->ThreadAwake();
    // From here on the main thread may erase the entry at any moment, so the local pointer is
    // returned and the entry is not touched again.
    SetThreadAwakeDone(entry);
    return object;
}

Object* PersistentManager::LoadObjectOnLoadingThread(int instanceID)
{
    Mutex::AutoLock lock(m_MainMutex);
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        auto queued = m_ActivationIndex.find(instanceID);
        if (queued != m_ActivationIndex.end() && queued->second->object != nullptr)
            return queued->second->object;
    }
    const DiskObjectIdentifier identifier = m_Remapper.InstanceIDToIdentifier(instanceID);
    if (StreamOf(identifier) == nullptr)
        return nullptr;
    // LoadFileOnLoadingThread reserves the block only for scene files, so an ID inside it belongs
    // to the scene being loaded and its object is not persistent.
    const bool persistent = !m_Remapper.IsInPreallocatedBlock(instanceID);
    return LoadQueuedOnLoadingThread(identifier.serializedFileIndex, identifier.fileLocalID, instanceID, persistent);
}

bool PersistentManager::IsQueuedOrInBatch(int instanceID)
{
    Mutex::AutoLock lock(m_IntegrationMutex);
    return m_ActivationIndex.count(instanceID) != 0 || m_BatchSet.count(instanceID) != 0;
}

// The queue is asked before the live objects. ActivateEntry moves an object from one to the other
// under a single lock, so in this order it is seen in one of them; the other order could miss it
// in both.
bool PersistentManager::NeedsReading(int instanceID)
{
    // An object read before in the same pass may have loaded this one through
    // its reference: read again, the copy could never be registered and would
    // stay in memory for good.
    return instanceID != 0 && !IsQueuedOrInBatch(instanceID) &&
           InstanceIDToObjectNoLoadThreadSafe(instanceID) == nullptr;
}

void PersistentManager::DropLoadedOrQueuedIDs(std::vector<int>& instanceIDs)
{
    {
        Mutex::AutoLock lock(m_IntegrationMutex);
        for (int& instanceID : instanceIDs)
        {
            // Zeroed rather than removed, so positions still match the caller's local IDs: {5, 8,
            // 9} with 8 queued becomes {5, 0, 9}. NeedsReading skips the zeros.
            if (m_ActivationIndex.count(instanceID) != 0)
                instanceID = 0;
        }
    }
    Mutex::AutoLock objects(GetGlobalObjectMutex());
    ClearInstanceIDsInMemory(instanceIDs.data(), static_cast<int>(instanceIDs.size()));
}

void PersistentManager::LoadObjectsOnLoadingThread(const int* instanceIDs, int count, LoadProgress* progress)
{
    if (count <= 0)
        return;
    Mutex::AutoLock lock(m_MainMutex);
    std::vector<int> ids(instanceIDs, instanceIDs + count);
    DropLoadedOrQueuedIDs(ids);
    for (int instanceID : ids)
    {
        if (NeedsReading(instanceID))
        {
            const DiskObjectIdentifier identifier = m_Remapper.InstanceIDToIdentifier(instanceID);
            if (StreamOf(identifier) != nullptr)
                LoadQueuedOnLoadingThread(identifier.serializedFileIndex, identifier.fileLocalID, instanceID, true);
        }
        // Skipped IDs count as well, so the progress reaches its total even when nothing had to be
        // read.
        if (progress != nullptr)
            progress->ItemDone();
    }
    Mutex::AutoLock integration(m_IntegrationMutex);
    m_BatchSet.clear();
}

// Returns true on failure, when the file has no stream, and false once the pass is done. A count
// of -1 loads all producible objects of the file and ignores both arrays passed in.
bool PersistentManager::LoadFileOnLoadingThread(const std::string& pathName, const int* localIDs, int* instanceIDs,
                                                int count, bool sceneFile, LoadProgress* progress)
{
    Mutex::AutoLock lock(m_MainMutex);
    const int fileIndex = FindOrAddPathName(pathName, true);
    SerializedFile* file = OpenStream(fileIndex).stream.get();
    if (file == nullptr)
        return true;

    std::vector<int> allLocalIDs;
    std::vector<int> ownInstanceIDs;
    if (count == -1)
    {
        file->GetAllFileIDs(allLocalIDs);
        localIDs = allLocalIDs.data();
        count = static_cast<int>(allLocalIDs.size());
        if (progress != nullptr)
            progress->totalItems += static_cast<float>(count);
        ownInstanceIDs.resize(allLocalIDs.size());
        instanceIDs = ownInstanceIDs.data();
    }
    std::vector<int> ids(static_cast<std::size_t>(std::max(count, 0)));
    // max_element on an empty range would give an end pointer that must not be read, so no objects
    // means 0.
    const int largest = count > 0 ? *std::max_element(localIDs, localIDs + count) : 0;
    const bool block = sceneFile && m_Remapper.PreallocateBlock(fileIndex, std::max(largest, 0)) != 0;
    if (block)
    {
        for (int i = 0; i < count; ++i)
            ids[i] = m_Remapper.GetOrCreateInstanceID(DiskObjectIdentifier{fileIndex, localIDs[i]});
    }
    else
    {
        for (int i = 0; i < count; ++i)
            ids[i] = m_Remapper.GetOrCreateInstanceID(DiskObjectIdentifier{fileIndex, localIDs[i]});
        DropLoadedOrQueuedIDs(ids);
    }
    // Written before the reads, so the caller has its IDs even where a read fails. Entries dropped
    // as loaded or queued come back as 0.
    std::copy(ids.begin(), ids.end(), instanceIDs);

    for (int i = 0; i < count; ++i)
    {
        if (NeedsReading(ids[i]))
            LoadQueuedOnLoadingThread(fileIndex, localIDs[i], ids[i], !sceneFile);
        if (progress != nullptr)
            progress->ItemDone();
    }
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        m_BatchSet.clear();
    }
    // Released only after the reads, because LoadObjectOnLoadingThread asks about the block when a
    // reference leads it to another object.
    if (block)
        m_Remapper.ClearPreallocatedBlock();
    return false;
}

// --- Integration on the main thread ---------------------------------------------------

void PersistentManager::NotifyIntegrated()
{
    {
        std::lock_guard<std::mutex> lock(m_IntegratedMutex);
        // Changed under the mutex, so a waiter cannot miss the step between testing the count and
        // going to sleep.
        ++m_IntegratedCount;
    }
    m_Integrated.notify_all();
}

void PersistentManager::IntegrateLoadedObjects(float timeLimitSeconds)
{
    IntegrateWithin(timeLimitSeconds);
    NotifyIntegrated();
}

void PersistentManager::IntegrateWithin(float timeLimitSeconds)
{
    // The main thread does not wait here: if the loading thread holds the mutex, this pass is
    // given up and a later one carries on.
    if (!m_IntegrationMutex.TryLock())
        return;
    if (!m_IntegrationAllowed)
    {
        m_IntegrationMutex.Unlock();
        return;
    }
    const double start = SecondsNow();
    while (!m_ActivationQueue.empty())
    {
        ActivationEntry& front = m_ActivationQueue.front();
        // Later entries may be ready, but going past this one would break the queue order.
        if (!front.threadAwakeDone)
        {
            ErrorString("Stalling Integration because ThreadAwake for object is not completed");
            break;
        }
        const ActivationEntry entry = front;
        m_ActivationIndex.erase(entry.instanceID);
        m_ActivationQueue.pop_front();
        ActivateEntry(entry); // releases the integration mutex
        // ActivateEntry gave the mutex back, so a failed TryLock leaves nothing to unlock. Once it
        // is retaken, permission is tested again, as it may have been withdrawn meanwhile.
        if (!m_IntegrationMutex.TryLock())
            return;
        if (!m_IntegrationAllowed)
            break;
        // Tested after an object is done, so even a limit of 0 integrates one. With a limit of
        // 0.005 and objects of 2 ms each, the pass stops after the third, at 6 ms.
        if (SecondsNow() - start > static_cast<double>(timeLimitSeconds))
            break;
    }
    m_IntegrationMutex.Unlock();
}

// Takes entries without looking at threadAwakeDone, so loading must have finished before the call.
// Null objects from failed reads are left out.
void PersistentManager::MoveActivationQueueToAwakeQueue(AwakeFromLoadQueue& queue)
{
    {
        Mutex::AutoLock lock(m_IntegrationMutex);
        for (const ActivationEntry& entry : m_ActivationQueue)
        {
            if (entry.object != nullptr)
                queue.Add(*entry.object);
        }
        m_ActivationQueue.clear();
        m_ActivationIndex.clear();
    }
    NotifyIntegrated();
}

void PersistentManager::AwakeThreadLoadedQueue(AwakeFromLoadQueue& queue)
{
    queue.AwakeSorted(kAwakeFromFileThreaded);
}

void PersistentManager::IntegrateAllLoadedObjects()
{
    AwakeFromLoadQueue queue(kMemBaseObject);
    MoveActivationQueueToAwakeQueue(queue);
    // The whole set is registered before the first object awakes, so awake code can find the
    // others by instance ID whatever the order.
    queue.RegisterObjectInstanceIDs();
    AwakeThreadLoadedQueue(queue);
}

// Blocks the calling thread until the queue is empty, so the integration passes must run on
// another thread.
void PersistentManager::AllowIntegrationAndWait()
{
    {
        Mutex::AutoLock lock(m_IntegrationMutex);
        m_IntegrationAllowed = true;
    }
    // The main thread wakes us after each integration pass; the time-out
    // only covers objects dropped from the queue by other means.
    for (;;)
    {
        std::unique_lock<std::mutex> lock(m_IntegratedMutex);
        // The count is noted before the queue is tested. If a pass ends between that test and the
        // wait, the count already differs and the wait returns at once.
        const uint64_t seen = m_IntegratedCount;
        lock.unlock();
        if (!HasObjectsToIntegrate())
            break;
        lock.lock();
        m_Integrated.wait_for(lock, std::chrono::milliseconds(100), [&] { return m_IntegratedCount != seen; });
    }
    Mutex::AutoLock lock(m_IntegrationMutex);
    m_IntegrationAllowed = false;
}

bool PersistentManager::HasObjectsToIntegrate()
{
    Mutex::AutoLock lock(m_IntegrationMutex);
    return !m_ActivationQueue.empty();
}

Object* PersistentManager::FindInActivationQueue(int instanceID)
{
    Mutex::AutoLock lock(m_IntegrationMutex);
    auto found = m_ActivationIndex.find(instanceID);
    // Null has two meanings here: the ID is not queued, or its read has not delivered an object.
    return found != m_ActivationIndex.end() ? found->second->object : nullptr;
}

// --- Queries ------------------------------------------------------------------------------

bool PersistentManager::IsObjectAvailable(int instanceID)
{
    Mutex::AutoLock lock(m_MainMutex);
    if (IsQueuedOrInBatch(instanceID))
        return true;
    const DiskObjectIdentifier identifier = m_Remapper.InstanceIDToIdentifier(instanceID);
    SerializedFile* file = StreamOf(identifier);
    if (file == nullptr || !file->IsAvailable(identifier.fileLocalID))
        return false;
    // An object whose class is unknown or abstract could not be created, so it counts as
    // unavailable though its bytes are there.
    const ClassRTTI* rtti = Object::ClassIDToRTTI(file->GetClassID(identifier.fileLocalID));
    return rtti != nullptr && !rtti->isAbstract;
}

int PersistentManager::GetClassIDOnDisk(const std::string& pathName, int localID)
{
    Mutex::AutoLock lock(m_MainMutex);
    SerializedFile* file = GetSerializedFile(pathName);
    // IsAvailable has to be asked too, because GetClassID also answers for destroyed entries.
    if (file == nullptr || !file->IsAvailable(localID))
        return kUndefinedClassID;
    return file->GetClassID(localID);
}

void PersistentManager::GetLoadedInstanceIDsOfPath(const std::string& pathName, std::set<int>& out)
{
    Mutex::AutoLock lock(m_MainMutex);
    const int fileIndex = FindOrAddPathName(pathName, false);
    if (fileIndex == -1)
        return;
    std::vector<int> ids;
    m_Remapper.GetInstanceIDsOfFile(fileIndex, ids);
    for (int instanceID : ids)
    {
        // An ID can be mapped without its object being in memory. The lookup loads nothing, and
        // found IDs are added to what out already holds.
        if (InstanceIDToObjectNoLoadThreadSafe(instanceID) != nullptr)
            out.insert(instanceID);
    }
}

} // namespace Orvex
