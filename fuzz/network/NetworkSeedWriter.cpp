// Writes the network target's seeds with the engine's own writers: each seed
// is the target's pick byte and one message as a peer would send it.
//   orvex-fuzz-seeds-network fuzz/network/corpus/fuzz_network_messages

#include "engine/network/MasterServerMessages.h"
#include "engine/network/NetworkMessages.h"
#include "engine/network/StatePacker.h"
#include "platform/network/NetPeer.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Orvex;

namespace
{
// Set once in main before the first seed is written; the Write overload that opens files joins
// each seed's name to it.
std::filesystem::path g_Folder;

// The pick byte goes first because the target takes data[0] as its choice and hands only the bytes
// after it to the reader. Truncating lets a second run replace seeds of the same name.
void Write(const std::string& name, uint8_t pick, const uint8_t* bytes, size_t size)
{
    std::ofstream out(g_Folder / name, std::ios::binary | std::ios::trunc);
    out.put(static_cast<char>(pick));
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

// Only whole bytes reach the file, not a bit count: the target rebuilds its stream from the byte
// size alone.
void Write(const std::string& name, uint8_t pick, const BitStream& stream)
{
    Write(name, pick, stream.Data(), stream.BytesUsed());
}

NetworkViewID View(uint32_t id, uint32_t type)
{
    NetworkViewID view;
    view.id = id;
    view.type = type;
    return view;
}

// Mirrors ReadState in the target call for call: same order, same counts, same thresholds. The two
// have to change together, or the state seeds no longer line up with what the target reads.
void WriteState(StatePacker& packer)
{
    float values[10] = {0, 1, -2.5f, 3, 4, 1e6f, -1e-3f, 7, 8, 9};
    const float thresholds[3] = {0.0f, 0.5f, 1e30f};
    float triple[3] = {1, 2, 3};
    bool flag = true;
    int32_t whole = -7;
    uint8_t byte = 200;
    NetworkViewID view = View(12, NetworkViewID::kScene);
    packer.Serialize(values, 10, 0.01f);
    packer.Serialize(triple, thresholds, 3);
    packer.Serialize(flag);
    packer.Serialize(whole);
    packer.Serialize(byte);
    packer.Serialize(view);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: orvex-fuzz-seeds-network <seed folder>\n");
        return 2;
    }
    g_Folder = argv[1];
    // A folder that already exists is fine; one that can't be created throws, which ends the run
    // before any seed is written.
    std::filesystem::create_directories(g_Folder);

    // Script RPCs to the registered "R", with and without a time stamp and a target.
    for (int mode : {0, 3})
    {
        BitStream payload;
        ScriptRPCHeader header;
        header.viewID = View(5, NetworkViewID::kAllocated);
        header.mode = mode;
        header.hasTarget = mode == 3;
        header.targetPlayer = 2;
        WriteScriptRPCHeader(payload, header);
        // The arguments go into the same stream right behind the header, in the order one round of
        // the target's argument loop reads them: integer, float, flag, view ID.
        StatePacker arguments(payload, false, nullptr, nullptr);
        int32_t value = 42;
        float number = 1.5f;
        bool flag = true;
        NetworkViewID view = View(9, NetworkViewID::kScene);
        arguments.Serialize(value);
        arguments.Serialize(number, 0.0f);
        arguments.Serialize(flag);
        arguments.Serialize(view);
        const uint64_t stamp = 123456789;
        // The name must equal the one the target registers, or the frame never gets to its header
        // and argument reader. Mode 0 passes a null stamp, mode 3 a real one.
        const std::vector<uint8_t> frame = NetPeer::BuildRPCFrame("R", payload, mode == 3 ? &stamp : nullptr);
        Write("rpc-mode-" + std::to_string(mode), 0, frame.data(), frame.size());
    }
    {
        BitStream payload;
        payload.WriteInt32(1);
        // The target registers no RPC of this name, so this seed covers the lookup that finds
        // nothing.
        const std::vector<uint8_t> frame = NetPeer::BuildRPCFrame("Unknown", payload, nullptr);
        Write("rpc-unknown", 0, frame.data(), frame.size());
    }
    {
        BitStream stream;
        ClientInitMessage message;
        message.serverPlayerID = 0;
        message.clientPlayerID = 3;
        message.batches = {1, 2, 5};
        WriteClientInit(stream, message);
        Write("client-init", 1, stream);
    }
    {
        BitStream stream;
        RemoveRPCsMessage message;
        message.playerID = 2;
        message.viewID = View(7, NetworkViewID::kAllocated);
        message.groupMask = 0x5;
        WriteRemoveRPCs(stream, message);
        Write("remove-rpcs", 2, stream);
    }
    // State updates: bare, then over an empty and a full base (pick bit 3: delta, high bits: base size / 4).
    for (const uint8_t pick : {uint8_t(3), uint8_t(3 | 8), uint8_t(3 | 8 | (15 << 4))})
    {
        BitStream stream;
        const bool delta = (pick & 8) != 0;
        // The target derives the same setup from the pick byte. For example 3 | 8 | (15 << 4) is
        // 251: 251 % 8 picks the state reader, bit 3 turns delta on, and 251 >> 4 = 15 gives a
        // base of 60 bytes. Size and fill value must match those in ReadState, so that both sides
        // start from the same base.
        std::vector<uint8_t> base(size_t(pick >> 4) * 4, 0x3F), output;
        StatePacker packer(stream, false, delta ? &base : nullptr, delta ? &output : nullptr);
        WriteState(packer);
        Write("state-" + std::to_string(pick), pick, stream);
    }
    MasterCell name;
    name.name = "gameName";
    name.type = MasterCell::kString;
    name.text = "Race";
    MasterCell players;
    players.name = "players";
    players.type = MasterCell::kNumeric;
    players.number = 2;
    MasterCell data;
    data.name = "data";
    data.type = MasterCell::kBinary;
    data.binary = {1, 2, 3};
    // Only the name is set, so this cell covers a column whose type and value stay at their
    // defaults.
    MasterCell empty;
    empty.name = "comment";
    {
        BitStream stream;
        MasterRow row = {name, players, data, empty};
        // The row holds copies, so clearing the names here leaves the cells above intact for the
        // update-row seeds below.
        for (MasterCell& cell : row)
            cell.name.clear();
        WriteTable(stream, {row, row});
        Write("master-table", 4, stream);
    }
    {
        BitStream stream;
        WriteUpdateRow(stream, "orvex-race", 17, {name, players, data, empty});
        Write("master-update-row", 5, stream);
        BitStream fresh;
        WriteUpdateRow(fresh, "orvex-race", -1, {name});
        Write("master-new-row", 5, fresh);
    }
    {
        BitStream stream;
        WriteQuery(stream, "orvex-race");
        Write("master-query", 6, stream);
        BitStream removal;
        WriteRemoveRow(removal, "orvex-race", 17);
        // Query and removal share case 6 and bit 3 tells them apart: 14 % 8 is 6 with the bit set,
        // which selects ReadRemoveRow, while the plain 6 above selects ReadQuery.
        Write("master-remove-row", 6 | 8, removal);
    }
    {
        BitStream stream;
        NetAddress address;
        address.host = 0x0100007F;
        address.port = 25000;
        // One value for each reader in ReadEveryField, in the order it tries them. That loop
        // begins every round with the address and moves on only when a read fails, so it need not
        // get these values back one by one.
        stream.WriteAddress(address);
        stream.WriteUInt64(99);
        stream.WriteUInt16(7);
        stream.WriteField(3, 5);
        stream.WriteBit(true);
        Write("fields", 7, stream);
    }
    return 0;
}
