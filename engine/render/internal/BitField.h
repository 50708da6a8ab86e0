#pragma once

// A layer mask as the serialized files store it: one "BitField" node
// holding "m_Bits".

#include <cstdint>

namespace Orvex
{
struct BitField
{
    uint32_t m_Bits = 0;
    static const char* GetTypeString() { return "BitField"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Bits, "m_Bits");
    }
};

} // namespace Orvex
