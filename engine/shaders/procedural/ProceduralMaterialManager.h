#pragma once

// The hand-over point between procedural materials and their generator: input
// values, regeneration requests and finished images pass through lists, each
// under its own lock, and a batch number lets a level load wait until every
// material it created has been generated.

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Mutex.h"
#include "engine/base/Semaphore.h"

namespace Orvex
{
struct LoadProgress;

struct ProceduralInputValue
{
    float components[4] = {0, 0, 0, 0};
    int32_t texture = 0;
};

struct GeneratedImage
{
    uint8_t* pixels = nullptr; // owned by the record
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t mipCount = 0;
};

// What the manager reads and calls on a procedural material; the material
// class of the shader module derives from it.
class QueuedProceduralMaterial
{
public:
    enum Flags : uint32_t
    {
        kAnimated = 0x4,
        kGenerateRequested = 0x40,
        kGenerationFailed = 0x800,
        kRemovedFromManager = 0x4000,
    };

    virtual ~QueuedProceduralMaterial() = default;
    virtual bool HasGeneratorHandle() const = 0;
    // Ignores names the material does not have.
    virtual void ApplyInputValue(const std::string& name, const ProceduralInputValue& value) = 0;
    virtual void UpdateAnimation(float time) = 0;

    int m_Batch = 0;
    uint32_t m_Flags = 0;
    int m_LoadingBehavior = 0;
    const void* m_SharedGeneratorData = nullptr;
};

struct ProceduralQueueRecord
{
    QueuedProceduralMaterial* material = nullptr;
    std::map<std::string, ProceduralInputValue> inputs;
    std::map<const void*, GeneratedImage> images; // texture -> image
};

class ProceduralMaterialManager
{
public:
    ProceduralMaterialManager() = default;
    ~ProceduralMaterialManager();
    ProceduralMaterialManager(const ProceduralMaterialManager&) = delete;
    ProceduralMaterialManager& operator=(const ProceduralMaterialManager&) = delete;

    int GetCurrentBatch() const { return m_CurrentBatch.load(); }
    void RaiseBatch() { ++m_CurrentBatch; }

    bool IsIdle() const;
    bool IsBatchComplete();
    void WaitForAllPending(LoadProgress* progress);
    void SetInputQueued(QueuedProceduralMaterial& material, const std::string& name, const ProceduralInputValue& value);
    void QueueGeneration(QueuedProceduralMaterial& material);
    void ApplyPendingInputs(QueuedProceduralMaterial& material);
    void RegisterAnimated(QueuedProceduralMaterial& material);
    void RemoveMaterial(QueuedProceduralMaterial& material);
    // The main-thread step: wakes the worker, drops unclaimed inputs, animates,
    // uploads finished images (at most 41 records) and, forced, drops requests.
    void UpdateMainThread(bool force, float time);

    // Worker side.
    ProceduralQueueRecord* TakeGenerationRecord(); // becomes the current record
    void FinishCurrentRecord();                    // moves it to the integration queue
    void TakeWaitingMaterial(QueuedProceduralMaterial& material);
    Semaphore& GetWakeUpSemaphore() { return m_WakeUp; }
    void ClearWakeUpFlag() { m_WakeUpPosted.store(0); }

    // Counts for tests and the worker.
    size_t CountInputRecords();
    size_t CountGenerationRecords();
    size_t CountWaiting();
    const ProceduralQueueRecord* FindInputRecord(const QueuedProceduralMaterial& material);

private:
    typedef std::list<ProceduralQueueRecord*> RecordList;
    static ProceduralQueueRecord* FindRecord(RecordList& list, const QueuedProceduralMaterial& material);
    static void FreeRecordsOf(RecordList& list, const QueuedProceduralMaterial& material);
    static void FreeRecord(ProceduralQueueRecord* record);
    bool ListHoldsBatch(RecordList& list, Mutex& lock);

    std::atomic<int> m_CurrentBatch{0};
    RecordList m_InputQueue;
    RecordList m_GenerationQueue;
    RecordList m_IntegrationQueue;
    std::vector<QueuedProceduralMaterial*> m_Waiting;
    Mutex m_GenerationLock;
    Mutex m_IntegrationLock;
    Mutex m_CurrentLock;
    Mutex m_WaitingLock;
    Mutex m_InputLock;
    ProceduralQueueRecord* m_Current = nullptr;
    QueuedProceduralMaterial* m_WorkerMaterial = nullptr;
    Mutex m_WorkerMaterialLock;
    std::vector<QueuedProceduralMaterial*> m_Animated;
    Mutex m_WorkerLock;
    Mutex m_AnimatedLock;
    std::atomic<bool> m_WaitingForAll{false};
    Semaphore m_WakeUp;
    std::atomic<int> m_WakeUpPosted{0};
};

// Null while none exists.
ProceduralMaterialManager* GetProceduralMaterialManager();
ProceduralMaterialManager& CreateProceduralMaterialManager();
void DestroyProceduralMaterialManager();
// The batch a new procedural material belongs to: the current batch, or 0
// while there is no manager yet.
int GetProceduralMaterialBatch();

// The game time animated materials use, in seconds; the player sets it. Zero while unset.
void SetProceduralMaterialClock(double (*clock)());
// The main-thread step as the player loop and the preload manager run it.
void UpdateProceduralMaterialsMainThread(bool force);

// Uploads one finished image into its texture; set by the shader module.
typedef void (*ProceduralImageUploader)(const void* texture, const GeneratedImage& image);
void SetProceduralImageUploader(ProceduralImageUploader uploader);

} // namespace Orvex
