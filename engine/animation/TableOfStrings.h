#pragma once

// The table of strings an avatar or controller asset stores after its
// constant ("m_TOS"): identifiers mapped back to their texts, written in
// ascending identifier order; on reading the first text of an identifier wins.

#include <cstdint>
#include <map>
#include <string>

namespace Orvex
{
class BinaryReadTransfer;
class BinaryWriteTransfer;
class TypeTreeTransfer;

using TableOfStrings = std::map<std::uint32_t, std::string>;

void ReadTableOfStrings(BinaryReadTransfer& transfer, TableOfStrings& table);
void WriteTableOfStrings(BinaryWriteTransfer& transfer, const TableOfStrings& table);
void TableOfStringsTypeTree(TypeTreeTransfer& transfer, TableOfStrings& table);

} // namespace Orvex
