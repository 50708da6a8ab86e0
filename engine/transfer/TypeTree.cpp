#include "engine/transfer/TypeTree.h"

#include "engine/transfer/SerializeFlags.h"

#include <cstdio>

namespace Orvex
{
namespace
{
void CopyFields(TypeTree& to, const TypeTree& from)
{
    to.m_Type = from.m_Type;
    to.m_Name = from.m_Name;
    to.m_ByteSize = from.m_ByteSize;
    to.m_Index = from.m_Index;
    to.m_IsArray = from.m_IsArray;
    to.m_Version = from.m_Version;
    to.m_MetaFlag = from.m_MetaFlag;
    to.m_BytePosition = from.m_BytePosition;
    to.m_DirectPtr = from.m_DirectPtr;
    to.m_Children.clear();
    for (const TypeTree& child : from.m_Children)
    {
        TypeTree& copy = to.AddChild();
        CopyFields(copy, child);
    }
}

void Dump(const TypeTree& node, int depth, std::string& out)
{
    char line[512];
    std::snprintf(line, sizeof line, "%*s%s %s size:%d index:%d array:%d version:%d flags:0x%x\n", depth * 2, "",
                  node.m_Type.c_str(), node.m_Name.c_str(), node.m_ByteSize, node.m_Index, node.m_IsArray,
                  node.m_Version, static_cast<unsigned>(node.m_MetaFlag));
    out += line;
    for (const TypeTree& child : node.m_Children)
        Dump(child, depth + 1, out);
}
} // namespace

TypeTree::TypeTree(const TypeTree& other)
{
    CopyFields(*this, other);
}

TypeTree& TypeTree::operator=(const TypeTree& other)
{
    if (this != &other)
    {
        TypeTree copy(other); // other may be our own descendant
        CopyFields(*this, copy);
    }
    return *this;
}

void TypeTree::Clear()
{
    TypeTree* father = m_Father;
    *this = TypeTree();
    m_Father = father;
}

TypeTree& TypeTree::AddChild()
{
    TypeTree& child = m_Children.emplace_back();
    child.m_Father = this;
    return child;
}

const TypeTree* TypeTree::FindChildByPath(const std::string& path) const
{
    const TypeTree* node = this;
    std::size_t start = 0;
    while (true)
    {
        std::size_t dot = path.find('.', start);
        std::size_t end = dot == std::string::npos ? path.size() : dot;
        std::string_view part(path.data() + start, end - start);
        const TypeTree* match = nullptr;
        for (const TypeTree& child : node->m_Children)
        {
            if (child.m_Name == part)
            {
                match = &child;
                break;
            }
        }
        if (!match)
            return nullptr;
        node = match;
        if (dot == std::string::npos)
            return node;
        start = dot + 1;
    }
}

bool TypeTreesMatch(const TypeTree& a, const TypeTree& b)
{
    if (a.m_ByteSize != b.m_ByteSize || a.m_Name != b.m_Name || a.m_Type != b.m_Type || a.m_Version != b.m_Version)
        return false;
    if ((a.m_MetaFlag & kMetaAlignAfter) != (b.m_MetaFlag & kMetaAlignAfter))
        return false;
    if (a.m_Children.size() != b.m_Children.size())
        return false;
    auto ib = b.m_Children.begin();
    for (const TypeTree& child : a.m_Children)
    {
        if (!TypeTreesMatch(child, *ib))
            return false;
        ++ib;
    }
    return true;
}

std::string DumpTypeTree(const TypeTree& tree)
{
    std::string out;
    Dump(tree, 0, out);
    return out;
}

} // namespace Orvex
