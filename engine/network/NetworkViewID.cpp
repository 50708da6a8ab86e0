/*
 * Packs a view ID into 16 or 32 bits and reads it back. Leading flag bits choose the form and
 * fixed-width fields follow, so writer and reader must agree on flag order and widths. Both public
 * readers share one template.
 */
#include "engine/network/NetworkViewID.h"

#include "engine/base/Log.h"

namespace Orvex
{
std::string NetworkViewID::ToString() const
{
    if (IsScene())
        return LogFormat("SceneID: %u Level Prefix: %u", id, levelPrefix);
    return LogFormat("AllocatedID: %u", id);
}

bool WriteNetworkViewID(BitStream& stream, const NetworkViewID& v)
{
    // Tried first, so the 16-bit form is used whenever both values fit: 2 flag bits + 4 + 10.
    // Scene ID 5 with prefix 16 overflows the 4-bit prefix and takes the 32-bit form below.
    if (v.IsScene() && v.id < 1024 && v.levelPrefix <= 15)
    {
        stream.WriteBit(false);
        stream.WriteBit(false);
        stream.WriteField(v.levelPrefix, 4);
        stream.WriteField(v.id, 10);
    }
    else if (v.IsScene() && v.id < 16384 && v.levelPrefix < 32768)
    {
        stream.WriteBit(true);
        stream.WriteBit(false);
        stream.WriteBit(false);
        stream.WriteField(v.levelPrefix, 15);
        stream.WriteField(v.id, 14);
    }
    else if (!v.IsScene() && v.id < 16384)
    {
        stream.WriteBit(false);
        stream.WriteBit(true);
        stream.WriteField(v.id, 14);
    }
    else if (!v.IsScene() && v.id < (1u << 29))
    {
        stream.WriteBit(true);
        stream.WriteBit(false);
        stream.WriteBit(true);
        stream.WriteField(v.id, 29);
    }
    else
        return false;
    return true;
}

namespace
{
// Over a stream or a reader of one, which read alike.
template <class Source>
bool ReadViewID(Source& stream, NetworkViewID& v)
{
    v = {};
    // No form is shorter than 16 bits, so past this test the 14 bits behind a short form's two
    // flags are sure to be there.
    if (stream.UnreadBits() < 16)
        return false;
    bool longForm = false, second = false;
    stream.ReadBit(longForm);
    stream.ReadBit(second);
    if (!longForm)
    {
        if (second)
        {
            v.type = NetworkViewID::kAllocated;
            return stream.ReadField(v.id, 14);
        }
        v.type = NetworkViewID::kScene;
        return stream.ReadField(v.levelPrefix, 4) && stream.ReadField(v.id, 10);
    }
    size_t width = second ? 64 : 32;
    bool allocated = false;
    // Two bits of the width are already consumed, so a 32-bit form needs 30 more: the type flag
    // and 29 bits of fields.
    if (stream.UnreadBits() < width - 2 || !stream.ReadBit(allocated))
    {
        v = {};
        return false;
    }
    v.type = allocated ? NetworkViewID::kAllocated : NetworkViewID::kScene;
    if (width == 64)
        return true; // accepted, but carries no values
    if (allocated)
        return stream.ReadField(v.id, 29);
    return stream.ReadField(v.levelPrefix, 15) && stream.ReadField(v.id, 14);
}
} // namespace

bool ReadNetworkViewID(BitStream& stream, NetworkViewID& viewID)
{
    return ReadViewID(stream, viewID);
}

bool ReadNetworkViewID(BitStream::Reader& reader, NetworkViewID& viewID)
{
    return ReadViewID(reader, viewID);
}

} // namespace Orvex
