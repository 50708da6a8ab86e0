#pragma once

// The engine's binary read, binary write and type-tree transfers applied to
// blob records. Each visitor wraps one engine transfer and, for reading and
// writing, the allocator that receives the records (the owning asset's).
//
// Reading allocates every missing record and array from the allocator.
// Stored counts are checked against the bytes left in the object; a count
// that cannot fit, or a staticvector count above its capacity, marks the
// data invalid (IsInvalid) and nothing is written past any array. After an
// allocation failure the stream's elements are read into scratch and
// dropped, leaving the member null.

#include "engine/animation/BlobAllocator.h"
#include "engine/animation/BlobTraits.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/TypeTreeTransfer.h"

#include <algorithm>
#include <type_traits>

namespace Orvex
{
// A stored blob size is only a hint for laying the blob out in one block;
// a size the rest of the stream could never fill is not taken at its word.
inline std::uint32_t BoundStoredBlobSize(std::uint32_t stored, std::size_t remainingBytes)
{
    const std::uint64_t bound = std::uint64_t(remainingBytes) * 64 + 4096;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(stored, bound));
}

class BlobReadVisitor
{
public:
    BlobReadVisitor(BinaryReadTransfer& transfer, kinemora::memory::Allocator& allocator)
        : m_Transfer(transfer), m_Allocator(allocator)
    {
    }

    bool IsInvalid() const { return m_Invalid; }
    bool HadAllocationFailure() const { return m_AllocationFailed; }

    template <class T>
    void Field(T& value, const char* = nullptr)
    {
        if constexpr (kIsBlobScalar<T>)
            m_Transfer.TransferBasicData(value);
        else if constexpr (IsOffsetPtr<T>::value)
            Pointer(value, nullptr);
        else if constexpr (IsStaticVector<T>::value)
            StaticVector(value);
        else
            value.Transfer(*this);
    }

    template <class T, std::size_t N>
    void Field(T (&values)[N], const char* = nullptr)
    {
        for (T& value : values)
            Field(value);
    }

    template <class T>
    void Pointer(OffsetPtr<T>& pointer, const char*)
    {
        T* target = pointer.Get();
        if (!target)
        {
            target = m_Allocator.Construct<T>();
            if (target)
                pointer = target;
        }
        if (target)
        {
            Field(*target);
            return;
        }
        m_AllocationFailed = true;
        T scratch;
        Field(scratch);
    }

    template <class T>
    void Array(std::uint32_t& count, OffsetPtr<T>& pointer, const char*)
    {
        count = ReadArray(pointer);
    }

    // A second array whose stored count should equal the shared one; only
    // the smaller count is kept, so neither array is indexed past its end.
    template <class T>
    void SharedArray(std::uint32_t& count, OffsetPtr<T>& pointer, const char*)
    {
        const std::uint32_t stored = ReadArray(pointer);
        if (stored != count)
        {
            m_Invalid = true;
            count = std::min(count, stored);
        }
    }

    void Align() { m_Transfer.Align(); }

private:
    template <class T>
    std::uint32_t ReadArray(OffsetPtr<T>& pointer)
    {
        std::int32_t stored = 0;
        m_Transfer.TransferBasicData(stored);
        pointer = nullptr;
        if (stored <= 0)
        {
            m_Invalid |= stored < 0;
            return 0;
        }
        const std::uint32_t count = static_cast<std::uint32_t>(stored);
        if (count > m_Transfer.GetCursor().GetRemaining() / kBlobMinStreamBytes<T>)
        {
            m_Invalid = true;
            return 0;
        }
        T* elements = m_Allocator.ConstructArray<T>(count);
        if (!elements)
        {
            m_AllocationFailed = true;
            SkipElements<T>(count);
            return 0;
        }
        pointer = elements;
        if constexpr (std::is_same_v<T, bool>)
        {
            // Stored bytes other than 0 and 1 are not bools: read as bytes, kept as true.
            for (std::uint32_t i = 0; i < count; ++i)
                m_Transfer.TransferBasicData(elements[i]);
        }
        else if constexpr (kIsBlobRawElement<T>)
            m_Transfer.GetCursor().ReadDirect(elements, sizeof(T) * count);
        else
            for (std::uint32_t i = 0; i < count; ++i)
                Field(elements[i]);
        return count;
    }

    template <class T>
    void SkipElements(std::uint32_t count)
    {
        if constexpr (kIsBlobRawElement<T>)
            m_Transfer.GetCursor().Skip(sizeof(T) * count);
        else
            for (std::uint32_t i = 0; i < count; ++i)
            {
                T scratch;
                Field(scratch);
            }
    }

    template <class T, std::size_t N>
    void StaticVector(staticvector<T, N>& values)
    {
        std::int32_t stored = 0;
        m_Transfer.TransferBasicData(stored);
        if (stored < 0 || static_cast<std::size_t>(stored) > N)
            m_Invalid = true;
        const std::size_t count = stored < 0 ? 0 : static_cast<std::size_t>(stored);
        for (std::size_t i = 0; i < std::min(count, N); ++i)
            Field(values[i]);
        // The surplus is skipped, never stored.
        if (count > N)
            m_Transfer.GetCursor().Skip(
                std::min<std::size_t>((count - N) * sizeof(T), m_Transfer.GetCursor().GetRemaining()));
    }

    BinaryReadTransfer& m_Transfer;
    kinemora::memory::Allocator& m_Allocator;
    bool m_Invalid = false;
    bool m_AllocationFailed = false;
};

class BlobWriteVisitor
{
public:
    BlobWriteVisitor(BinaryWriteTransfer& transfer, kinemora::memory::Allocator& allocator)
        : m_Transfer(transfer), m_Allocator(allocator)
    {
    }

    template <class T>
    void Field(T& value, const char* = nullptr)
    {
        if constexpr (kIsBlobScalar<T>)
            m_Transfer.TransferBasicData(value);
        else if constexpr (IsOffsetPtr<T>::value)
            Pointer(value, nullptr);
        else if constexpr (IsStaticVector<T>::value)
        {
            std::int32_t capacity = static_cast<std::int32_t>(value.size());
            m_Transfer.TransferBasicData(capacity);
            for (std::size_t i = 0; i < value.size(); ++i)
                Field(value[i]);
        }
        else
            value.Transfer(*this);
    }

    template <class T, std::size_t N>
    void Field(T (&values)[N], const char* = nullptr)
    {
        for (T& value : values)
            Field(value);
    }

    // A null member is first created with its defaults, so the stream always carries the record.
    template <class T>
    void Pointer(OffsetPtr<T>& pointer, const char*)
    {
        if (pointer.IsNull())
        {
            if (T* created = m_Allocator.Construct<T>())
                pointer = created;
        }
        if (T* target = pointer.Get())
        {
            Field(*target);
            return;
        }
        T scratch;
        Field(scratch);
    }

    template <class T>
    void Array(std::uint32_t& count, OffsetPtr<T>& pointer, const char*)
    {
        T* elements = pointer.Get();
        std::int32_t stored = elements ? static_cast<std::int32_t>(count) : 0;
        m_Transfer.TransferBasicData(stored);
        if (stored == 0)
            return;
        if constexpr (kIsBlobRawElement<T>)
            m_Transfer.GetCursor().WriteDirect(elements, sizeof(T) * count);
        else
            for (std::uint32_t i = 0; i < count; ++i)
                Field(elements[i]);
    }

    template <class T>
    void SharedArray(std::uint32_t& count, OffsetPtr<T>& pointer, const char* name)
    {
        Array(count, pointer, name);
    }

    void Align() { m_Transfer.Align(); }

private:
    BinaryWriteTransfer& m_Transfer;
    kinemora::memory::Allocator& m_Allocator;
};

// Creates every missing record with its defaults, as writing would.
class BlobCompleteVisitor
{
public:
    explicit BlobCompleteVisitor(kinemora::memory::Allocator& allocator) : m_Allocator(allocator) {}

    template <class T>
    void Field(T& value, const char* = nullptr)
    {
        if constexpr (IsOffsetPtr<T>::value)
            Pointer(value, nullptr);
        else if constexpr (!kIsBlobScalar<T> && !IsStaticVector<T>::value)
            value.Transfer(*this);
    }

    template <class T, std::size_t N>
    void Field(T (&values)[N], const char* = nullptr)
    {
        for (T& value : values)
            Field(value);
    }

    template <class T>
    void Pointer(OffsetPtr<T>& pointer, const char*)
    {
        if (pointer.IsNull())
        {
            if (T* created = m_Allocator.Construct<T>())
                pointer = created;
        }
        if (T* target = pointer.Get())
            Field(*target);
    }

    template <class T>
    void Array(std::uint32_t& count, OffsetPtr<T>& pointer, const char*)
    {
        if constexpr (!kIsBlobRawElement<T>)
            if (T* elements = pointer.Get())
                for (std::uint32_t i = 0; i < count; ++i)
                    Field(elements[i]);
    }

    template <class T>
    void SharedArray(std::uint32_t& count, OffsetPtr<T>& pointer, const char* name)
    {
        Array(count, pointer, name);
    }

    void Align() {}

private:
    kinemora::memory::Allocator& m_Allocator;
};

// Describes the fields of default-constructed records; pointed-to and
// element records are described from scratch records on the stack.
class BlobTypeTreeVisitor
{
public:
    explicit BlobTypeTreeVisitor(TypeTreeTransfer& transfer) : m_Transfer(transfer) {}

    template <class T>
    void Field(T& value, const char* name)
    {
        if constexpr (kIsBlobScalar<T>)
            m_Transfer.Transfer(value, name);
        else if constexpr (IsOffsetPtr<T>::value)
            Pointer(value, name);
        else if constexpr (IsStaticVector<T>::value)
        {
            m_Transfer.BeginField(name, "staticvector", &value, kMetaNone);
            ArrayNode(value[0]);
            m_Transfer.EndField();
        }
        else
        {
            m_Transfer.BeginField(name, T::GetTypeString(), &value, kMetaNone);
            if constexpr (requires { T::kVersion; })
                m_Transfer.SetVersion(T::kVersion);
            value.Transfer(*this);
            m_Transfer.EndField();
        }
    }

    template <class T>
    void Pointer(OffsetPtr<T>& pointer, const char* name)
    {
        m_Transfer.BeginField(name, "OffsetPtr", &pointer, kMetaNone);
        T scratch;
        Field(scratch, "data");
        m_Transfer.EndField();
    }

    template <class T>
    void Array(std::uint32_t&, OffsetPtr<T>& pointer, const char* name)
    {
        m_Transfer.BeginField(name, "vector", &pointer, kMetaNone);
        T scratch;
        ArrayNode(scratch);
        m_Transfer.EndField();
    }

    template <class T>
    void SharedArray(std::uint32_t& count, OffsetPtr<T>& pointer, const char* name)
    {
        Array(count, pointer, name);
    }

    void Align() { m_Transfer.Align(); }

private:
    template <class T>
    void ArrayNode(T& element)
    {
        std::int32_t size = 0;
        m_Transfer.BeginArrayField("Array", "Array", &size, kMetaNone);
        Field(element, "data");
        m_Transfer.EndArrayField();
    }

    TypeTreeTransfer& m_Transfer;
};

} // namespace Orvex
