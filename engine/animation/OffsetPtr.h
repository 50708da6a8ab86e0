#pragma once

// Relative references of the animation blobs. A record refers to another by
// the signed byte distance from the referring field (0 = null), so a whole
// tree of records in one allocation can be copied byte for byte, or read from
// a file, and stays valid at any address.
//
// An array member is two fields of the owning record: an unsigned 32-bit
// count and an OffsetPtr to count contiguous elements.

#include <cstddef>
#include <cstdint>

namespace Orvex
{
template <class T>
class OffsetPtr
{
public:
    using element_type = T;

    OffsetPtr() = default;
    // A copied field would point somewhere else; records are copied as whole blobs.
    OffsetPtr(const OffsetPtr&) = delete;
    OffsetPtr& operator=(const OffsetPtr&) = delete;

    // Resolves without touching the address slot, so shared constants stay
    // read-only on the evaluating threads.
    T* Get() const
    {
        if (m_Offset == 0)
            return nullptr;
        return reinterpret_cast<T*>(const_cast<char*>(reinterpret_cast<const char*>(this)) + m_Offset);
    }
    void Set(T* target)
    {
        m_Offset =
            target ? static_cast<std::int32_t>(reinterpret_cast<char*>(target) - reinterpret_cast<char*>(this)) : 0;
        m_Address = target;
    }
    OffsetPtr& operator=(T* target)
    {
        Set(target);
        return *this;
    }

    bool IsNull() const { return m_Offset == 0; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    T& operator[](std::size_t i) const { return Get()[i]; }

    std::int32_t GetOffset() const { return m_Offset; }
    void SetOffset(std::int32_t offset) { m_Offset = offset; }

    static const char* GetTypeString() { return "OffsetPtr"; }

private:
    std::int32_t m_Offset = 0; // bytes from this field to the target; 0 = null
    T* m_Address = nullptr;    // the target as of the last assignment; not used to find it
};

// N elements stored inline, no count in memory.
template <class T, std::size_t N>
struct staticvector
{
    T m_Data[N];

    static constexpr std::size_t kCapacity = N;
    static const char* GetTypeString() { return "staticvector"; }
    T& operator[](std::size_t i) { return m_Data[i]; }
    const T& operator[](std::size_t i) const { return m_Data[i]; }
    std::size_t size() const { return N; }
};

// Two 32-bit floats ("Vector2f" in streams; named apart from the engine's 2D vector).
struct float2
{
    float x = 0.0f;
    float y = 0.0f;
    static const char* GetTypeString() { return "Vector2f"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Field(x, "x");
        v.Field(y, "y");
    }
};

} // namespace Orvex
