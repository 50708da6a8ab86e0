#pragma once

#include "engine/transfer/SerializeFlags.h"
#include "engine/transfer/SerializeTraits.h"
#include "engine/transfer/TypeTree.h"

#include <cstdint>

namespace Orvex
{
// Builds a TypeTree by running a transfer function: every field opens a node,
// nested fields open children, byte sizes add up from the leaves.
class TypeTreeTransfer
{
public:
    static constexpr bool kIsReading = false;
    static constexpr bool kIsWriting = false;
    static constexpr bool kIsTypeTree = true;
    static constexpr bool kIsRemapping = false;

    // objectBase and objectSize locate the described object, so that fields
    // inside it get their byte positions.
    TypeTreeTransfer(TypeTree& root, std::uint32_t flags, const void* objectBase, int objectSize);

    std::uint32_t GetFlags() const { return m_Flags; }
    bool IsSerializedFile() const { return (m_Flags & kTransferSerializedFile) != 0; }

    template <class T>
    void Transfer(T& data, const char* name, int metaFlags = kMetaNone)
    {
        BeginField(name, SerializeTraits<T>::GetTypeString(), &data, metaFlags);
        SerializeTraits<T>::Transfer(data, *this);
        EndField();
    }

    template <class T>
    void TransferBasicData(T&)
    {
        m_Current->m_ByteSize = static_cast<std::int32_t>(sizeof(T));
        m_ByteCount += sizeof(T);
    }

    template <class Container>
    void TransferSTLStyleArray(Container&, int metaFlags = kMetaNone)
    {
        std::int32_t count = 0;
        BeginArrayField("Array", "Array", &count, metaFlags);
        ElementOf<Container> element{};
        Transfer(element, "data");
        EndArrayField();
    }

    // Declares an opaque byte block: a "TypelessData" array of "UInt8" and an alignment point.
    void TransferTypelessData(std::uint32_t& size, const char* name, int metaFlags = kMetaNone);
    void TransferTypelessDataBytes(std::uint32_t, void*, int = kMetaNone) {}

    void BeginField(const char* name, const char* type, const void* data, int metaFlags);
    void EndField();
    void BeginArrayField(const char* name, const char* type, const void* data, int metaFlags);
    void EndArrayField();

    void SetVersion(int version) { m_Current->m_Version = version; }
    void AddMetaFlag(int flags) { m_Current->m_MetaFlag |= flags; }
    void Align();

private:
    TypeTree& m_Root;
    TypeTree* m_Current = nullptr;
    std::uint32_t m_Flags;
    const std::uint8_t* m_ObjectBase;
    int m_ObjectSize;
    int m_Index = 0;
    std::size_t m_ByteCount = 0;
};

} // namespace Orvex
