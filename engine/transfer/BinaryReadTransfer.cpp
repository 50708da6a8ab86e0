#include "engine/transfer/BinaryReadTransfer.h"

namespace Orvex
{
std::int32_t BinaryReadTransfer::ReadElementCount()
{
    std::int32_t count = 0;
    m_Cursor.Read(count);
    if (count < 0 || static_cast<std::size_t>(count) > m_Cursor.GetRemaining())
    {
        if (count != 0)
            m_Cursor.CheckBounds(m_Cursor.GetPosition(), static_cast<std::uint32_t>(count));
        return 0;
    }
    return count;
}

void BinaryReadTransfer::TransferTypelessDataBytes(std::uint32_t size, void* destination, int)
{
    if (size == 0)
        return;
    if (destination)
        m_Cursor.ReadDirect(destination, size);
    else
        m_Cursor.Skip(size);
    Align();
}

} // namespace Orvex
