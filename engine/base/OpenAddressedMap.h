#pragma once

// A small hash map for look-ups on hot paths by pointer or integer key: one
// flat array of key-value buckets, linear probing from a multiplicative hash
// of the key, grown to twice its size when half full. No node per key and,
// in a table sized ahead with Reserve, no allocation at all; a look-up is
// most often one bucket read. The empty key marks a free bucket and is never
// stored. Keys are never erased one by one: a table is filled, read and
// cleared as a whole (Clear keeps its memory). A value is value-initialised
// when its key is added; pointers to values stay valid until the table grows.
//
//   OpenAddressedMap<const Class*, char> answers;
//   auto [answer, added] = answers.FindOrAdd(klass);
//   if (added)
//       *answer = Ask(klass);
//
// OpenAddressedSet is the same table without values (a bucket is the key).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orvex
{
template <class Key, class Value, Key kEmptyKey = Key{}>
class OpenAddressedMap
{
    static_assert(std::is_integral_v<Key> || std::is_pointer_v<Key>, "keys are integers or pointers");

public:
    // Room for count keys without growing.
    void Reserve(std::size_t count)
    {
        std::size_t size = kMinimumSize;
        while (size < 2 * (count + 1))
            size *= 2;
        if (size > m_Buckets.size())
            Rehash(size);
    }

    // The key's value, added when absent; the flag is true when it was added.
    // Never called with the empty key.
    std::pair<Value*, bool> FindOrAdd(Key key)
    {
        if (2 * (m_Count + 1) > m_Buckets.size())
            Rehash(std::max(kMinimumSize, 2 * m_Buckets.size()));
        Bucket& bucket = m_Buckets[Probe(key)];
        if (bucket.key == key)
            return {&bucket.value, false};
        bucket.key = key;
        bucket.value = Value{};
        ++m_Count;
        return {&bucket.value, true};
    }

    // Null when the key is absent (always for the empty key).
    Value* Find(Key key)
    {
        if (m_Count == 0 || key == kEmptyKey)
            return nullptr;
        Bucket& bucket = m_Buckets[Probe(key)];
        return bucket.key == key ? &bucket.value : nullptr;
    }
    const Value* Find(Key key) const { return const_cast<OpenAddressedMap*>(this)->Find(key); }

    void Clear()
    {
        for (Bucket& bucket : m_Buckets)
            bucket.key = kEmptyKey;
        m_Count = 0;
    }

    std::size_t Count() const { return m_Count; }
    // Buckets in the table (a power of two, or 0 before the first key).
    std::size_t BucketCount() const { return m_Buckets.size(); }

private:
    static constexpr std::size_t kMinimumSize = 64;

    struct Bucket
    {
        Key key;
        [[no_unique_address]] Value value;
    };

    static std::uint64_t Bits(Key key)
    {
        if constexpr (std::is_pointer_v<Key>)
            return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        else
            return static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<Key>>(key));
    }

    // Where the key's probe starts. Addresses are taken to be of objects at
    // least 16 bytes apart: the low bits they share are dropped and the
    // product's middle bits, which depend on all the others, spread them.
    // Integer keys are most often runs of IDs: the product's low bits, one to
    // one with the key's, give a run of up to the table's size a bucket each.
    std::size_t Home(Key key) const
    {
        const std::size_t mask = m_Buckets.size() - 1;
        if constexpr (std::is_pointer_v<Key>)
            return static_cast<std::size_t>(((Bits(key) >> 4) * 0x9E3779B97F4A7C15ull) >> 20) & mask;
        else
            return static_cast<std::size_t>(Bits(key) * 0x9E3779B97F4A7C15ull) & mask;
    }

    // The key's bucket, or the free one where it would go.
    std::size_t Probe(Key key) const
    {
        const std::size_t mask = m_Buckets.size() - 1;
        std::size_t at = Home(key);
        while (m_Buckets[at].key != kEmptyKey && m_Buckets[at].key != key)
            at = (at + 1) & mask;
        return at;
    }

    void Rehash(std::size_t size)
    {
        std::vector<Bucket> old(size, Bucket{kEmptyKey, Value{}});
        old.swap(m_Buckets);
        for (Bucket& kept : old)
        {
            if (kept.key != kEmptyKey)
                m_Buckets[Probe(kept.key)] = std::move(kept);
        }
    }

    std::vector<Bucket> m_Buckets;
    std::size_t m_Count = 0;
};

// The keys alone: Insert is false when the key was there already.
template <class Key, Key kEmptyKey = Key{}>
class OpenAddressedSet
{
    struct NoValue
    {
    };

public:
    void Reserve(std::size_t count) { m_Map.Reserve(count); }
    bool Insert(Key key) { return m_Map.FindOrAdd(key).second; }
    bool Contains(Key key) const { return m_Map.Find(key) != nullptr; }
    void Clear() { m_Map.Clear(); }
    std::size_t Count() const { return m_Map.Count(); }
    std::size_t BucketCount() const { return m_Map.BucketCount(); }

private:
    OpenAddressedMap<Key, NoValue, kEmptyKey> m_Map;
};

} // namespace Orvex
