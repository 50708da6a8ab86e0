#include "engine/transfer/TypeTreeSkip.h"

#include "engine/transfer/SerializeFlags.h"

#include <cstdint>

namespace Orvex
{
namespace
{
const TypeTree* ArrayChild(const TypeTree& node)
{
    return node.m_Children.size() == 1 && node.m_Children.front().m_IsArray ? &node.m_Children.front() : nullptr;
}

bool SkipArray(const TypeTree& array, ReadCursor& cursor)
{
    std::int32_t count = 0;
    cursor.Read(count);
    // Every element takes at least one byte.
    if (count < 0 || static_cast<std::size_t>(count) > cursor.GetRemaining())
    {
        cursor.Seek(cursor.GetObjectEnd());
        return false;
    }
    const TypeTree& element = array.m_Children.back();
    if (element.m_Children.empty() && element.m_ByteSize > 0 && (element.m_MetaFlag & kMetaAlignAfter) == 0)
        cursor.Skip(static_cast<std::size_t>(element.m_ByteSize) * static_cast<std::size_t>(count));
    else
    {
        for (std::int32_t i = 0; i < count; ++i)
        {
            if (!SkipTypeTreeValue(element, cursor))
                return false;
        }
    }
    if (array.m_MetaFlag & kMetaAlignAfter)
        cursor.Align();
    return true;
}
} // namespace

bool SkipTypeTreeValue(const TypeTree& node, ReadCursor& cursor)
{
    if (node.m_IsArray)
    {
        if (!SkipArray(node, cursor))
            return false;
    }
    else if (const TypeTree* array = ArrayChild(node))
    {
        if (!SkipArray(*array, cursor))
            return false;
    }
    else if (node.m_Children.empty())
    {
        if (node.m_ByteSize > 0)
            cursor.Skip(static_cast<std::size_t>(node.m_ByteSize));
    }
    else
    {
        for (const TypeTree& child : node.m_Children)
        {
            if (!SkipTypeTreeValue(child, cursor))
                return false;
        }
    }
    if (node.m_MetaFlag & kMetaAlignAfter)
        cursor.Align();
    return true;
}

} // namespace Orvex
