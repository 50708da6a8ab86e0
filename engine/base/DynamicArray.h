/*
 * Keeps elements in one contiguous block and builds a free list of integer IDs on top of it.
 * Growth goes through reserve, the only place that obtains memory; clear destroys the elements and
 * gives owned memory back, and the destructor, both assignments and assign_external rely on it. A
 * flag bit in the capacity decides whether memory is freed, so pointer, size and capacity have to
 * change together. Indexing is unchecked.
 */
#pragma once

// The engine's growable array: its memory comes from one label, and it can
// also wrap a buffer it does not own (the top bit of the capacity says so).

#include "engine/base/MemoryManager.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace Orvex
{
template <class T>
class DynamicArray
{
public:
    explicit DynamicArray(MemoryLabel label = kMemDynamicArray)
        : m_Data(nullptr), m_Label(label), m_Size(0), m_Capacity(0)
    {
    }
    // Delegating first gives the assignment valid, empty members to clear. The copy owns its
    // memory even when the source wraps an external buffer.
    DynamicArray(const DynamicArray& other) : DynamicArray(other.m_Label) { *this = other; }
    DynamicArray(DynamicArray&& other) noexcept
        : m_Data(other.m_Data), m_Label(other.m_Label), m_Size(other.m_Size), m_Capacity(other.m_Capacity)
    {
        // Emptying the source keeps its destructor from destroying the elements or freeing the
        // block a second time.
        other.m_Data = nullptr;
        other.m_Size = 0;
        other.m_Capacity = 0;
    }
    ~DynamicArray() { clear(); }

    DynamicArray& operator=(const DynamicArray& other)
    {
        // Without this test clear would destroy the very elements about to be copied.
        if (this != &other)
        {
            clear();
            reserve(other.m_Size);
            for (uint32_t i = 0; i < other.m_Size; ++i)
                new (m_Data + i) T(other.m_Data[i]);
            m_Size = other.m_Size;
        }
        return *this;
    }
    DynamicArray& operator=(DynamicArray&& other) noexcept
    {
        if (this != &other)
        {
            clear();
            std::swap(m_Data, other.m_Data);
            std::swap(m_Label, other.m_Label);
            std::swap(m_Size, other.m_Size);
            std::swap(m_Capacity, other.m_Capacity);
        }
        return *this;
    }

    // Uses `data` (capacity `capacity`, `size` live elements) without owning it.
    void assign_external(T* data, uint32_t size, uint32_t capacity)
    {
        clear();
        m_Data = data;
        m_Size = size;
        // The bit keeps clear and reserve from freeing the buffer, but clear still destroys the
        // elements in it.
        m_Capacity = capacity | kExternalBit;
    }

    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    uint32_t size() const { return m_Size; }
    uint32_t capacity() const { return m_Capacity & ~kExternalBit; }
    bool empty() const { return m_Size == 0; }
    bool owns_data() const { return (m_Capacity & kExternalBit) == 0; }
    MemoryLabel label() const { return m_Label; }

    T& operator[](uint32_t index) { return m_Data[index]; }
    const T& operator[](uint32_t index) const { return m_Data[index]; }
    T* begin() { return m_Data; }
    T* end() { return m_Data + m_Size; }
    const T* begin() const { return m_Data; }
    const T* end() const { return m_Data + m_Size; }
    T& back() { return m_Data[m_Size - 1]; }

    // Appends a default-made element and returns it; grows to double the
    // capacity (1 when empty) when full.
    T& push_back()
    {
        Grow();
        new (m_Data + m_Size) T();
        return m_Data[m_Size++];
    }
    T& push_back(const T& value)
    {
        T copy(value); // value may live in this array
        Grow();
        new (m_Data + m_Size) T(std::move(copy));
        return m_Data[m_Size++];
    }
    // The array must not be empty: the unsigned size would wrap around.
    void pop_back() { m_Data[--m_Size].~T(); }

    // Never shrinks. n must stay below 0x80000000, the bit that marks external memory.
    void reserve(uint32_t n)
    {
        if (capacity() >= n)
            return;
        // Trivially copyable elements can move as raw bytes, so reallocation will do. An external
        // buffer is not ours to reallocate and takes the other branch.
        if (owns_data() && std::is_trivially_copyable<T>::value)
        {
            m_Data = static_cast<T*>(ReallocateWithLabel(m_Data, sizeof(T) * n, Alignment(), m_Label, 0, "", 0));
        }
        else
        {
            T* data = static_cast<T*>(AllocateWithLabel(sizeof(T) * n, m_Label, Alignment(), "", 0));
            for (uint32_t i = 0; i < m_Size; ++i)
            {
                new (data + i) T(std::move(m_Data[i]));
                m_Data[i].~T();
            }
            if (owns_data())
                FreeWithLabel(m_Data, m_Label);
            m_Data = data;
        }
        // Storing n without the flag makes a wrapped array an owning one from here on.
        m_Capacity = n;
    }
    void resize(uint32_t n)
    {
        reserve(n);
        for (uint32_t i = m_Size; i < n; ++i)
            new (m_Data + i) T();
        // Shrinking destroys the tail but keeps the capacity.
        for (uint32_t i = n; i < m_Size; ++i)
            m_Data[i].~T();
        m_Size = n;
    }
    // Frees owned memory; size and capacity become 0.
    void clear()
    {
        for (uint32_t i = 0; i < m_Size; ++i)
            m_Data[i].~T();
        if (owns_data())
            FreeWithLabel(m_Data, m_Label);
        m_Data = nullptr;
        m_Size = 0;
        m_Capacity = 0;
    }

private:
    static const uint32_t kExternalBit = 0x80000000u;
    static size_t Alignment() { return alignof(T) < 4 ? 4 : alignof(T); }
    void Grow()
    {
        if (m_Size == capacity())
            reserve(capacity() == 0 ? 1 : capacity() * 2);
    }

    T* m_Data;
    MemoryLabel m_Label;
    uint32_t m_Size;
    uint32_t m_Capacity;
};

// Small integer IDs handed out from 1 up; freed IDs come back last-freed first.
class IndexFreeList
{
public:
    // Slot 0 is filler, so that IDs from 1 up index m_Next directly.
    IndexFreeList() : m_Next(kMemDynamicArray), m_Head(1) { m_Next.push_back(2); }

    int Allocate()
    {
        // A head at the end of the array means no freed ID is left. At first head 1 equals size 1,
        // so slot 1 gets 2, ID 1 is returned and the head becomes 2.
        if (static_cast<uint32_t>(m_Head) == m_Next.size())
            m_Next.push_back(m_Head + 1);
        int id = m_Head;
        m_Head = m_Next[static_cast<uint32_t>(id)];
        return id;
    }
    void Free(int id)
    {
        // The ID must be in use: freed twice in a row it would link to itself and be handed out
        // repeatedly. With 1 and 2 taken, Free(1) stores 3 in slot 1 and the next Allocate returns
        // 1.
        m_Next[static_cast<uint32_t>(id)] = m_Head;
        m_Head = id;
    }

private:
    DynamicArray<int> m_Next;
    int m_Head;
};

} // namespace Orvex
