#pragma once

// Messages between a host or player and the master server, which keeps one
// table of hosts per game type: query (75), register or update (76),
// unregister (77), the table in reply (78), the host's row identifier (200),
// a redirection (201) and a text message (202). Text fields carry a uint16
// length and at most the field's limit of bytes.

#include "platform/network/BitStream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
enum MasterServerMessageID : uint8_t
{
    kMsgMasterQuery = 75,
    kMsgMasterUpdateRow = 76,
    kMsgMasterRemoveRow = 77,
    kMsgMasterQueryResult = 78,
    kMsgMasterUnknownTable = 79,
    kMsgMasterWrongPassword = 80,
    kMsgMasterRowIdentifier = 200,
    kMsgMasterRedirect = 201,
    kMsgMasterText = 202,
};

struct MasterCell
{
    enum Type : uint8_t
    {
        kNumeric = 0,
        kString = 1,
        kBinary = 2,
        kEmpty = 255,
    };
    std::string name; // column name; empty in query results
    uint8_t type = kEmpty;
    double number = 0;
    std::string text;            // string value
    std::vector<uint8_t> binary; // binary value
};

using MasterRow = std::vector<MasterCell>;

void WriteText(BitStream& stream, const std::string& text, size_t limit);
bool ReadText(BitStream& stream, std::string& text, size_t limit);
void WriteCell(BitStream& stream, const MasterCell& cell, bool withName);
bool ReadCell(BitStream& stream, MasterCell& cell, bool withName);

// Message 75 (after the ID byte).
void WriteQuery(BitStream& stream, const std::string& gameType);
bool ReadQuery(BitStream& stream, std::string& gameType);
// Message 76; rowIdentifier -1 sends none.
void WriteUpdateRow(BitStream& stream, const std::string& gameType, int32_t rowIdentifier,
                    const std::vector<MasterCell>& cells);
bool ReadUpdateRow(BitStream& stream, std::string& gameType, int32_t& rowIdentifier, std::vector<MasterCell>& cells);
// Message 77.
void WriteRemoveRow(BitStream& stream, const std::string& gameType, int32_t rowIdentifier);
bool ReadRemoveRow(BitStream& stream, std::string& gameType, int32_t& rowIdentifier);
// Message 78: int32 row count, each row a uint8 cell count and its cells.
void WriteTable(BitStream& stream, const std::vector<MasterRow>& rows);
bool ReadTable(BitStream& stream, std::vector<MasterRow>& rows);

} // namespace Orvex
