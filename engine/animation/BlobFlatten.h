#pragma once

// Flat copies of blob record trees. FlattenBlob lays a record and everything
// reachable from it out in one zero-filled buffer, each record at its own
// layout and each pointed-to record or array in a new area after it; every
// OffsetPtr becomes the distance to its area. The bytes can be copied to any
// 16-byte boundary and used as they are.
//
// OpenBlob is the way back from bytes that came from outside (a file): it
// checks every offset and count against the blob's size before any record is
// used, and refuses the blob otherwise.

#include "engine/animation/BlobTraits.h"

#include <cstring>
#include <vector>

namespace Orvex
{
class BlobFlattenVisitor
{
public:
    // out null: measure only.
    explicit BlobFlattenVisitor(std::vector<std::uint8_t>* out) : m_Out(out) {}

    template <class T>
    void Root(T& root)
    {
        const std::size_t position = NewArea(sizeof(T), alignof(T) < 16 ? 16 : alignof(T));
        Enter(root, position);
    }
    std::size_t GetSize() const { return m_Size; }

    template <class T>
    void Field(T& value, const char* = nullptr)
    {
        if constexpr (kIsBlobScalar<T>)
            WriteBytes(Position(&value), &value, sizeof(T));
        else if constexpr (IsOffsetPtr<T>::value)
            Pointer(value, nullptr);
        else if constexpr (IsStaticVector<T>::value)
            for (std::size_t i = 0; i < value.size(); ++i)
                Field(value[i]);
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
            return;
        const std::size_t field = Position(&pointer);
        const std::size_t area = NewArea(sizeof(T), alignof(T));
        Enter(*target, area);
        WriteOffset(field, area);
    }

    template <class T>
    void Array(std::uint32_t& count, OffsetPtr<T>& pointer, const char*)
    {
        Field(count);
        T* elements = pointer.Get();
        if (!elements || count == 0)
            return;
        const std::size_t field = Position(&pointer);
        const std::size_t area = NewArea(sizeof(T) * count, alignof(T));
        if constexpr (kIsBlobRawElement<T>)
            WriteBytes(area, elements, sizeof(T) * count);
        else
            for (std::uint32_t i = 0; i < count; ++i)
                Enter(elements[i], area + i * sizeof(T));
        WriteOffset(field, area);
    }

    template <class T>
    void SharedArray(std::uint32_t& count, OffsetPtr<T>& pointer, const char* name)
    {
        Array(count, pointer, name);
    }

    void Align() {}

private:
    template <class T>
    void Enter(T& record, std::size_t position)
    {
        const std::uint8_t* savedSource = m_SourceBase;
        const std::size_t savedTarget = m_TargetBase;
        m_SourceBase = reinterpret_cast<const std::uint8_t*>(&record);
        m_TargetBase = position;
        Field(record);
        m_SourceBase = savedSource;
        m_TargetBase = savedTarget;
    }

    std::size_t Position(const void* field) const
    {
        return m_TargetBase + static_cast<std::size_t>(static_cast<const std::uint8_t*>(field) - m_SourceBase);
    }

    std::size_t NewArea(std::size_t size, std::size_t align)
    {
        m_Size = (m_Size + align - 1) / align * align;
        const std::size_t position = m_Size;
        m_Size += size;
        if (m_Out)
            m_Out->resize(m_Size, 0);
        return position;
    }

    void WriteBytes(std::size_t position, const void* source, std::size_t size)
    {
        if (m_Out)
            std::memcpy(m_Out->data() + position, source, size);
    }

    void WriteOffset(std::size_t field, std::size_t area)
    {
        const std::int32_t offset = static_cast<std::int32_t>(area - field);
        WriteBytes(field, &offset, sizeof(offset));
    }

    std::vector<std::uint8_t>* m_Out;
    std::size_t m_Size = 0;
    const std::uint8_t* m_SourceBase = nullptr;
    std::size_t m_TargetBase = 0;
};

// The flat bytes of root and everything it reaches (a measuring pass, then the writing pass).
template <class T>
std::vector<std::uint8_t> FlattenBlob(T& root)
{
    BlobFlattenVisitor measure(nullptr);
    measure.Root(root);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(measure.GetSize());
    BlobFlattenVisitor write(&bytes);
    write.Root(root);
    return bytes;
}

// Checks a record tree that lies in [begin, begin + size): every non-null
// offset must point forward (so no walk can loop), land inside the range,
// fit its record or its count of elements and respect their alignment;
// bools must be 0 or 1.
class BlobValidateVisitor
{
public:
    BlobValidateVisitor(const void* begin, std::size_t size)
        : m_Begin(static_cast<const std::uint8_t*>(begin)), m_Size(size)
    {
    }

    bool IsValid() const { return m_Valid; }

    template <class T>
    bool Root(const T& root)
    {
        if (!Fits(&root, sizeof(T), alignof(T)))
            return m_Valid = false;
        Field(const_cast<T&>(root));
        return m_Valid;
    }

    template <class T>
    void Field(T& value, const char* = nullptr)
    {
        if (!m_Valid)
            return;
        if constexpr (std::is_same_v<T, bool>)
        {
            std::uint8_t byte;
            std::memcpy(&byte, &value, 1);
            m_Valid = byte <= 1;
        }
        else if constexpr (kIsBlobScalar<T>)
            return;
        else if constexpr (IsOffsetPtr<T>::value)
            Pointer(value, nullptr);
        else if constexpr (IsStaticVector<T>::value)
            for (std::size_t i = 0; i < value.size(); ++i)
                Field(value[i]);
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
        if (!m_Valid || pointer.IsNull())
            return;
        if (!Target(pointer, sizeof(T), alignof(T)))
            return;
        Field(*pointer.Get());
    }

    template <class T>
    void Array(std::uint32_t& count, OffsetPtr<T>& pointer, const char*)
    {
        if (!m_Valid || count == 0)
            return;
        if (pointer.IsNull())
        {
            m_Valid = false;
            return;
        }
        if (!Target(pointer, sizeof(T) * std::uint64_t(count), alignof(T)))
            return;
        if constexpr (!kIsBlobScalar<T> || std::is_same_v<T, bool>)
        {
            T* elements = pointer.Get();
            for (std::uint32_t i = 0; i < count && m_Valid; ++i)
                Field(elements[i]);
        }
    }

    template <class T>
    void SharedArray(std::uint32_t& count, OffsetPtr<T>& pointer, const char* name)
    {
        Array(count, pointer, name);
    }

    void Align() {}

private:
    bool Fits(const void* p, std::uint64_t bytes, std::size_t align) const
    {
        const std::uint8_t* at = static_cast<const std::uint8_t*>(p);
        if (at < m_Begin || at > m_Begin + m_Size)
            return false;
        const std::uint64_t offset = static_cast<std::uint64_t>(at - m_Begin);
        return bytes <= m_Size - offset && reinterpret_cast<std::uintptr_t>(at) % align == 0;
    }

    // The offset is checked as a number before any address is formed from it.
    template <class T>
    bool Target(const OffsetPtr<T>& pointer, std::uint64_t bytes, std::size_t align)
    {
        const std::uint8_t* field = reinterpret_cast<const std::uint8_t*>(&pointer);
        const std::int64_t offset = pointer.GetOffset();
        const std::int64_t fieldAt = field - m_Begin;
        if (offset <= 0 || fieldAt + offset > static_cast<std::int64_t>(m_Size) || !Fits(field + offset, bytes, align))
            m_Valid = false;
        return m_Valid;
    }

    const std::uint8_t* m_Begin;
    std::size_t m_Size;
    bool m_Valid = true;
};

// The root record of a flat blob at data (16-byte aligned), or null when
// any offset or count reaches outside size bytes.
template <class T>
T* OpenBlob(void* data, std::size_t size)
{
    if (!data || size < sizeof(T) || reinterpret_cast<std::uintptr_t>(data) % 16 != 0)
        return nullptr;
    T* root = static_cast<T*>(data);
    BlobValidateVisitor validate(data, size);
    return validate.Root(*root) ? root : nullptr;
}

} // namespace Orvex
