#pragma once

// A master server of the tests' own on 127.0.0.1: one table of rows, which
// registrations fill (row identifiers from 7 up) and queries return; Serve
// answers what arrived.

#include "engine/network/MasterServerMessages.h"
#include "platform/network/NetPeer.h"

#include <string>
#include <vector>

namespace Orvex
{
struct LoopbackMasterServer
{
    NetPeer peer;
    std::vector<MasterRow> rows;
    std::vector<int32_t> rowIDs;
    std::vector<int32_t> removed;
    int32_t nextID = 7;

    LoopbackMasterServer() { peer.Startup(8, 0); }
    uint16_t Port() const { return peer.GetExternalAddress().port; }

    void Serve()
    {
        NetPacket packet;
        while (peer.Receive(packet))
        {
            BitStream in(packet.data.data(), packet.data.size());
            in.SetReadOffset(8);
            std::string type;
            int32_t row = -1;
            std::vector<MasterCell> cells;
            BitStream reply;
            if (packet.data[0] == kMsgMasterUpdateRow && ReadUpdateRow(in, type, row, cells))
            {
                MasterRow stored(4, MasterCell{"", MasterCell::kNumeric, 0, {}, {}});
                stored.insert(stored.end(), cells.begin(), cells.end());
                stored.push_back({"", MasterCell::kString, 0, "tag", {}});
                rows.push_back(stored);
                rowIDs.push_back(nextID);
                reply.WriteUInt8(kMsgMasterRowIdentifier);
                reply.WriteInt32(nextID++);
            }
            else if (packet.data[0] == kMsgMasterQuery && ReadQuery(in, type))
            {
                reply.WriteUInt8(kMsgMasterQueryResult);
                WriteTable(reply, rows);
            }
            else if (packet.data[0] == kMsgMasterRemoveRow && ReadRemoveRow(in, type, row))
                removed.push_back(row);
            if (reply.BitsUsed() > 0)
                peer.Send(reply, NetReliability::kReliableOrdered, 0, packet.sender);
        }
    }
};

} // namespace Orvex
