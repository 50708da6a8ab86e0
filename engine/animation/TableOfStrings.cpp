/*
 * Stores a table of strings as a 32-bit count followed by that many pairs of identifier and text,
 * and describes the same layout to the type tree. The read, write and type tree functions must
 * stay in step, since each spells out the layout for itself.
 */
#include "engine/animation/TableOfStrings.h"

#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/TypeTreeTransfer.h"

namespace Orvex
{
void ReadTableOfStrings(BinaryReadTransfer& transfer, TableOfStrings& table)
{
    std::int32_t count = 0;
    transfer.TransferBasicData(count);
    table.clear();
    // A zero or negative count reads nothing, and a cursor error ends the loop however large the
    // count is.
    for (std::int32_t i = 0; i < count && !transfer.GetCursor().HasError(); ++i)
    {
        std::pair<std::uint32_t, std::string> entry;
        transfer.Transfer(entry, "data");
        table.insert(entry); // the first text of an identifier wins
    }
}

void WriteTableOfStrings(BinaryWriteTransfer& transfer, const TableOfStrings& table)
{
    std::int32_t count = static_cast<std::int32_t>(table.size());
    transfer.TransferBasicData(count);
    for (const auto& [id, text] : table)
    {
        std::pair<std::uint32_t, std::string> entry(id, text);
        transfer.Transfer(entry, "data");
    }
}

void TableOfStringsTypeTree(TypeTreeTransfer& transfer, TableOfStrings& table)
{
    std::int32_t size = 0;
    transfer.BeginField("m_TOS", "map", &table, kMetaNone);
    transfer.BeginArrayField("Array", "Array", &size, kMetaNone);
    // One empty pair is enough to describe the element type.
    std::pair<std::uint32_t, std::string> entry;
    transfer.Transfer(entry, "data");
    transfer.EndArrayField();
    transfer.EndField();
}

} // namespace Orvex
