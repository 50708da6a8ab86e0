#pragma once

#include "engine/transfer/ReadCursor.h"
#include "engine/transfer/SerializeFlags.h"
#include "engine/transfer/SerializeTraits.h"

#include <cstdint>

namespace Orvex
{
class TypeTree;

// Reads fields in transfer order from a ReadCursor. Reads past the object's
// end are reported once and yield zeros, so a transfer function always runs
// to its end.
class BinaryReadTransfer
{
public:
    static constexpr bool kIsReading = true;
    static constexpr bool kIsWriting = false;
    static constexpr bool kIsTypeTree = false;
    static constexpr bool kIsRemapping = false;

    explicit BinaryReadTransfer(std::uint32_t flags = kTransferNone) : m_Flags(flags) {}

    ReadCursor& GetCursor() { return m_Cursor; }
    std::uint32_t GetFlags() const { return m_Flags; }
    bool IsSerializedFile() const { return (m_Flags & kTransferSerializedFile) != 0; }
    void* GetUserData() const { return m_UserData; }
    void SetUserData(void* userData) { m_UserData = userData; }
    // The type tree the data was written with, when the reader has one: classes
    // whose layout may have changed since (script fields) then read by name.
    const TypeTree* GetStoredTypeTree() const { return m_StoredTypeTree; }
    void SetStoredTypeTree(const TypeTree* tree) { m_StoredTypeTree = tree; }

    template <class T>
    void Transfer(T& data, const char*, int = kMetaNone)
    {
        SerializeTraits<T>::Transfer(data, *this);
    }

    template <class T>
    void TransferBasicData(T& data)
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            std::uint8_t byte = 0;
            m_Cursor.Read(byte);
            data = byte != 0;
        }
        else
        {
            m_Cursor.Read(data);
        }
    }

    template <class Container>
    void TransferSTLStyleArray(Container& data, int = kMetaNone)
    {
        const std::int32_t count = ReadElementCount();
        data.resize(static_cast<std::size_t>(count));
        using Element = ElementOf<Container>;
        if constexpr (kIsRawArrayElement<Element>)
        {
            if (count > 0)
                m_Cursor.ReadDirect(data.data(), sizeof(Element) * static_cast<std::size_t>(count));
        }
        else
        {
            for (auto& element : data)
                Transfer(element, "data");
        }
    }

    // Reads the byte count of a typeless block.
    void TransferTypelessData(std::uint32_t& size, const char* = nullptr, int = kMetaNone) { m_Cursor.Read(size); }
    // Reads size bytes into destination (skips them for null), then aligns.
    void TransferTypelessDataBytes(std::uint32_t size, void* destination, int = kMetaNone);

    void SetVersion(int) {}
    void AddMetaFlag(int) {}
    void Align() { m_Cursor.Align(); }

private:
    // An element count that cannot fit in the rest of the object is corrupt
    // data; it is reported and read as 0 instead of sizing a huge array.
    std::int32_t ReadElementCount();

    std::uint32_t m_Flags;
    void* m_UserData = nullptr;
    const TypeTree* m_StoredTypeTree = nullptr;
    ReadCursor m_Cursor;
};

} // namespace Orvex
