// Decodes arbitrary bytes as one of the messages a remote peer can send the
// engine, picked by the first byte: the RPC frame with the script RPC header
// and its arguments, the client init and remove-RPCs messages, a state update
// (over a base or bare), the master server's table, row and query messages,
// and the bit stream's own readers. Each message has its own framing, so one
// input reaches one reader past its checks. Reads must stop at the end of the
// input. Seeds: the messages the engine writes (NetworkSeedWriter.cpp).

#include "engine/network/MasterServerMessages.h"
#include "engine/network/NetworkMessages.h"
#include "engine/network/StatePacker.h"
#include "platform/network/NetPeer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace Orvex;

namespace
{
void ReadHeaderAndArguments(const NetRPCParameters& params)
{
    BitStream payload(params.input, (params.bitCount + 7) / 8, params.bitCount);
    ScriptRPCHeader header;
    if (!ReadScriptRPCHeader(payload, header))
        return;
    StatePacker arguments(payload, true, nullptr, nullptr);
    int32_t value = 0;
    float number = 0;
    bool flag = false;
    NetworkViewID viewID;
    while (arguments.ReadOK() && payload.UnreadBits() > 0)
    {
        arguments.Serialize(value);
        arguments.Serialize(number, 0.0f);
        arguments.Serialize(flag);
        arguments.Serialize(viewID);
    }
}

void ReadEveryField(BitStream& s)
{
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

void ReadState(BitStream& stream, bool delta, size_t baseSize)
{
    std::vector<uint8_t> base(baseSize, 0x3F), output;
    StatePacker packer(stream, true, delta ? &base : nullptr, delta ? &output : nullptr);
    float values[10];
    const float thresholds[3] = {0.0f, 0.5f, 1e30f};
    float triple[3];
    bool flag;
    int32_t whole;
    uint8_t byte;
    NetworkViewID viewID;
    packer.Serialize(values, 10, 0.01f);
    packer.Serialize(triple, thresholds, 3);
    packer.Serialize(flag);
    packer.Serialize(whole);
    packer.Serialize(byte);
    packer.Serialize(viewID);
    // Delta mode keeps what the receiver holds: never more than the values read.
    if (output.size() > 10 * 4 + 3 * 4 + 1 + 4 + 1 + 12)
        std::abort();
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
    if (size < 1)
        return 0;
    const uint8_t pick = data[0];
    ++data;
    --size;
    BitStream stream(data, size);
    switch (pick % 8)
    {
    case 0:
    {
        NetPacket packet;
        packet.data.assign(data, data + size);
        peer.HandleRPC(packet);
        PacketMessageID(packet.data);
        break;
    }
    case 1:
    {
        ClientInitMessage message;
        ReadClientInit(stream, message);
        break;
    }
    case 2:
    {
        RemoveRPCsMessage message;
        ReadRemoveRPCs(stream, message);
        break;
    }
    case 3:
        ReadState(stream, (pick & 8) != 0, size_t(pick >> 4) * 4);
        break;
    case 4:
    {
        std::vector<MasterRow> rows;
        ReadTable(stream, rows);
        break;
    }
    case 5:
    {
        std::string type;
        int32_t row;
        std::vector<MasterCell> cells;
        ReadUpdateRow(stream, type, row, cells);
        break;
    }
    case 6:
    {
        std::string type;
        int32_t row;
        if ((pick & 8) != 0)
            ReadRemoveRow(stream, type, row);
        else
            ReadQuery(stream, type);
        break;
    }
    default:
        ReadEveryField(stream);
        break;
    }
    return 0;
}
