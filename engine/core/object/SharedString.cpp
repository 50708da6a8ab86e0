/*
 * Stores a name in one tagged word that is empty, points at a static common name, or points at a
 * reference-counted heap copy. Assign picks the form, copies share it, and Release drops it and
 * resets the word to empty. Bit 0 tells the two pointer forms apart, so both kinds of address must
 * be even.
 */
#include "engine/core/object/SharedString.h"

#include "engine/base/MemoryManager.h"

#include <cstddef>
#include <cstring>

namespace Orvex
{
namespace
{
// Names that many objects share; assigning one of them allocates nothing.
// Aligned so that bit 0 of their address is free for the heap-copy tag.
struct alignas(8) CommonName
{
    // The longest entry, "Directional Light", needs 18 bytes with its terminator.
    char text[24];
};
const CommonName kCommonNames[] = {
    {"GameObject"},  {"Main Camera"}, {"Directional Light"},
    {"Camera"},      {"Light"},       {"Cube"},
    {"Sphere"},      {"Plane"},       {"Capsule"},
    {"Cylinder"},    {"Quad"},        {"Canvas"},
    {"EventSystem"}, {"Text"},        {"Image"},
    {"Button"},      {"Panel"},
};
} // namespace

struct SharedString::HeapCopy
{
    std::uint16_t refCount;
    MemoryLabel label;
    char text[1];
};

SharedString::SharedString(const SharedString& other) : m_Word(other.m_Word)
{
    if (IsHeapCopy())
        ++Heap()->refCount;
}

SharedString& SharedString::operator=(const SharedString& other)
{
    if (this != &other)
    {
        // The new copy is counted before the old one is released; when both strings already share
        // a copy, a count of 2 goes to 3 and back to 2.
        if (other.IsHeapCopy())
            ++other.Heap()->refCount;
        Release();
        m_Word = other.m_Word;
    }
    return *this;
}

void SharedString::Release()
{
    if (IsHeapCopy())
    {
        HeapCopy* heap = Heap();
        if (--heap->refCount == 0)
            FreeWithLabel(heap, heap->label);
    }
    m_Word = 0;
}

void SharedString::Assign(const char* text, MemoryLabel label)
{
    Release();
    if (text == nullptr || text[0] == '\0')
        return;
    for (const CommonName& common : kCommonNames)
    {
        if (std::strcmp(common.text, text) == 0)
        {
            m_Word = reinterpret_cast<std::uintptr_t>(common.text);
            return;
        }
    }
    const std::size_t length = std::strlen(text);
    // The characters run on past text[1], so "Enemy" needs the offset of text plus 6 bytes.
    auto* heap = static_cast<HeapCopy*>(AllocateWithLabel(offsetof(HeapCopy, text) + length + 1, label, 16, "", 0));
    heap->refCount = 1;
    // Release has only the block to go by, so the label needed to free it is kept inside.
    heap->label = label;
    std::memcpy(heap->text, text, length + 1);
    m_Word = reinterpret_cast<std::uintptr_t>(heap) | 1;
}

const char* SharedString::c_str() const
{
    if (m_Word == 0)
        return "";
    if (IsHeapCopy())
        return Heap()->text;
    return reinterpret_cast<const char*>(m_Word);
}

} // namespace Orvex
