#pragma once

#include "engine/base/MemoryLabels.h"

#include <cstdint>

namespace Orvex
{
// A name string shared between objects: common names point at one static
// copy, others are reference-counted heap copies under the owner's label.
class SharedString
{
public:
    SharedString() = default;
    SharedString(const SharedString& other);
    SharedString& operator=(const SharedString& other);
    ~SharedString() { Release(); }

    void Assign(const char* text, MemoryLabel label);
    const char* c_str() const;
    bool IsHeapCopy() const { return (m_Word & 1) != 0; }

private:
    struct HeapCopy;
    HeapCopy* Heap() const { return reinterpret_cast<HeapCopy*>(m_Word & ~std::uintptr_t(1)); }
    void Release();

    std::uintptr_t m_Word = 0; // 0: empty; bit 0 set: heap copy; else a static common name
};

} // namespace Orvex
