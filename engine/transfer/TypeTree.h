#pragma once

#include "engine/base/StlAllocator.h"

#include <cstdint>
#include <list>
#include <string>

namespace Orvex
{
// Self-description of a class's serialized layout: one node per field, in
// the order the class's transfer function visits its fields.
class TypeTree
{
public:
    // Nodes and their strings live under the "TypeTree" label; a list keeps
    // the children's addresses stable for their father pointers.
    using Children = std::list<TypeTree, StlLabelAllocator<TypeTree, kMemTypeTree>>;
    using String = std::basic_string<char, std::char_traits<char>, StlLabelAllocator<char, kMemTypeTree>>;

    TypeTree() = default;
    TypeTree(const TypeTree& other);
    TypeTree& operator=(const TypeTree& other);
    // Resets the node to its defaults, dropping its children.
    void Clear();

    TypeTree& AddChild();
    TypeTree& LastChild() { return m_Children.back(); }

    // Node reached by a dotted path of child names ("m_Component.Array.data"), or null.
    const TypeTree* FindChildByPath(const std::string& path) const;

    Children m_Children;
    TypeTree* m_Father = nullptr;
    String m_Type;
    String m_Name;
    std::int32_t m_ByteSize = -1;
    std::int32_t m_Index = -1;
    std::int32_t m_IsArray = 0;
    std::int32_t m_Version = 1;
    std::int32_t m_MetaFlag = 0;
    std::int32_t m_BytePosition = -1;
    void* m_DirectPtr = nullptr;
};

// True when two trees describe the same binary layout.
bool TypeTreesMatch(const TypeTree& a, const TypeTree& b);

// Indented text form, one node per line: name, type, size, index, flags, array, version.
std::string DumpTypeTree(const TypeTree& tree);

} // namespace Orvex
