/*
 * Writes and reads the bodies of the master server messages, after the ID byte. Writers and
 * readers come in pairs that must agree on field order and width, since the stream carries no
 * field tags. Readers check a length against its limit and the unread bits before sizing a buffer,
 * and return false at the first field that fails, which can leave their outputs partly filled.
 */
#include "engine/network/MasterServerMessages.h"

#include <cstring>

namespace Orvex
{
namespace
{
const uint8_t kProtocolVersion[3] = {2, 0, 0};
constexpr size_t kTableNameLimit = 32;
constexpr size_t kColumnNameLimit = 64;
// The largest length a uint16 prefix can state.
constexpr size_t kStringLimit = 65535;
constexpr size_t kBinaryLimit = 65536;

// Reads the start shared by messages 75, 76 and 77; only 77 comes without the version. A set
// password bit fails the read, as no password field is parsed here.
bool ReadHeader(BitStream& stream, std::string& gameType, bool withVersion)
{
    uint8_t version[3];
    bool password = false;
    if (withVersion && !stream.ReadBytes(version, 3))
        return false;
    return ReadText(stream, gameType, kTableNameLimit) && stream.ReadBit(password) && !password;
}
} // namespace

void WriteText(BitStream& stream, const std::string& text, size_t limit)
{
    // Longer text is cut without notice: a game type of 40 bytes goes out as its first 32.
    size_t length = text.size() < limit ? text.size() : limit;
    stream.WriteUInt16(uint16_t(length));
    stream.WriteBytes(reinterpret_cast<const uint8_t*>(text.data()), length);
}

bool ReadText(BitStream& stream, std::string& text, size_t limit)
{
    uint16_t length = 0;
    if (!stream.ReadUInt16(length) || length > limit || stream.UnreadBits() / 8 < length)
        return false;
    text.resize(length);
    return stream.ReadBytes(reinterpret_cast<uint8_t*>(text.data()), length);
}

void WriteCell(BitStream& stream, const MasterCell& cell, bool withName)
{
    if (withName)
        WriteText(stream, cell.name, kColumnNameLimit);
    stream.WriteUInt8(cell.type);
    // The empty bit follows the type in each cell, and an empty cell ends with it.
    stream.WriteBit(cell.type == MasterCell::kEmpty);
    if (cell.type == MasterCell::kNumeric)
    {
        uint64_t bits;
        // The double travels as its 64 raw bits, so it arrives exactly, without rounding.
        std::memcpy(&bits, &cell.number, 8);
        stream.WriteUInt64(bits);
    }
    else if (cell.type == MasterCell::kString)
        WriteText(stream, cell.text, kStringLimit);
    else if (cell.type == MasterCell::kBinary)
    {
        stream.WriteInt32(int32_t(cell.binary.size()));
        stream.WriteBytes(cell.binary.data(), cell.binary.size());
    }
}

bool ReadCell(BitStream& stream, MasterCell& cell, bool withName)
{
    bool empty = false;
    if ((withName && !ReadText(stream, cell.name, kColumnNameLimit)) || !stream.ReadUInt8(cell.type) ||
        !stream.ReadBit(empty))
        return false;
    // The empty bit wins over the type byte: a cell marked numeric with the bit set becomes kEmpty
    // and no value is read. Type 255 with the bit clear is refused further down.
    if (empty)
    {
        cell.type = MasterCell::kEmpty;
        return true;
    }
    if (cell.type == MasterCell::kNumeric)
    {
        uint64_t bits = 0;
        if (!stream.ReadUInt64(bits))
            return false;
        std::memcpy(&cell.number, &bits, 8);
        return true;
    }
    if (cell.type == MasterCell::kString)
        return ReadText(stream, cell.text, kStringLimit);
    if (cell.type != MasterCell::kBinary)
        return false;
    int32_t length = 0;
    // The sign is tested before the cast to size_t, and the size before resize allocates.
    if (!stream.ReadInt32(length) || length < 0 || size_t(length) > kBinaryLimit ||
        stream.UnreadBits() / 8 < size_t(length))
        return false;
    cell.binary.resize(size_t(length));
    return stream.ReadBytes(cell.binary.data(), cell.binary.size());
}

void WriteQuery(BitStream& stream, const std::string& gameType)
{
    stream.WriteBytes(kProtocolVersion, 3);
    WriteText(stream, gameType, kTableNameLimit);
    stream.WriteBit(false);
    stream.WriteUInt8(0); // columns
    stream.WriteUInt8(0); // filters
    stream.WriteUInt8(0); // row identifiers
}

bool ReadQuery(BitStream& stream, std::string& gameType)
{
    uint8_t counts[3];
    // The three counts are consumed but no entries are read after them, which matches WriteQuery
    // sending zeros.
    return ReadHeader(stream, gameType, true) && stream.ReadBytes(counts, 3);
}

void WriteUpdateRow(BitStream& stream, const std::string& gameType, int32_t rowIdentifier,
                    const std::vector<MasterCell>& cells)
{
    stream.WriteBytes(kProtocolVersion, 3);
    WriteText(stream, gameType, kTableNameLimit);
    stream.WriteBit(false);
    stream.WriteUInt8(1); // update mode
    // One bit tells whether an identifier follows: -1 writes a 0 bit and nothing more, 7 writes a
    // 1 bit and then the int32.
    stream.WriteBit(rowIdentifier != -1);
    if (rowIdentifier != -1)
        stream.WriteInt32(rowIdentifier);
    // The count is a single byte, so a row can have at most 255 cells.
    stream.WriteUInt8(uint8_t(cells.size()));
    for (const MasterCell& cell : cells)
        WriteCell(stream, cell, true);
}

bool ReadUpdateRow(BitStream& stream, std::string& gameType, int32_t& rowIdentifier, std::vector<MasterCell>& cells)
{
    uint8_t mode = 0, count = 0;
    bool hasRow = false;
    if (!ReadHeader(stream, gameType, true) || !stream.ReadUInt8(mode) || !stream.ReadBit(hasRow))
        return false;
    // Set beforehand, so a message without an identifier reads back as -1.
    rowIdentifier = -1;
    if ((hasRow && !stream.ReadInt32(rowIdentifier)) || !stream.ReadUInt8(count))
        return false;
    cells.resize(count);
    for (MasterCell& cell : cells)
        if (!ReadCell(stream, cell, true))
            return false;
    return true;
}

void WriteRemoveRow(BitStream& stream, const std::string& gameType, int32_t rowIdentifier)
{
    // No version is written here, which is why ReadRemoveRow passes false to ReadHeader.
    WriteText(stream, gameType, kTableNameLimit);
    stream.WriteBit(false);
    stream.WriteInt32(rowIdentifier);
}

bool ReadRemoveRow(BitStream& stream, std::string& gameType, int32_t& rowIdentifier)
{
    return ReadHeader(stream, gameType, false) && stream.ReadInt32(rowIdentifier);
}

void WriteTable(BitStream& stream, const std::vector<MasterRow>& rows)
{
    stream.WriteInt32(int32_t(rows.size()));
    for (const MasterRow& row : rows)
    {
        stream.WriteUInt8(uint8_t(row.size()));
        for (const MasterCell& cell : row)
            WriteCell(stream, cell, false);
    }
}

bool ReadTable(BitStream& stream, std::vector<MasterRow>& rows)
{
    int32_t count = 0;
    // Each row takes at least one byte, so a count beyond that is a lie.
    if (!stream.ReadInt32(count) || count < 0 || size_t(count) > stream.UnreadBits() / 8)
        return false;
    // All rows are sized up front, so after a failure the caller still sees the full count, with
    // the rows not reached left without cells if the vector came in empty.
    rows.resize(size_t(count));
    for (MasterRow& row : rows)
    {
        uint8_t cells = 0;
        if (!stream.ReadUInt8(cells))
            return false;
        row.resize(cells);
        for (MasterCell& cell : row)
            if (!ReadCell(stream, cell, false))
                return false;
    }
    return true;
}

} // namespace Orvex
