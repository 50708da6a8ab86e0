/*
 * Turns network records into bits and back, each writer paired with a reader that takes the fields
 * in the same order and widths. A change to one side must be made in the other. Readers return
 * false on short input and may leave the record partly filled, so callers use it only after
 * success.
 */
#include "engine/network/NetworkMessages.h"

namespace Orvex
{
void WriteClientInit(BitStream& stream, const ClientInitMessage& m)
{
    stream.WriteInt32(m.protocol);
    stream.WriteInt32(m.serverPlayerID);
    stream.WriteInt32(m.clientPlayerID);
    stream.WriteInt32(m.batchSize);
    stream.WriteInt32(int32_t(m.batches.size()));
    for (int32_t b : m.batches)
        stream.WriteInt32(b);
}

bool ReadClientInit(BitStream& stream, ClientInitMessage& m)
{
    int32_t count = 0;
    if (!stream.ReadInt32(m.protocol) || !stream.ReadInt32(m.serverPlayerID) || !stream.ReadInt32(m.clientPlayerID) ||
        !stream.ReadInt32(m.batchSize) || !stream.ReadInt32(count))
        return false;
    // Each index takes 32 bits, so 64 unread bits allow a count of 2 and refuse 3. Checking before
    // the resize keeps a bad count from causing a huge allocation.
    if (count < 0 || size_t(count) > stream.UnreadBits() / 32 || m.batchSize <= 0)
        return false;
    m.batches.resize(size_t(count));
    for (int32_t& b : m.batches)
        if (!stream.ReadInt32(b) || b < 0)
            return false;
    return true;
}

void WriteRemoveRPCs(BitStream& stream, const RemoveRPCsMessage& m)
{
    stream.WriteInt32(m.playerID);
    WriteNetworkViewID(stream, m.viewID);
    stream.WriteUInt32(m.groupMask);
}

bool ReadRemoveRPCs(BitStream& stream, RemoveRPCsMessage& m)
{
    return stream.ReadInt32(m.playerID) && ReadNetworkViewID(stream, m.viewID) && stream.ReadUInt32(m.groupMask);
}

void WriteScriptRPCHeader(BitStream& stream, const ScriptRPCHeader& h)
{
    WriteNetworkViewID(stream, h.viewID);
    // Three bits hold the target and the buffered flag, so 7 is the highest mode that survives.
    stream.WriteField(uint32_t(h.mode), 3);
    if ((h.mode & 3) == kRPCTarget)
    {
        stream.WriteBit(h.hasTarget);
        if (h.hasTarget)
            stream.WriteInt32(h.targetPlayer);
    }
}

// On success the stream stands at the first argument bit, where the callers go on reading.
bool ReadScriptRPCHeader(BitStream& stream, ScriptRPCHeader& h)
{
    uint32_t mode = 0;
    if (!ReadNetworkViewID(stream, h.viewID) || !stream.ReadField(mode, 3))
        return false;
    h.mode = int(mode);
    h.hasTarget = false;
    if ((h.mode & 3) == kRPCTarget)
    {
        if (!stream.ReadBit(h.hasTarget))
            return false;
        if (h.hasTarget && !stream.ReadInt32(h.targetPlayer))
            return false;
    }
    return true;
}

uint8_t PacketMessageID(const std::vector<uint8_t>& data)
{
    if (data.empty())
        return 0;
    // Offset 9 skips the marker byte and the 8-byte timestamp, so at least 10 bytes are needed.
    if (data[0] == 27)
        return data.size() > 9 ? data[9] : 27;
    return data[0];
}

} // namespace Orvex
