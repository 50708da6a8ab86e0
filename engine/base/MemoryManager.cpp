/*
 * Routes each allocation by its label to one of several allocators, through a table of atomic
 * pointers. The fallback heap serves everything until the main thread's first SetUpThread calls
 * Activate, and again after the main thread's TearDownThread; in between, the table decides.
 * Temporary memory is tried on the calling thread's stack first and then comes from the default
 * label, so a label given to a free is only a first guess, and OwnerOf searches when it is wrong.
 * The free functions forward to the one process-wide manager, and a separate ledger at the end
 * records memory held elsewhere.
 */
#include "engine/base/MemoryManager.h"

#include "engine/base/Log.h"
#include "engine/base/Mutex.h"
#include "engine/base/StackAllocator.h"
#include "engine/base/StlAllocator.h"
#include "engine/base/Thread.h"
#include "engine/base/internal/DefaultAllocator.h"
#include "engine/base/internal/DynamicHeapAllocator.h"
#include "engine/base/internal/HeapPageReturner.h"
#include "engine/base/internal/MemoryLabelTable.h"
#include "engine/base/internal/ProcessMemoryManager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Orvex
{
namespace
{

const size_t kFallbackPoolSize = 1048576;
const size_t kOutOfMemoryTextReserve = 30720;
const size_t kFormatBuffer = 10240;

} // namespace

ProcessMemoryManager::ProcessMemoryManager()
    : m_AllocatorCount(0), m_AllocatorsCreated(false), m_Active(false), m_TempAllocator(nullptr),
      m_FallbackAllocator(nullptr), m_DefaultAllocator(nullptr), m_NewDeleteAllocator(nullptr), m_DefaultTag(0),
      m_NewDeleteTag(0), m_Allocators(), m_Retired(), m_RetiredCount(0), m_Placed(), m_PlacedCount(0), m_ArenaUsed(0)
{
    // The fallback heap must exist before anything else, as it fills each table entry: a lookup by
    // label then finds an allocator even before Activate.
    m_FallbackAllocator =
        Place<DynamicHeapAllocator<LowLevelAllocator>>(kFallbackPoolSize, size_t(0), true, "ALLOC_FALLBACK");
    // Relaxed order is enough here, because CreateMemoryManager publishes the finished manager
    // with a release store.
    for (auto& entry : m_LabelTable)
        entry.store(m_FallbackAllocator, std::memory_order_relaxed);
}

// The allocators live inside m_Arena, so their destructors are called by hand and no memory is
// freed. Reverse order lets later ones go before those they were built after.
ProcessMemoryManager::~ProcessMemoryManager()
{
    // Only managers made by tests are ever destroyed; the process's one lives on.
    for (int i = m_PlacedCount - 1; i >= 0; --i)
        m_Placed[i]->~BaseAllocator();
}

// Builds an allocator inside the manager itself, since no heap can be relied on yet. Space in
// m_Arena is handed out upwards and never reused.
template <class T, class... Args>
T* ProcessMemoryManager::Place(Args&&... args)
{
    // Rounds the offset up to the type's alignment: 100 used bytes and alignment 16 give (100 +
    // 15) & ~15 = 112. Only the offset is aligned, so m_Arena itself must be aligned at least as
    // strictly.
    size_t start = (m_ArenaUsed + alignof(T) - 1) & ~(alignof(T) - 1);
    if (start + sizeof(T) > sizeof(m_Arena))
        __builtin_trap();
    m_ArenaUsed = start + sizeof(T);
    T* object = new (m_Arena + start) T(std::forward<Args>(args)...);
    m_Placed[m_PlacedCount++] = object;
    return object;
}

BaseAllocator* ProcessMemoryManager::FallbackAllocator() const
{
    return m_FallbackAllocator;
}

BaseAllocator* ProcessMemoryManager::AllocatorForLabel(MemoryLabel label) const
{
    if (!IsValidMemoryLabel(label))
        label = kMemDefault;
    return m_LabelTable[label].load(std::memory_order_acquire);
}

// The slot is filled before the count is released, so a reader that acquires the new count finds
// the pointer in place. The load and store are not one atomic step, so only one thread at a time
// may register.
void ProcessMemoryManager::RegisterAllocator(BaseAllocator* allocator)
{
    int count = m_AllocatorCount.load(std::memory_order_relaxed);
    m_Allocators[count] = allocator;
    m_AllocatorCount.store(count + 1, std::memory_order_release);
}

// Switches from the fallback heap to the labelled allocators. m_Active is set last, once each
// table entry has its final allocator. Blocks made before this stay in the fallback heap, where
// OwnerOf still finds them.
void ProcessMemoryManager::Activate()
{
    KeepLargeBlocksInOwnMappings();
    TLSAllocator<StackAllocator>* temp = Place<TLSAllocator<StackAllocator>>("ALLOC_TEMP_THREAD", this);
    // The temporary allocator is not registered, so code that walks m_Allocators has to handle it
    // separately, as OwnerOf, OnFrameEnd and TearDownThread do.
    m_TempAllocator.store(temp, std::memory_order_release);

    OrvexDefaultAllocator<LowLevelAllocator>* defaultAllocator =
        Place<OrvexDefaultAllocator<LowLevelAllocator>>("ALLOC_DEFAULT");
    m_DefaultAllocator = defaultAllocator;
    m_DefaultTag = defaultAllocator->HeapTag();
    RegisterAllocator(defaultAllocator);
    // Each label gets the default allocator first; the stores below then override single labels.
    // One that is not named below stays with the default.
    for (auto& entry : m_LabelTable)
        entry.store(defaultAllocator, std::memory_order_release);
    m_LabelTable[kMemTempAlloc].store(temp, std::memory_order_release);
    // These blocks come from the fallback heap before, during and after the active period, so
    // teardown does not change their allocator.
    m_LabelTable[kMemStaticString].store(m_FallbackAllocator, std::memory_order_release);

    IphoneNewLabelAllocator* newDelete = Place<IphoneNewLabelAllocator>("IOS new_delete");
    m_NewDeleteAllocator = newDelete;
    m_NewDeleteTag = newDelete->HeapTag();
    RegisterAllocator(newDelete);
    m_LabelTable[kMemNewDelete].store(newDelete, std::memory_order_release);

    BaseAllocator* gameObject = Place<OrvexDefaultAllocator<LowLevelAllocator>>("ALLOC_GAMEOBJECT");
    RegisterAllocator(gameObject);
    BaseAllocator* gfx = Place<OrvexDefaultAllocator<LowLevelAllocator>>("ALLOC_GFX");
    RegisterAllocator(gfx);
    BaseAllocator* profiler = Place<OrvexDefaultAllocator<LowLevelAllocator>>("ALLOC_PROFILER");
    RegisterAllocator(profiler);

    for (MemoryLabel label :
         {kMemDynamicGeometry, kMemVertexData, kMemImmediateGeometry, kMemGeometry, kMemBatchedGeometry, kMemTexture})
        m_LabelTable[label].store(gfx, std::memory_order_release);
    m_LabelTable[kMemBaseObject].store(gameObject, std::memory_order_release);
    for (MemoryLabel label : {kMemProfiler, kMemMemoryProfiler, kMemMemoryProfilerString})
        m_LabelTable[label].store(profiler, std::memory_order_release);

    m_AllocatorsCreated = true;
    m_Active.store(true, std::memory_order_release);
}

// A temporary request that the thread's stack cannot serve changes its label to kMemDefault and
// goes round again, which also checks anew whether the manager is still active. Running out of
// memory is reported unless the options ask for a plain null; the report returns, so the caller
// gets null either way. The inactive path returns null without a report.
void* ProcessMemoryManager::Allocate(size_t size, size_t align, MemoryLabel label, int options, const char* file,
                                     int line)
{
    align = RoundAlignment(align);
    for (;;)
    {
        if (!IsActive())
            return m_FallbackAllocator->Allocate(size, align);
        if (label == kMemTempAlloc)
        {
            TLSAllocator<StackAllocator>* temp = ThreadLocalAllocator();
            if (void* p = temp != nullptr ? temp->Allocate(size, align) : nullptr)
                return p;
            label = kMemDefault;
            continue;
        }
        void* p = AllocatorForLabel(label)->Allocate(size, align);
        if (p == nullptr && (options & kAllocateOptionReturnNullIfOutOfMemory) == 0)
            ReportOutOfMemory(size, align, label, line, file);
        return p;
    }
}

// Null is ignored. Otherwise the allocator of the label is asked first, as it is the likely owner,
// and a wrong label only costs the search in FreeByOwner.
void ProcessMemoryManager::Deallocate(void* p, MemoryLabel label)
{
    if (p == nullptr)
        return;
    for (;;)
    {
        // While inactive, labels say nothing about who made a block: it may be from the fallback
        // heap or from an allocator retired at teardown. Only the search can tell.
        if (!IsActive())
        {
            FreeByOwner(p);
            return;
        }
        if (label == kMemTempAlloc)
        {
            TLSAllocator<StackAllocator>* temp = ThreadLocalAllocator();
            // A block with the temporary label may have come from the default allocator when the
            // stack could not serve it, so a refusal here is normal and the default label is tried
            // next.
            if (temp != nullptr && temp->TryDeallocate(p))
                return;
            label = kMemDefault;
            continue;
        }
        if (!AllocatorForLabel(label)->DeallocateIfOwned(p))
            FreeByOwner(p);
        return;
    }
}

// Null p makes this a plain Allocate. A block owned by the label's allocator is resized there; any
// other is moved by allocating, copying and freeing, in that order.
void* ProcessMemoryManager::Reallocate(void* p, size_t size, size_t align, MemoryLabel label, int options,
                                       const char* file, int line)
{
    if (p == nullptr)
        return Allocate(size, align, label, options, file, line);
    align = RoundAlignment(align);
    for (;;)
    {
        if (!IsActive())
            return m_FallbackAllocator->Reallocate(p, size, align);
        if (label == kMemTempAlloc)
        {
            TLSAllocator<StackAllocator>* temp = ThreadLocalAllocator();
            if (void* q = temp != nullptr ? temp->TryReallocate(p, size, align) : nullptr)
                return q;
            label = kMemDefault;
            continue;
        }
        break;
    }
    BaseAllocator* allocator = AllocatorForLabel(label);
    // The label may not name the maker: the block may date from before Activate, or be a temporary
    // one that went to the default allocator. An allocator must not resize a block it does not
    // own.
    if (allocator->Owns(p))
    {
        void* q = allocator->Reallocate(p, size, align);
        if (q == nullptr && (options & kAllocateOptionReturnNullIfOutOfMemory) == 0)
            ReportOutOfMemory(size, align, label, line, file);
        return q;
    }

    // The block moves between allocators: keep what its owner says it holds.
    void* q = Allocate(size, align, label, options, file, line);
    // Allocate has already made any report. p has not been freed, so the caller still holds a
    // valid block after a failure.
    if (q == nullptr)
        return nullptr;
    BaseAllocator* owner = OwnerOf(p);
    size_t old = owner != nullptr ? owner->BlockSize(p) : 0;
    // Copies the smaller of the two sizes: a block its owner reports as 100 bytes gives 64 bytes
    // when shrunk to 64, and 100 when grown to 200. More would read past the old block or write
    // past the new one.
    memcpy(q, p, old < size ? old : size);
    FreeByOwner(p);
    return q;
}

// Searches the registered allocators, the fallback heap, this thread's temporary allocator and
// last the retired ones. Teardown moves the registered allocators to the retired list, so their
// blocks are still found afterwards. Null means that none of them claims the address.
BaseAllocator* ProcessMemoryManager::OwnerOf(const void* p) const
{
    int count = AllocatorCount();
    for (int i = 0; i < count; ++i)
    {
        BaseAllocator* allocator = m_Allocators[i];
        if (allocator->IsActiveForThread() && allocator->Owns(p))
            return allocator;
    }
    if (m_FallbackAllocator->Owns(p))
        return m_FallbackAllocator;
    TLSAllocator<StackAllocator>* temp = ThreadLocalAllocator();
    if (temp != nullptr && temp->Takes(p))
        return temp;
    int retired = m_RetiredCount.load(std::memory_order_acquire);
    for (int i = 0; i < retired; ++i)
    {
        if (m_Retired[i]->Owns(p))
            return m_Retired[i];
    }
    return nullptr;
}

void ProcessMemoryManager::FreeByOwner(void* p)
{
    if (p == nullptr)
        return;
    // The owner found is the one used: the main thread's teardown may take
    // the temporary allocator away meanwhile (found, it takes p on this thread).
    if (BaseAllocator* owner = OwnerOf(p))
    {
        owner->Deallocate(p);
        return;
    }
    // An address nobody claims is taken to come from malloc while the manager is active. When it
    // is inactive, the block is left alone.
    if (IsActive())
        free(p);
}

StackAllocator* ProcessMemoryManager::ThreadStackAllocator() const
{
    TLSAllocator<StackAllocator>* temp = ThreadLocalAllocator();
    return temp != nullptr ? temp->ThreadAllocator() : nullptr;
}

// Must run on the thread it sets up. The main thread's first call also activates the manager. A
// second call on a thread that already has a stack changes nothing.
void ProcessMemoryManager::SetUpThread(size_t blockSize, bool isMainThread)
{
    size_t defaultSize = kThreadTempBlockSize;
    // m_AllocatorsCreated stays true after teardown, so a later call from the main thread does not
    // activate the manager again. The larger duty of this call is why the main thread's own
    // default size applies only here.
    if (isMainThread && !m_AllocatorsCreated)
    {
        Activate();
        defaultSize = kMainThreadTempBlockSize;
    }
    // Threads started before the labels are active (or after they are torn
    // down) go without a stack: their temporary memory comes from label 0.
    TLSAllocator<StackAllocator>* temp = ThreadLocalAllocator();
    if (!IsActive() || temp == nullptr || temp->ThreadAllocator() != nullptr)
        return;
    // Options 0 means a failure is reported; the thread then goes on without a stack, and its
    // temporary requests use the default label.
    void* memory = Allocate(sizeof(StackAllocator), alignof(StackAllocator), kMemManager, 0, "", 813);
    if (memory == nullptr)
        return;
    // A blockSize of 0 picks the default chosen above; any other value is used as given.
    StackAllocator* stack =
        new (memory) StackAllocator(blockSize != 0 ? blockSize : defaultSize, "ALLOC_TEMP_THREAD", this);
    temp->AttachThread(stack);
}

// Each thread detaches itself from the registered and temporary allocators. On the main thread
// this also ends the active period for the whole process, so the detaching comes first, while the
// labels still work.
void ProcessMemoryManager::TearDownThread(bool isMainThread)
{
    int count = AllocatorCount();
    for (int i = 0; i < count; ++i)
        m_Allocators[i]->DetachThread();
    if (TLSAllocator<StackAllocator>* temp = ThreadLocalAllocator())
        temp->DetachThread();
    if (!isMainThread || !IsActive())
        return;

    // New requests are turned to the fallback heap before the table changes. A thread that has
    // just passed the IsActive check still reads a usable entry, either the old allocator or the
    // fallback, and never null.
    m_Active.store(false, std::memory_order_release);
    for (auto& entry : m_LabelTable)
        entry.store(m_FallbackAllocator, std::memory_order_release);
    m_TempAllocator.store(nullptr, std::memory_order_release);
    // Blocks that outlive the labels (freed by static destructors, say)
    // still go back to the allocator that made them. The registered ones
    // stay in place: other threads may still walk them by the old count.
    for (int i = 0; i < count; ++i)
        m_Retired[i] = m_Allocators[i];
    // The retired list is published before the registered count drops to 0. A thread that acquires
    // the new 0 therefore also sees the retired list, and at no point is a block in neither.
    m_RetiredCount.store(count, std::memory_order_release);
    m_AllocatorCount.store(0, std::memory_order_release);
}

void ProcessMemoryManager::OnFrameEnd(bool isShutdown)
{
    if (TLSAllocator<StackAllocator>* temp = ThreadLocalAllocator())
        temp->OnFrameEnd(isShutdown);
    int count = AllocatorCount();
    for (int i = 0; i < count; ++i)
        m_Allocators[i]->OnFrameEnd(isShutdown);
}

// Affects only the calling thread's stack; a thread without one is passed over silently.
void ProcessMemoryManager::SetThreadTempBlockSize(size_t bytes)
{
    if (StackAllocator* stack = ThreadStackAllocator())
    {
        if (!stack->SetBlockSize(bytes))
            ReportLogEntry("The temporary stack can only be resized while it is empty", 0, "", __LINE__, kLogModeError);
    }
}

// Lists the registered allocators only, so the fallback heap and the temporary stacks do not
// appear.
void ProcessMemoryManager::WriteMemoryOverview(std::string& text) const
{
    text += "Memory overview\n\n";
    char buffer[kFormatBuffer];
    int count = AllocatorCount();
    for (int i = 0; i < count; ++i)
    {
        const BaseAllocator* allocator = m_Allocators[i];
        snprintf(buffer, sizeof(buffer), "\n[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n", allocator->Name(),
                 allocator->UsedBytes(), allocator->PeakUsedBytes(), allocator->ReservedBytes());
        text += buffer;
    }
}

void ProcessMemoryManager::ReportOutOfMemory(size_t size, size_t align, MemoryLabel label, int line, const char* file)
{
    std::string text;
    // Memory is already short, so the text asks for its space once instead of growing with each
    // append.
    text.reserve(kOutOfMemoryTextReserve);
    char buffer[kFormatBuffer];
    text += "Could not allocate memory: System out of memory!\n";
    snprintf(buffer, sizeof(buffer), "Trying to allocate: %zuB with %d alignment. MemoryLabel: %s\n", size,
             static_cast<int>(align), GetMemoryLabelName(label));
    text += buffer;
    snprintf(buffer, sizeof(buffer), "Allocation happend at: Line:%d in %s\n", line, file != nullptr ? file : "");
    text += buffer;
    WriteMemoryOverview(text);
    // The text goes out twice: undecorated at the console level, then as a fatal log entry that
    // also reaches the log hooks.
    PrintConsole("%s", text.c_str());
    ReportLogEntry(text.c_str(), 0, "", 917, kLogModeFatal);
}

// Null until the manager is fully built. AllocateWithLabel and FreeWithLabel check it and take
// their full paths while it is null.
std::atomic<ProcessMemoryManager*> gMemoryManager{nullptr};

ProcessMemoryManager& CreateMemoryManager()
{
    // Static storage with placement new needs no heap for the manager and registers no destructor,
    // so it stays usable by code that runs during exit.
    alignas(ProcessMemoryManager) static char storage[sizeof(ProcessMemoryManager)];
    // The language runs this initialiser once and makes other threads wait for it. Nothing called
    // inside may come back to CreateMemoryManager, as re-entering it on the same thread is
    // undefined.
    static ProcessMemoryManager* manager = []
    {
        InitializeMemoryLabels();
        ProcessMemoryManager* made = new (storage) ProcessMemoryManager();
        gMemoryManager.store(made, std::memory_order_release);
        return made;
    }();
    return *manager;
}

namespace
{

// The entry points' full paths, kept out of line so that their common cases
// need no frame.
__attribute__((noinline)) void* AllocateWithLabelFully(size_t size, MemoryLabel label, size_t align, const char* file,
                                                       int line)
{
    return GetMemoryManager().AllocateInline(size, align, label, 0, file, line);
}

__attribute__((noinline)) void FreeWithLabelFully(void* p, MemoryLabel label)
{
    GetMemoryManager().DeallocateInline(p, label);
}

} // namespace

void* AllocateWithLabel(size_t size, MemoryLabel label, size_t align, const char* file, int line)
{
    // The common small case is served here without the full path. Null from TryAllocateSmall is
    // not a failure, only a sign that the full path must decide.
    if (ProcessMemoryManager* manager = gMemoryManager.load(std::memory_order_acquire))
    {
        if (void* p = manager->TryAllocateSmall(size, align, label))
            return p;
    }
    return AllocateWithLabelFully(size, label, align, file, line);
}

void* AllocateWithLabelAndOptions(size_t size, size_t align, MemoryLabel label, int options, const char* file, int line)
{
    return GetMemoryManager().AllocateInline(size, align, label, options, file, line);
}

void* ReallocateWithLabel(void* p, size_t size, size_t align, MemoryLabel label, int options, const char* file,
                          int line)
{
    return GetMemoryManager().Reallocate(p, size, align, label, options, file, line);
}

void FreeWithLabel(void* p, MemoryLabel label)
{
    if (ProcessMemoryManager* manager = gMemoryManager.load(std::memory_order_acquire))
    {
        // TryDeallocateSmall gets no label, so it has to recognise the block by its address; when
        // it declines, the label is used as a first guess.
        if (manager->TryDeallocateSmall(p))
            return;
    }
    FreeWithLabelFully(p, label);
}

void SetUpMemoryForThread(size_t blockSize)
{
    GetMemoryManager().SetUpThread(blockSize, CurrentThreadIsMainThread());
}

void TearDownMemoryForThread()
{
    GetMemoryManager().TearDownThread(CurrentThreadIsMainThread());
}

void SetThreadTempBlockSize(size_t bytes)
{
    GetMemoryManager().SetThreadTempBlockSize(bytes);
}

void MemoryManagerOnFrameEnd(bool isShutdown)
{
    GetMemoryManager().OnFrameEnd(isShutdown);
}

bool IsMemoryManagerActive()
{
    return GetMemoryManager().IsActive();
}

namespace
{
void GiveFreedHeapPagesBack()
{
#if defined(__GLIBC__)
    // The argument 0 asks glibc to keep no spare room at the top of the heap. With other C
    // libraries this function does nothing.
    malloc_trim(0);
#endif
}

// Never destroyed: its thread may still run while the program exits.
HeapPageReturner& TheHeapPageReturner()
{
    static HeapPageReturner* returner = new HeapPageReturner(&GiveFreedHeapPagesBack);
    return *returner;
}
} // namespace

void ReturnFreedHeapPagesToSystem()
{
    TheHeapPageReturner().Request();
}

void WaitForFreedHeapPagesReturned()
{
    TheHeapPageReturner().WaitUntilDone();
}

void KeepLargeBlocksInOwnMappings()
{
#if defined(__GLIBC__)
    // A threshold set by hand is never raised by the library. Setting it
    // also stops the library raising the heap's trim threshold with it:
    // that is set as it would have raised it, so that a frame's
    // allocations do not give the top of the heap back and fault it in
    // again.
    mallopt(M_MMAP_THRESHOLD, int(kLargeBlockBytes));
    // Twice the mapping threshold is the ratio glibc uses when it adjusts both by itself. The
    // product must fit in an int.
    mallopt(M_TRIM_THRESHOLD, int(2 * kLargeBlockBytes));
#endif
}

// Outside allocations: memory held elsewhere (GPU buffers) recorded for
// accounting. Keys are addresses, or buffer names with the top bits set.
namespace
{

// The file name is kept as a pointer, so it must outlive the record, as a string literal does.
struct OutsideAllocation
{
    int size;
    const void* owner;
    const char* file;
    int line;
};

// The map's nodes are charged to kMemMemoryProfiler, which keeps the ledger's own cost apart from
// other labels.
typedef std::map<uintptr_t, OutsideAllocation, std::less<uintptr_t>,
                 StlLabelAllocator<std::pair<const uintptr_t, OutsideAllocation>, kMemMemoryProfiler>>
    OutsideAllocationMap;

Mutex gOutsideAllocationsMutex;
// Made by the first record and never deleted. It is read and changed only under the mutex above.
OutsideAllocationMap* gOutsideAllocations = nullptr;

} // namespace

void RecordOutsideAllocation(const void* address, int size, const void* owner, const char* file, int line)
{
    Mutex::AutoLock lock(gOutsideAllocationsMutex);
    if (gOutsideAllocations == nullptr)
        gOutsideAllocations = new OutsideAllocationMap();
    uintptr_t key = reinterpret_cast<uintptr_t>(address);
    auto found = gOutsideAllocations->find(key);
    if (found != gOutsideAllocations->end())
    {
        // A second record for the same address is reported and dropped; the first one stays. old
        // refers into the map, so it is read while the lock is held.
        const OutsideAllocation& old = found->second;
        ReportLogEntry(
            LogFormat("allocation 0x%p already registered @ %s:l%d size %d; now calling from %s:l%d size %d?", address,
                      old.file, old.line, old.size, file, line, size)
                .c_str(),
            0, "", 1148, kLogModeError);
        return;
    }
    // Without an owner, the allocation counts as its own owner.
    gOutsideAllocations->emplace(key, OutsideAllocation{size, owner != nullptr ? owner : address, file, line});
}

void ForgetOutsideAllocation(const void* address)
{
    if (address == nullptr)
        return;
    Mutex::AutoLock lock(gOutsideAllocationsMutex);
    // Erasing an address that was not recorded has no effect, so callers need not check first.
    if (gOutsideAllocations != nullptr)
        gOutsideAllocations->erase(reinterpret_cast<uintptr_t>(address));
}

size_t OutsideAllocationCount()
{
    Mutex::AutoLock lock(gOutsideAllocationsMutex);
    return gOutsideAllocations != nullptr ? gOutsideAllocations->size() : 0;
}

} // namespace Orvex
