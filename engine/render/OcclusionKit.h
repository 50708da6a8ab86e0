#pragma once

// The layer the engine sees of an occlusion kit: it loads a level's baked
// visibility data (a "tome") from bytes, hands the bytes back for saving and
// answers box visibility. The kit built in answers every box visible, so
// culling stays frustum, layer, distance and LOD; its tome is the level's
// bytes unchanged, so they load and save as they were baked.

#include "engine/base/math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex
{
class IOcclusionKit
{
public:
    struct Tome;

    virtual ~IOcclusionKit() = default;
    // Null when the bytes hold no tome.
    virtual Tome* LoadTome(const uint8_t* data, size_t size) = 0;
    virtual bool IsDeprecatedTome(const Tome& tome) const = 0;
    // The bytes to save: what the tome was loaded from.
    virtual const std::vector<uint8_t>& GetTomeBytes(const Tome& tome) const = 0;
    virtual void ReleaseTome(Tome* tome) = 0;
    virtual int GetObjectCount(const Tome& tome) const = 0;
    virtual int GetGateCount(const Tome& tome) const = 0;
    // True when the box is not occluded for the view the query was made for.
    virtual bool IsBoxVisible(const Tome& tome, const Vector3f& min, const Vector3f& max) const = 0;
};

// The kit in use (the null kit unless one is installed).
IOcclusionKit& GetOcclusionKit();
void SetOcclusionKit(IOcclusionKit* kit);

} // namespace Orvex
