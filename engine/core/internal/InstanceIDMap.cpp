/*
 * Maps instance IDs to objects by open addressing in a power-of-two table, and counts changes so
 * that answers drawn from the map can be checked for staleness. The writers, Insert and Erase,
 * first free tables left from earlier rebuilds when on the main thread, and Insert may then shrink
 * or grow the table before it probes. A rebuild fills a new table and publishes it through
 * m_Table, so a lookup stays on the table it loaded at its start. An alteration is recorded in the
 * ring of kept changes and the class counter, and the count shared by the maps moves last.
 */
#include "engine/core/internal/InstanceIDMap.h"

#include "engine/base/MemoryManager.h"
#include "engine/base/Thread.h"
#include "engine/core/object/ClassIDs.h"

#include <new>

namespace Orvex
{
namespace
{
// Counts a change once it is made, on every way out of a writer.
struct ChangeNote
{
    // Declared first in a writer, so it is destroyed after the writer's last store. An Insert that
    // finds its key present, or an Erase that finds none, moves the count as well.
    explicit ChangeNote(void (*note)()) : m_Note(note) {}
    ~ChangeNote() { m_Note(); }
    ChangeNote(const ChangeNote&) = delete;
    ChangeNote& operator=(const ChangeNote&) = delete;
    void (*m_Note)();
};

// Objects of a class beyond the limit are never found by class, so their
// coming and going is not counted.
std::atomic<std::uint64_t> sClassChanges[kClassIDLimit];
} // namespace

std::atomic<std::uint64_t> InstanceIDMap::s_Changes{0};
std::atomic<std::uint64_t> InstanceIDMap::s_Tables{0};

std::uint64_t InstanceIDMap::GetClassChangeCount(int classID)
{
    const std::uint64_t tables = s_Tables.load(std::memory_order_acquire);
    // The cast turns a negative ID into a large unsigned one, so one comparison rejects both ends
    // of the range.
    if (static_cast<unsigned>(classID) >= static_cast<unsigned>(kClassIDLimit))
        return tables;
    // Both counters only go up, so the sum moves whenever either does.
    return tables + sClassChanges[classID].load(std::memory_order_acquire);
}

void InstanceIDMap::GetClassChangeCounters(int classID, const std::atomic<std::uint64_t>*& tables,
                                           const std::atomic<std::uint64_t>*& classChanges)
{
    tables = &s_Tables;
    classChanges =
        static_cast<unsigned>(classID) < static_cast<unsigned>(kClassIDLimit) ? &sClassChanges[classID] : nullptr;
}

void InstanceIDMap::NoteClassChange(std::int32_t classID)
{
    if (static_cast<unsigned>(classID) < static_cast<unsigned>(kClassIDLimit))
        sClassChanges[classID].fetch_add(1, std::memory_order_acq_rel);
}

InstanceIDMap::InstanceIDMap(std::size_t bucketCount)
{
    const ChangeNote note(&NoteChange);
    // Destruction moves s_Tables too, so a serial is not handed out twice: the first map gets 1,
    // its destruction makes the count 2, and the next map gets 3.
    m_Serial = s_Tables.fetch_add(1, std::memory_order_acq_rel) + 1;
    std::size_t size = kMinBuckets;
    // The size must be a power of two because probing masks the hash with size - 1; a request for
    // 100 gives 128.
    while (size < bucketCount)
        size *= 2;
    Rebuild(size);
}

InstanceIDMap::~InstanceIDMap()
{
    const ChangeNote note(&NoteChange);
    s_Tables.fetch_add(1, std::memory_order_acq_rel);
    DeleteTable(m_Table.load(std::memory_order_relaxed));
    for (Table* table : m_Retired)
        DeleteTable(table);
}

// The mask keeps just the low bits of the result, so the steps fold high and low bits into one
// another. Unsigned arithmetic lets the sums wrap.
std::uint32_t InstanceIDMap::Hash(std::uint32_t a)
{
    a = (a + 0x7ed55d16) + (a << 12);
    a = (a ^ 0xc761c23c) ^ (a >> 19);
    a = (a + 0x165667b1) + (a << 5);
    a = (a + 0xd3a2646c) ^ (a << 9);
    a = (a + 0xfd7046c5) + (a << 3);
    a = (a ^ 0xb55a4f09) ^ (a >> 16);
    return a;
}

// The smallest power of two, at least 32, whose half exceeds count.
std::size_t InstanceIDMap::SizeFor(std::size_t count)
{
    // A count of 15 gives 32; 16 gives 64, because half of 32 no longer exceeds it.
    std::size_t size = kMinBuckets;
    while (size / 2 <= count)
        size *= 2;
    return size;
}

InstanceIDMap::Table* InstanceIDMap::NewTable(std::size_t bucketCount)
{
    Table* table = NewWithLabel<Table>(kMemSTL);
    table->size = bucketCount;
    table->buckets = static_cast<Bucket*>(ORVEX_MALLOC(kMemSTL, bucketCount * sizeof(Bucket)));
    // The buckets are raw memory until constructed here, and each needs the empty key, which is
    // what ends a probe. Relaxed stores are enough, as no other thread can reach the table before
    // Rebuild publishes it.
    for (std::size_t i = 0; i < bucketCount; ++i)
    {
        Bucket* bucket = new (&table->buckets[i]) Bucket;
        bucket->key.store(kEmptyKey, std::memory_order_relaxed);
        bucket->classID.store(0, std::memory_order_relaxed);
        bucket->value.store(nullptr, std::memory_order_relaxed);
    }
    return table;
}

void InstanceIDMap::DeleteTable(Table* table)
{
    if (table == nullptr)
        return;
    ORVEX_FREE(kMemSTL, table->buckets);
    DeleteWithLabel(table, kMemSTL);
}

// Returns the bucket holding the key or the empty one that ends its probe sequence, so callers
// compare the key again. Deleted buckets are walked past, since the key may lie beyond one. The
// offsets from the hash run 0, 1, 3, 6 and so on, which reaches every bucket of a power-of-two
// table, and the loop ends because Insert keeps at least half the buckets empty.
std::size_t InstanceIDMap::FindBucket(const Table& table, std::int32_t key)
{
    const std::size_t mask = table.size - 1;
    std::size_t position = Hash(static_cast<std::uint32_t>(key)) & mask;
    for (std::size_t probe = 1;; ++probe)
    {
        const std::int32_t stored = table.buckets[position].key.load(std::memory_order_acquire);
        if (stored == key || stored == kEmptyKey)
            return position;
        position = (position + probe) & mask;
    }
}

Object* InstanceIDMap::Find(std::int32_t key) const
{
    const Table* table = m_Table.load(std::memory_order_acquire);
    const Bucket& bucket = table->buckets[FindBucket(*table, key)];
    // The acquire load pairs with the release store of the key in Insert, which makes the value
    // stored before it visible. An Erase under way may already have nulled the value, which reads
    // as absent.
    return bucket.key.load(std::memory_order_acquire) == key ? bucket.value.load(std::memory_order_relaxed) : nullptr;
}

Object* InstanceIDMap::Find(std::int32_t key, std::int32_t* classID) const
{
    const Table* table = m_Table.load(std::memory_order_acquire);
    const Bucket& bucket = table->buckets[FindBucket(*table, key)];
    // When the key is absent, classID is left as the caller had it.
    if (bucket.key.load(std::memory_order_acquire) != key)
        return nullptr;
    *classID = bucket.classID.load(std::memory_order_relaxed);
    return bucket.value.load(std::memory_order_relaxed);
}

bool InstanceIDMap::Contains(std::int32_t key) const
{
    const Table* table = m_Table.load(std::memory_order_acquire);
    return table->buckets[FindBucket(*table, key)].key.load(std::memory_order_acquire) == key;
}

// Copies the live entries and drops the deleted markers, so a rebuild at the same size is useful
// too. With 32 buckets the shrink threshold is 6 and the growth threshold 16.
void InstanceIDMap::Rebuild(std::size_t bucketCount)
{
    Table* old = m_Table.load(std::memory_order_relaxed);
    Table* table = NewTable(bucketCount);
    m_Elements = 0;
    m_Deleted = 0;
    m_ShrinkThreshold = static_cast<std::size_t>(bucketCount * 0.2);
    m_GrowThreshold = static_cast<std::size_t>(bucketCount * 0.5);
    if (old != nullptr)
    {
        for (std::size_t i = 0; i < old->size; ++i)
        {
            const std::int32_t key = old->buckets[i].key.load(std::memory_order_relaxed);
            if (key == kEmptyKey || key == kDeletedKey)
                continue;
            Bucket& bucket = table->buckets[FindBucket(*table, key)];
            bucket.classID.store(old->buckets[i].classID.load(std::memory_order_relaxed), std::memory_order_relaxed);
            bucket.value.store(old->buckets[i].value.load(std::memory_order_relaxed), std::memory_order_relaxed);
            bucket.key.store(key, std::memory_order_relaxed);
            ++m_Elements;
        }
    }
    // The release store makes the relaxed stores above visible to a lookup that loads the new
    // table.
    m_Table.store(table, std::memory_order_release);
    if (old == nullptr)
        return;
    // Lookups without the mutex happen on the main thread, so none can be under way when that
    // thread is here. From another thread the old table may still be in use and has to wait.
    if (CurrentThreadIsMainThread())
        DeleteTable(old);
    else
        m_Retired.push_back(old);
}

void InstanceIDMap::FreeRetiredOnMainThread()
{
    if (m_Retired.empty() || !CurrentThreadIsMainThread())
        return;
    for (Table* table : m_Retired)
        DeleteTable(table);
    m_Retired.clear();
}

// Called from Insert, so a run of erasures causes no rebuild by itself. With 10 live entries in
// 256 buckets (threshold 51) the candidate goes 128, 64, 32; with 12 it stops at 64, whose fifth
// truncates to 12.
void InstanceIDMap::ShrinkIfWanted()
{
    if (!m_ConsiderShrinking)
        return;
    m_ConsiderShrinking = false;
    const std::size_t live = GetLiveCount();
    const std::size_t size = GetBucketCount();
    if (live >= m_ShrinkThreshold || size <= kMinBuckets)
        return;
    std::size_t candidate = size / 2;
    while (candidate > kMinBuckets && live < static_cast<std::size_t>(candidate * 0.2))
        candidate /= 2;
    Rebuild(candidate);
}

void InstanceIDMap::KeepChange(std::int32_t key, std::int32_t classID)
{
    // Writers hold the global object mutex: one at a time moves the position.
    const std::uint64_t position = m_ChangePosition.load(std::memory_order_relaxed);
    // Pairs with the reader's fence: a reader that sees this slot's new
    // contents sees the position at least where it was read here.
    std::atomic_thread_fence(std::memory_order_release);
    // Position 4100 overwrites slot 4, which position 4 used before it.
    KeptChange& change = m_Changes[position % kKeptChanges];
    change.key.store(key, std::memory_order_relaxed);
    change.classID.store(classID, std::memory_order_relaxed);
    m_ChangePosition.store(position + 1, std::memory_order_release);
}

void InstanceIDMap::Insert(std::int32_t key, Object* value, std::int32_t classID)
{
    const ChangeNote note(&NoteChange);
    FreeRetiredOnMainThread();
    ShrinkIfWanted();
    // Deleted markers count towards the threshold, but the new size comes from the live entries.
    // With 32 buckets and 16 in use, 17 exceeds 16: if all are live the table grows to 64, and if
    // 8 are markers it is rebuilt at 32 without them.
    if (m_Elements + 1 > m_GrowThreshold && SizeFor(m_Elements) > GetBucketCount())
        Rebuild(SizeFor(GetLiveCount() + 1));

    // Loaded after the shrink and growth above, since either may have replaced the table.
    Table& table = *m_Table.load(std::memory_order_relaxed);
    const std::size_t mask = table.size - 1;
    std::size_t position = Hash(static_cast<std::uint32_t>(key)) & mask;
    std::size_t firstDeleted = SIZE_MAX;
    for (std::size_t probe = 1;; ++probe)
    {
        const std::int32_t stored = table.buckets[position].key.load(std::memory_order_relaxed);
        if (stored == key)
            return; // the first object stays
        // The first marker is remembered rather than taken at once: the key may still be further
        // along, and would then be stored twice.
        if (stored == kDeletedKey && firstDeleted == SIZE_MAX)
            firstDeleted = position;
        if (stored == kEmptyKey)
            break;
        position = (position + probe) & mask;
    }
    Bucket& bucket = table.buckets[firstDeleted != SIZE_MAX ? firstDeleted : position];
    // The value first: a lookup that sees the key sees its object.
    bucket.classID.store(classID, std::memory_order_relaxed);
    bucket.value.store(value, std::memory_order_relaxed);
    bucket.key.store(key, std::memory_order_release);
    KeepChange(key, classID);
    NoteClassChange(classID);
    // A reused marker is already counted in m_Elements, so only the deleted count drops.
    if (firstDeleted != SIZE_MAX)
        --m_Deleted;
    else
        ++m_Elements;
}

void InstanceIDMap::Erase(std::int32_t key)
{
    const ChangeNote note(&NoteChange);
    FreeRetiredOnMainThread();
    Table& table = *m_Table.load(std::memory_order_relaxed);
    Bucket& bucket = table.buckets[FindBucket(table, key)];
    if (bucket.key.load(std::memory_order_relaxed) != key)
        return;
    // A marker, not the empty key, because an empty bucket would cut off entries whose probe
    // sequence runs through this one. The class ID stays in the bucket, where the two notes below
    // read it, and m_Elements stays as it is because it counts markers.
    bucket.key.store(kDeletedKey, std::memory_order_release);
    bucket.value.store(nullptr, std::memory_order_relaxed);
    KeepChange(key, bucket.classID.load(std::memory_order_relaxed));
    NoteClassChange(bucket.classID.load(std::memory_order_relaxed));
    ++m_Deleted;
    m_ConsiderShrinking = true;
}

} // namespace Orvex
