#pragma once

// The engine's own network messages (IDs 127 to 136) and the header of a
// script remote procedure call. Each record is written and read in one
// place so both ends agree; readers fail on short input and never read past
// its end.

#include "engine/network/NetworkViewID.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
enum NetworkMessageID : uint8_t
{
    kMsgStateUpdate = 127,
    kMsgInitialState = 128,
    kMsgClientInit = 129,
    kMsgRemoveRPCs = 130,
    kMsgClientInitRequest = 131,
    kMsgProxyClientInitRequest = 132,
    kMsgProxyClientMessage = 133,
    kMsgRelayToTarget = 134,
    kMsgRelayedFromProxy = 135,
    kMsgProxyServerInit = 136,
};

// RPC modes: the low two bits pick the target, bit 2 buffers on the server.
enum RPCMode
{
    kRPCServer = 0,
    kRPCOthers = 1,
    kRPCAll = 2,
    kRPCTarget = 3,
    kRPCBuffered = 4,
};

// Whether bit `group` of a group mask is set; groups of 32 and more match no bit.
inline bool GroupEnabled(uint32_t mask, int group)
{
    return group >= 0 && group < 32 && ((mask >> group) & 1u) != 0;
}

// Message 129, server to a new client.
struct ClientInitMessage
{
    int32_t protocol = 1;         // 4 bytes
    int32_t serverPlayerID = 0;   // 4 bytes
    int32_t clientPlayerID = 0;   // 4 bytes
    int32_t batchSize = 50;       // 4 bytes
    std::vector<int32_t> batches; // int32 count, then the indices
};

void WriteClientInit(BitStream& stream, const ClientInitMessage& message);
// Reads after the ID byte; a count beyond the bytes left fails.
bool ReadClientInit(BitStream& stream, ClientInitMessage& message);

// Message 130, client to server.
struct RemoveRPCsMessage
{
    int32_t playerID = -1;  // -1 any player
    NetworkViewID viewID;   // zero: any view
    uint32_t groupMask = 0; // bit g: group g
};

void WriteRemoveRPCs(BitStream& stream, const RemoveRPCsMessage& message);
bool ReadRemoveRPCs(BitStream& stream, RemoveRPCsMessage& message);

// The start of a script RPC payload; the arguments follow.
struct ScriptRPCHeader
{
    NetworkViewID viewID;
    int mode = 0;              // 3 bits
    bool hasTarget = false;    // one bit, present when the target is 3
    int32_t targetPlayer = -1; // present when hasTarget
};

void WriteScriptRPCHeader(BitStream& stream, const ScriptRPCHeader& header);
bool ReadScriptRPCHeader(BitStream& stream, ScriptRPCHeader& header);

// Message ID of a received packet: the first byte, or the byte at offset 9
// after the timestamp marker 27 (27 itself when the packet is too short).
uint8_t PacketMessageID(const std::vector<uint8_t>& data);

} // namespace Orvex
