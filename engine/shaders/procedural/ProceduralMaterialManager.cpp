/*
 * Carries procedural material requests through a chain of queues between the callers, a generating
 * thread and the main thread. Materials without a generator handle go on a waiting list; the
 * others get a record that moves from the input queue to the generation queue, becomes the current
 * record and ends in the integration queue, where the main thread uploads its images. The manager
 * owns the records and frees them with their pixels, but only borrows the materials, so
 * RemoveMaterial has to run before a material dies. The lists have locks of their own, and where
 * queue locks nest the order is input, generation, current.
 */
#include "engine/shaders/procedural/ProceduralMaterialManager.h"

#include <algorithm>

#include "engine/base/Thread.h"
#include "engine/serialize/persistent/PersistentManager.h"

namespace Orvex
{
namespace
{

ProceduralMaterialManager* g_Manager = nullptr;
double (*g_Clock)() = nullptr;
ProceduralImageUploader g_Uploader = nullptr;
const int kIntegrationBudget = 40;

// Compares addresses, so the list holds a material at most once. Returns false if it was already
// there.
bool AddOnce(std::vector<QueuedProceduralMaterial*>& list, QueuedProceduralMaterial& material)
{
    if (std::find(list.begin(), list.end(), &material) != list.end())
        return false;
    list.push_back(&material);
    return true;
}

void RemoveKeepingOrder(std::vector<QueuedProceduralMaterial*>& list, QueuedProceduralMaterial& material)
{
    list.erase(std::remove(list.begin(), list.end(), &material), list.end());
}

} // namespace

ProceduralMaterialManager* GetProceduralMaterialManager()
{
    return g_Manager;
}

ProceduralMaterialManager& CreateProceduralMaterialManager()
{
    if (g_Manager == nullptr)
        g_Manager = new ProceduralMaterialManager;
    return *g_Manager;
}

void DestroyProceduralMaterialManager()
{
    delete g_Manager;
    g_Manager = nullptr;
}

// Gives 0 when there is no manager, so callers need not check for one.
int GetProceduralMaterialBatch()
{
    return g_Manager != nullptr ? g_Manager->GetCurrentBatch() : 0;
}

void SetProceduralMaterialClock(double (*clock)())
{
    g_Clock = clock;
}

// Does nothing without a manager. Without a clock the animation time is 0.
void UpdateProceduralMaterialsMainThread(bool force)
{
    if (g_Manager == nullptr)
        return;
    g_Manager->UpdateMainThread(force, g_Clock != nullptr ? float(g_Clock()) : 0.0f);
}

void SetProceduralImageUploader(ProceduralImageUploader uploader)
{
    g_Uploader = uploader;
}

// Frees the records still queued and the one being generated. The materials they point to are not
// touched.
ProceduralMaterialManager::~ProceduralMaterialManager()
{
    for (RecordList* list : {&m_InputQueue, &m_GenerationQueue, &m_IntegrationQueue})
    {
        for (ProceduralQueueRecord* record : *list)
            FreeRecord(record);
        list->clear();
    }
    FreeRecord(m_Current);
}

void ProceduralMaterialManager::FreeRecord(ProceduralQueueRecord* record)
{
    if (record == nullptr)
        return;
    // The record owns these pixel arrays, and they must come from new[] to match this delete[].
    for (auto& image : record->images)
        delete[] image.second.pixels;
    delete record;
}

// Takes no lock itself; the caller holds the one that belongs to the list. Returns null if the
// material has no record there.
ProceduralQueueRecord* ProceduralMaterialManager::FindRecord(RecordList& list, const QueuedProceduralMaterial& material)
{
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const ProceduralQueueRecord* record) { return record->material == &material; });
    return found == list.end() ? nullptr : *found;
}

void ProceduralMaterialManager::FreeRecordsOf(RecordList& list, const QueuedProceduralMaterial& material)
{
    for (auto it = list.begin(); it != list.end();)
    {
        if ((*it)->material == &material)
        {
            FreeRecord(*it);
            it = list.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

bool ProceduralMaterialManager::IsIdle() const
{
    return m_Waiting.empty() && m_InputQueue.empty() && m_GenerationQueue.empty() && m_IntegrationQueue.empty() &&
           m_Current == nullptr;
}

// Tells whether a record of the current batch is in the list. The lock passed in must be the one
// that guards that list.
bool ProceduralMaterialManager::ListHoldsBatch(RecordList& list, Mutex& lock)
{
    Mutex::AutoLock guard(lock);
    int batch = m_CurrentBatch.load();
    return std::any_of(list.begin(), list.end(),
                       [&](const ProceduralQueueRecord* record) { return record->material->m_Batch == batch; });
}

// Looks only at the current batch, so work of other batches does not delay completion. The stages
// are checked in the direction records travel, so one that moves on during the check can still be
// met at a later stage.
bool ProceduralMaterialManager::IsBatchComplete()
{
    int batch = m_CurrentBatch.load();
    {
        Mutex::AutoLock lock(m_WaitingLock);
        if (std::any_of(m_Waiting.begin(), m_Waiting.end(),
                        [&](const QueuedProceduralMaterial* material) { return material->m_Batch == batch; }))
            return false;
    }
    if (ListHoldsBatch(m_InputQueue, m_InputLock) || ListHoldsBatch(m_GenerationQueue, m_GenerationLock))
        return false;
    {
        Mutex::AutoLock lock(m_CurrentLock);
        if (m_Current != nullptr && m_Current->material->m_Batch == batch)
            return false;
    }
    return !ListHoldsBatch(m_IntegrationQueue, m_IntegrationLock);
}

// Blocks until the current batch has left the waiting list and the queues. Progress follows the
// waiting list alone: if it shrinks from 5 to 3 between two rounds, ItemDone receives 2.
void ProceduralMaterialManager::WaitForAllPending(LoadProgress* progress)
{
    m_WaitingForAll = true;
    size_t count = CountWaiting();
    if (progress != nullptr)
        progress->totalItems += float(count);
    while (!IsBatchComplete())
    {
        // Finished records leave the integration queue only through the main thread update, so a
        // wait on the main thread has to run it itself or it would never end. Passing false keeps
        // the queued generations, which a forced update would throw away.
        if (CurrentThreadIsMainThread())
            UpdateProceduralMaterialsMainThread(false);
        if (progress != nullptr)
        {
            size_t now = CountWaiting();
            progress->ItemDone(float(count) - float(now));
            count = now;
        }
        ThreadSleep(0.001);
    }
    m_WaitingForAll = false;
}

// Stores an input value where the next generation will pick it up. Without a generator handle it
// goes straight to the material; otherwise it joins the record already queued for that material,
// or a new one. Setting the same name twice before generation keeps the later value.
void ProceduralMaterialManager::SetInputQueued(QueuedProceduralMaterial& material, const std::string& name,
                                               const ProceduralInputValue& value)
{
    if (material.m_Flags & QueuedProceduralMaterial::kGenerationFailed)
        return;
    if (!material.HasGeneratorHandle())
    {
        material.ApplyInputValue(name, value);
        return;
    }
    {
        // The generation queue is searched first, so a value set after QueueGeneration but before
        // the work starts still becomes part of that run.
        Mutex::AutoLock lock(m_GenerationLock);
        if (ProceduralQueueRecord* record = FindRecord(m_GenerationQueue, material))
        {
            record->inputs[name] = value;
            return;
        }
    }
    {
        Mutex::AutoLock lock(m_InputLock);
        if (ProceduralQueueRecord* record = FindRecord(m_InputQueue, material))
        {
            record->inputs[name] = value;
            return;
        }
    }
    {
        Mutex::AutoLock lock(m_WaitingLock);
        // A material on the waiting list has no record to collect values, so the value is applied
        // to it directly.
        if (std::find(m_Waiting.begin(), m_Waiting.end(), &material) != m_Waiting.end())
        {
            material.ApplyInputValue(name, value);
            return;
        }
    }
    ProceduralQueueRecord* record = new ProceduralQueueRecord;
    record->material = &material;
    record->inputs[name] = value;
    Mutex::AutoLock lock(m_InputLock);
    m_InputQueue.push_back(record);
}

// Leaves at most one generation record for a material. If inputs were queued before, their record
// itself moves over and takes the values along; otherwise an empty record is queued.
void ProceduralMaterialManager::QueueGeneration(QueuedProceduralMaterial& material)
{
    if (material.m_Flags & QueuedProceduralMaterial::kGenerationFailed)
        return;
    if (!material.HasGeneratorHandle())
    {
        if (material.m_LoadingBehavior == 0 || material.m_LoadingBehavior == 5)
            material.m_Flags |= QueuedProceduralMaterial::kGenerateRequested;
        ApplyPendingInputs(material);
        return;
    }
    {
        Mutex::AutoLock lock(m_GenerationLock);
        if (FindRecord(m_GenerationQueue, material) != nullptr)
            return;
    }
    {
        Mutex::AutoLock inputLock(m_InputLock);
        if (ProceduralQueueRecord* record = FindRecord(m_InputQueue, material))
        {
            // Both locks are held during the move, so no other thread can find the record in
            // neither queue and create a second one.
            Mutex::AutoLock generationLock(m_GenerationLock);
            m_InputQueue.remove(record);
            m_GenerationQueue.push_back(record);
            return;
        }
    }
    ProceduralQueueRecord* record = new ProceduralQueueRecord;
    record->material = &material;
    Mutex::AutoLock lock(m_GenerationLock);
    m_GenerationQueue.push_back(record);
}

// Serves only materials that have no generator handle and have not failed. Queued values are
// written into the material, their record is freed, and the material is put on the waiting list,
// where repeated calls leave a single entry.
void ProceduralMaterialManager::ApplyPendingInputs(QueuedProceduralMaterial& material)
{
    if ((material.m_Flags & QueuedProceduralMaterial::kGenerationFailed) || material.HasGeneratorHandle())
        return;
    {
        Mutex::AutoLock lock(m_InputLock);
        if (ProceduralQueueRecord* record = FindRecord(m_InputQueue, material))
        {
            for (const auto& input : record->inputs)
                material.ApplyInputValue(input.first, input.second);
            m_InputQueue.remove(record);
            FreeRecord(record);
        }
    }
    Mutex::AutoLock lock(m_WaitingLock);
    AddOnce(m_Waiting, material);
}

void ProceduralMaterialManager::RegisterAnimated(QueuedProceduralMaterial& material)
{
    if (!(material.m_Flags & QueuedProceduralMaterial::kAnimated))
        return;
    Mutex::AutoLock lock(m_AnimatedLock);
    AddOnce(m_Animated, material);
}

// Takes the material out of the lists and queues and waits for generation that uses its data, so
// this call can block. It must not run on the thread that has to finish the current record,
// because the wait would then never end. A second call returns at once because of the flag set at
// the end.
void ProceduralMaterialManager::RemoveMaterial(QueuedProceduralMaterial& material)
{
    if (material.m_Flags & QueuedProceduralMaterial::kRemovedFromManager)
        return;
    if (material.m_Flags & QueuedProceduralMaterial::kAnimated)
    {
        Mutex::AutoLock lock(m_AnimatedLock);
        RemoveKeepingOrder(m_Animated, material);
    }
    {
        Mutex::AutoLock animatedLock(m_AnimatedLock);
        Mutex::AutoLock workerLock(m_WorkerLock);
        Mutex::AutoLock waitingLock(m_WaitingLock);
        RemoveKeepingOrder(m_Waiting, material);
    }
    {
        Mutex::AutoLock lock(m_InputLock);
        FreeRecordsOf(m_InputQueue, material);
    }
    {
        Mutex::AutoLock lock(m_GenerationLock);
        FreeRecordsOf(m_GenerationQueue, material);
    }
    for (;;)
    {
        m_CurrentLock.Lock();
        // Compares the shared generator data and not the material, so work for another material on
        // the same data is waited for as well.
        bool sameGenerator =
            m_Current != nullptr && m_Current->material->m_SharedGeneratorData == material.m_SharedGeneratorData;
        m_CurrentLock.Unlock();
        if (!sameGenerator)
            break;
        ThreadSleep(0.001);
    }
    {
        // Comes after the wait because a record that was being generated moves into this queue
        // when it is finished.
        Mutex::AutoLock lock(m_IntegrationLock);
        FreeRecordsOf(m_IntegrationQueue, material);
    }
    {
        Mutex::AutoLock lock(m_WorkerMaterialLock);
        // Clears the pointer so that it does not outlive the material.
        if (m_WorkerMaterial == &material)
            m_WorkerMaterial = nullptr;
    }
    material.m_Flags |= QueuedProceduralMaterial::kRemovedFromManager;
}

void ProceduralMaterialManager::UpdateMainThread(bool force, float time)
{
    int expected = 0;
    // Signals only when the flag goes from 0 to 1, so repeated updates do not pile up signals
    // while it stays 1.
    if (!IsIdle() && m_WakeUpPosted.compare_exchange_strong(expected, 1))
        m_WakeUp.Signal();
    {
        Mutex::AutoLock lock(m_InputLock);
        // Records still here were not claimed by QueueGeneration, and their values are dropped.
        // Inputs meant for a generation therefore have to be followed by QueueGeneration before
        // the next update.
        for (ProceduralQueueRecord* record : m_InputQueue)
            FreeRecord(record);
        m_InputQueue.clear();
    }
    // Animation would only add new work, so it pauses during WaitForAllPending and in a forced
    // update.
    if (!m_WaitingForAll && !force)
    {
        Mutex::AutoLock lock(m_AnimatedLock);
        for (QueuedProceduralMaterial* material : m_Animated)
            material->UpdateAnimation(time);
    }
    // The counter runs from 0 through 40, so one call integrates at most 41 records and leaves the
    // rest for the next update.
    for (int handled = 0; handled <= kIntegrationBudget; ++handled)
    {
        ProceduralQueueRecord* record = nullptr;
        {
            // The lock covers only the removal from the queue, so the generating thread can
            // deliver further records during the upload.
            Mutex::AutoLock lock(m_IntegrationLock);
            if (m_IntegrationQueue.empty())
                break;
            record = m_IntegrationQueue.front();
            m_IntegrationQueue.pop_front();
        }
        for (const auto& image : record->images)
        {
            // The pixels are deleted with the record right after this loop, so the uploader has to
            // use or copy them before it returns. Without an uploader the images are discarded.
            if (g_Uploader != nullptr)
                g_Uploader(image.first, image.second);
        }
        FreeRecord(record);
    }
    // A forced update also throws away generations that have not started. The current record is
    // left alone.
    if (force)
    {
        Mutex::AutoLock lock(m_GenerationLock);
        for (ProceduralQueueRecord* record : m_GenerationQueue)
            FreeRecord(record);
        m_GenerationQueue.clear();
    }
}

// Makes the oldest queued record the current one, or returns null if there is none.
// FinishCurrentRecord has to be called before the next take, because m_Current is simply
// overwritten.
ProceduralQueueRecord* ProceduralMaterialManager::TakeGenerationRecord()
{
    Mutex::AutoLock generationLock(m_GenerationLock);
    if (m_GenerationQueue.empty())
        return nullptr;
    // Taken while the generation lock is still held, so IsBatchComplete and RemoveMaterial cannot
    // miss the record between the queue and m_Current.
    Mutex::AutoLock currentLock(m_CurrentLock);
    m_Current = m_GenerationQueue.front();
    m_GenerationQueue.pop_front();
    return m_Current;
}

// Passes the current record on to the main thread, which uploads and frees it. Does nothing if no
// record is current.
void ProceduralMaterialManager::FinishCurrentRecord()
{
    ProceduralQueueRecord* record;
    {
        Mutex::AutoLock lock(m_CurrentLock);
        record = m_Current;
        m_Current = nullptr;
    }
    if (record == nullptr)
        return;
    Mutex::AutoLock lock(m_IntegrationLock);
    m_IntegrationQueue.push_back(record);
}

void ProceduralMaterialManager::TakeWaitingMaterial(QueuedProceduralMaterial& material)
{
    Mutex::AutoLock lock(m_WaitingLock);
    RemoveKeepingOrder(m_Waiting, material);
}

size_t ProceduralMaterialManager::CountInputRecords()
{
    Mutex::AutoLock lock(m_InputLock);
    return m_InputQueue.size();
}

size_t ProceduralMaterialManager::CountGenerationRecords()
{
    Mutex::AutoLock lock(m_GenerationLock);
    return m_GenerationQueue.size();
}

size_t ProceduralMaterialManager::CountWaiting()
{
    Mutex::AutoLock lock(m_WaitingLock);
    return m_Waiting.size();
}

// The manager keeps ownership of the returned record, and the lock is released on return, so the
// pointer is valid only until the record is freed, for example by the next main thread update.
const ProceduralQueueRecord* ProceduralMaterialManager::FindInputRecord(const QueuedProceduralMaterial& material)
{
    Mutex::AutoLock lock(m_InputLock);
    return FindRecord(m_InputQueue, material);
}

} // namespace Orvex
