#pragma once

// The identity of a network view and its compact wire form: 16 bits for
// small scene or allocated IDs, 32 bits for larger ones; IDs beyond the
// 32-bit ranges are not written. A damaged or short form reads as the zero
// view ID, which no view carries.

#include "platform/network/BitStream.h"

#include <cstdint>
#include <string>

namespace Orvex
{
struct NetworkViewID
{
    enum Type : uint32_t
    {
        kAllocated = 0,
        kScene = 1,
    };

    uint32_t levelPrefix = 0; // scene IDs only; not serialized
    uint32_t id = 0;
    uint32_t type = kAllocated;

    static NetworkViewID Scene(uint32_t id, uint32_t prefix = 0) { return {prefix, id, kScene}; }
    static NetworkViewID Allocated(uint32_t id) { return {0, id, kAllocated}; }

    bool IsScene() const { return type == kScene; }
    bool IsZero() const { return levelPrefix == 0 && id == 0 && type == 0; }
    bool operator==(const NetworkViewID& o) const
    {
        return levelPrefix == o.levelPrefix && id == o.id && type == o.type;
    }
    bool operator!=(const NetworkViewID& o) const { return !(*this == o); }
    std::string ToString() const;

    // Stored with scenes without the level prefix.
    static const char* GetTypeString() { return "NetworkViewID"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(id, "m_ID");
        transfer.Transfer(type, "m_Type");
    }
};

// False when the ID lies outside every compact range (nothing is written).
bool WriteNetworkViewID(BitStream& stream, const NetworkViewID& viewID);
// False, with the zero view ID, on a short form.
bool ReadNetworkViewID(BitStream& stream, NetworkViewID& viewID);
bool ReadNetworkViewID(BitStream::Reader& reader, NetworkViewID& viewID);

} // namespace Orvex
