#pragma once

#include "engine/transfer/SerializeFlags.h"
#include "engine/transfer/SerializeTraits.h"
#include "engine/transfer/WriteCursor.h"

#include <cstdint>

namespace Orvex
{
// Writes fields in transfer order, native byte order, no names or tags.
class BinaryWriteTransfer
{
public:
    static constexpr bool kIsReading = false;
    static constexpr bool kIsWriting = true;
    static constexpr bool kIsTypeTree = false;
    static constexpr bool kIsRemapping = false;
    static constexpr int kNoTargetPlatform = -2;

    explicit BinaryWriteTransfer(std::uint32_t flags = kTransferNone) : m_Flags(flags) {}

    WriteCursor& GetCursor() { return m_Cursor; }
    std::uint32_t GetFlags() const { return m_Flags; }
    bool IsSerializedFile() const { return (m_Flags & kTransferSerializedFile) != 0; }
    int GetTargetPlatform() const { return m_TargetPlatform; }

    template <class T>
    void Transfer(T& data, const char*, int = kMetaNone)
    {
        SerializeTraits<T>::Transfer(data, *this);
    }

    template <class T>
    void TransferBasicData(T& data)
    {
        m_Cursor.Write(data);
    }

    template <class Container>
    void TransferSTLStyleArray(Container& data, int = kMetaNone)
    {
        const std::int32_t count = static_cast<std::int32_t>(data.size());
        m_Cursor.Write(count);
        using Element = ElementOf<Container>;
        if constexpr (kIsRawArrayElement<Element>)
        {
            if (count > 0)
                m_Cursor.WriteDirect(data.data(), sizeof(Element) * static_cast<std::size_t>(count));
        }
        else
        {
            for (auto& element : data)
                Transfer(element, "data");
        }
    }

    void TransferTypelessData(std::uint32_t size, const char* = nullptr, int = kMetaNone) { m_Cursor.Write(size); }
    void TransferTypelessDataBytes(std::uint32_t size, const void* source, int = kMetaNone)
    {
        if (size == 0)
            return;
        m_Cursor.WriteDirect(source, size);
        Align();
    }

    void SetVersion(int) {}
    void AddMetaFlag(int) {}
    void Align() { m_Cursor.Align(); }

private:
    std::uint32_t m_Flags;
    WriteCursor m_Cursor;
    int m_TargetPlatform = kNoTargetPlatform;
};

} // namespace Orvex
