// Decodes arbitrary bytes as every message a remote peer can send the
// engine: the RPC frame, the script RPC header with its arguments, the
// client init and remove-RPCs messages, state updates over a base, the
// master server's table and row messages, and the bit stream's own readers.
// Reads must stop at the end of the input.

#include "engine/network/MasterServerMessages.h"
#include "engine/network/NetworkMessages.h"
#include "engine/network/StatePacker.h"
#include "platform/network/NetPeer.h"

#include <cstddef>
#include <cstdint>

using namespace Orvex;

namespace
{
void ReadHeaderAndArguments(const NetRPCParameters& params)
{
    BitStream payload(params.input, (params.bitCount + 7) / 8, params.bitCount);
    ScriptRPCHeader header;
    if (!ReadScriptRPCHeader(payload, header))
        return;
    int32_t value;
    float number;
    while (payload.ReadInt32(value) && payload.ReadFloat(number))
    {
    }
}

void ReadEveryField(const uint8_t* data, size_t size)
{
    BitStream s(data, size);
    NetAddress address;
    uint64_t wide;
    uint16_t narrow;
    uint32_t field;
    bool bit;
    while (s.UnreadBits() > 0)
    {
        if (!s.ReadAddress(address) && !s.ReadUInt64(wide) && !s.ReadUInt16(narrow) && !s.ReadField(field, 5) &&
            !s.ReadBit(bit))
            break;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static NetPeer peer;
    static bool registered = false;
    if (!registered)
    {
        peer.RegisterRPC("R", &ReadHeaderAndArguments, nullptr);
        registered = true;
    }
    NetPacket packet;
    packet.data.assign(data, data + size);
    peer.HandleRPC(packet);

    BitStream init(data, size);
    ClientInitMessage clientInit;
    ReadClientInit(init, clientInit);
    BitStream remove(data, size);
    RemoveRPCsMessage removeRPCs;
    ReadRemoveRPCs(remove, removeRPCs);
    PacketMessageID(packet.data);

    BitStream state(data, size);
    std::vector<uint8_t> base(size / 2, 0x3F), output;
    StatePacker packer(state, true, &base, &output);
    float values[10];
    bool flag;
    NetworkViewID viewID;
    packer.Serialize(values, 10, 0.01f);
    packer.Serialize(flag);
    packer.Serialize(viewID);

    std::vector<MasterRow> rows;
    BitStream table(data, size);
    ReadTable(table, rows);
    std::string type;
    int32_t row;
    std::vector<MasterCell> cells;
    BitStream update(data, size);
    ReadUpdateRow(update, type, row, cells);
    ReadEveryField(data, size);
    return 0;
}
