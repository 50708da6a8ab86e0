#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace Orvex
{
class Object;

// Open-addressing hash map from instance ID to object. -1 marks an empty
// bucket and -2 a deleted one; neither is ever an instance ID.
//
// Writers hold the global object mutex; the main thread looks up without it
// while another thread (the loading thread, a script constructor run there)
// may insert. So a lookup reads one published table throughout, and a table
// replaced by a rebuild off the main thread stays readable until the main
// thread next writes to the map, when it cannot be inside a lookup.
class InstanceIDMap
{
public:
    static constexpr std::int32_t kEmptyKey = -1;
    static constexpr std::int32_t kDeletedKey = -2;
    static constexpr std::size_t kMinBuckets = 32;

    explicit InstanceIDMap(std::size_t bucketCount = kMinBuckets);
    ~InstanceIDMap();
    InstanceIDMap(const InstanceIDMap&) = delete;
    InstanceIDMap& operator=(const InstanceIDMap&) = delete;

    Object* Find(std::int32_t key) const;
    // The object and the class it was registered with; null when absent.
    Object* Find(std::int32_t key, std::int32_t* classID) const;
    bool Contains(std::int32_t key) const;
    // Keeps the first object when the key is present already. The class ID is
    // kept beside the object, so a walk by class reads no object.
    void Insert(std::int32_t key, Object* value, std::int32_t classID);
    void Erase(std::int32_t key);

    std::size_t GetBucketCount() const { return m_Table.load(std::memory_order_acquire)->size; }
    std::size_t GetLiveCount() const { return m_Elements - m_Deleted; }
    // Tables replaced off the main thread and not yet freed.
    std::size_t GetRetiredCount() const { return m_Retired.size(); }
    // Moves on with every change of any map's contents, so an answer drawn
    // from the maps stays right while it is unchanged.
    static std::uint64_t GetChangeCount() { return s_Changes.load(std::memory_order_acquire); }
    // Moves on with every object of this very class (not of a derived one) that
    // comes or goes, and with every map made or destroyed.
    static std::uint64_t GetClassChangeCount(int classID);
    // The two counters GetClassChangeCount adds (null beyond the class limit), for readers that cannot call it.
    static void GetClassChangeCounters(int classID, const std::atomic<std::uint64_t>*& tables,
                                       const std::atomic<std::uint64_t>*& classChanges);

    // The changes of this map's contents are kept in order, the latest
    // kKeptChanges of them, so that an answer drawn from the map at one
    // position is brought up to date from the keys changed since rather than
    // by a walk of the whole map.
    static constexpr std::size_t kKeptChanges = 4096;
    // Tells maps apart, one made where another was freed included.
    std::uint64_t GetSerial() const { return m_Serial; }
    std::uint64_t GetChangePosition() const { return m_ChangePosition.load(std::memory_order_acquire); }
    // Calls visit(key, classID) for every insertion and erasure from the
    // position on (a key may come more than once); false, having visited some
    // or none, when the oldest of them is no longer kept.
    template <class Visitor>
    bool ForEachChangeSince(std::uint64_t position, Visitor&& visit) const
    {
        const std::uint64_t end = GetChangePosition();
        if (end - position > kKeptChanges)
            return false;
        for (std::uint64_t at = position; at < end; ++at)
        {
            const KeptChange& change = m_Changes[at % kKeptChanges];
            visit(change.key.load(std::memory_order_relaxed), change.classID.load(std::memory_order_relaxed));
        }
        // A writer on another thread may have reused a slot while they were
        // read: one whose write was seen has moved the position on by then.
        std::atomic_thread_fence(std::memory_order_acquire);
        return GetChangePosition() - position < kKeptChanges;
    }

    template <class Visitor>
    void ForEach(Visitor&& visit) const
    {
        const Table* table = m_Table.load(std::memory_order_acquire);
        for (std::size_t i = 0; i < table->size; ++i)
        {
            const std::int32_t key = table->buckets[i].key.load(std::memory_order_acquire);
            if (key != kEmptyKey && key != kDeletedKey)
                visit(key, table->buckets[i].classID.load(std::memory_order_relaxed),
                      table->buckets[i].value.load(std::memory_order_relaxed));
        }
    }

private:
    struct Bucket
    {
        std::atomic<std::int32_t> key;
        std::atomic<std::int32_t> classID;
        std::atomic<Object*> value;
    };
    struct KeptChange
    {
        std::atomic<std::int32_t> key{kEmptyKey};
        std::atomic<std::int32_t> classID{0};
    };
    struct Table
    {
        std::size_t size;
        Bucket* buckets;
    };

    static std::uint32_t Hash(std::uint32_t key);
    static std::size_t SizeFor(std::size_t count);
    static Table* NewTable(std::size_t bucketCount);
    static void DeleteTable(Table* table);
    static std::size_t FindBucket(const Table& table, std::int32_t key);
    void Rebuild(std::size_t bucketCount);
    void ShrinkIfWanted();
    void FreeRetiredOnMainThread();
    static void NoteChange() { s_Changes.fetch_add(1, std::memory_order_acq_rel); }
    static void NoteClassChange(std::int32_t classID);
    void KeepChange(std::int32_t key, std::int32_t classID);

    static std::atomic<std::uint64_t> s_Changes;
    static std::atomic<std::uint64_t> s_Tables;

    std::atomic<Table*> m_Table{nullptr};
    std::vector<Table*> m_Retired;
    std::size_t m_Elements = 0; // live and deleted buckets
    std::size_t m_Deleted = 0;
    std::size_t m_ShrinkThreshold = 0;
    std::size_t m_GrowThreshold = 0;
    bool m_ConsiderShrinking = false;
    std::uint64_t m_Serial = 0;
    KeptChange m_Changes[kKeptChanges];
    std::atomic<std::uint64_t> m_ChangePosition{0};
};

} // namespace Orvex
