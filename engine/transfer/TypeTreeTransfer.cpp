#include "engine/transfer/TypeTreeTransfer.h"

namespace Orvex
{
TypeTreeTransfer::TypeTreeTransfer(TypeTree& root, std::uint32_t flags, const void* objectBase, int objectSize)
    : m_Root(root), m_Flags(flags), m_ObjectBase(static_cast<const std::uint8_t*>(objectBase)), m_ObjectSize(objectSize)
{
}

void TypeTreeTransfer::BeginField(const char* name, const char* type, const void* data, int metaFlags)
{
    TypeTree* node;
    if (m_Current == nullptr)
    {
        node = &m_Root;
        node->m_Father = nullptr;
        node->m_MetaFlag = metaFlags;
    }
    else
    {
        node = &m_Current->AddChild();
        node->m_MetaFlag = (metaFlags | m_Current->m_MetaFlag) & ~kMetaChildAligns;
    }
    node->m_Type = type;
    node->m_Name = name;
    node->m_ByteSize = 0;

    if ((node->m_MetaFlag & kMetaUnnumbered) && (m_Flags & kTransferTypeTreeIndices))
        node->m_Index = -1;
    else
        node->m_Index = m_Index++;

    m_Current = node;

    if (data && m_ObjectBase)
    {
        const std::ptrdiff_t offset = static_cast<const std::uint8_t*>(data) - m_ObjectBase;
        if (offset >= 0 && offset < m_ObjectSize)
            node->m_BytePosition = static_cast<std::int32_t>(offset);
    }
    node->m_DirectPtr = const_cast<void*>(data);
}

void TypeTreeTransfer::EndField()
{
    TypeTree* closed = m_Current;
    m_Current = closed->m_Father;
    if (m_Current == nullptr)
        return;
    if (closed->m_ByteSize == -1)
        m_Current->m_ByteSize = -1;
    else if (m_Current->m_ByteSize != -1)
        m_Current->m_ByteSize += closed->m_ByteSize;
    if (closed->m_MetaFlag & kMetaChildAligns)
        m_Current->m_MetaFlag |= kMetaChildAligns;
}

void TypeTreeTransfer::BeginArrayField(const char* name, const char* type, const void* data, int metaFlags)
{
    BeginField(name, type, nullptr, metaFlags);
    m_Current->m_IsArray = 1;
    BeginField("size", "int", data, kMetaNone);
    m_Current->m_ByteSize = 4;
    EndField();
}

void TypeTreeTransfer::EndArrayField()
{
    m_Current->m_ByteSize = -1;
    EndField();
}

void TypeTreeTransfer::Align()
{
    m_ByteCount = (m_ByteCount + 3) & ~std::size_t(3);
    if (m_Current && !m_Current->m_Children.empty())
    {
        m_Current->LastChild().m_MetaFlag |= kMetaAlignAfter;
        m_Current->m_MetaFlag |= kMetaChildAligns;
    }
}

void TypeTreeTransfer::TransferTypelessData(std::uint32_t&, const char* name, int metaFlags)
{
    std::int32_t scratch = 0;
    BeginArrayField(name, "TypelessData", &scratch, metaFlags);
    BeginField("data", "UInt8", &scratch, metaFlags);
    m_Current->m_ByteSize = 1;
    EndField();
    m_Current->m_ByteSize = -1;
    EndField();
    Align();
}

} // namespace Orvex
