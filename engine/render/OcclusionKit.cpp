/*
 * One global pointer selects the occlusion kit, starting at the built-in kit, which copies tome
 * bytes and answers every box visible.
 */
#include "engine/render/OcclusionKit.h"

namespace Orvex
{
struct IOcclusionKit::Tome
{
    std::vector<uint8_t> bytes;
};

namespace
{
class NullOcclusionKit final : public IOcclusionKit
{
public:
    Tome* LoadTome(const uint8_t* data, size_t size) override
    {
        if (data == nullptr || size == 0)
            return nullptr;
        // The vector copies the input, so the tome doesn't depend on the caller's buffer; it lives
        // until ReleaseTome.
        return new Tome{std::vector<uint8_t>(data, data + size)};
    }
    bool IsDeprecatedTome(const Tome&) const override { return false; }
    const std::vector<uint8_t>& GetTomeBytes(const Tome& tome) const override { return tome.bytes; }
    void ReleaseTome(Tome* tome) override { delete tome; }
    int GetObjectCount(const Tome&) const override { return 0; }
    int GetGateCount(const Tome&) const override { return 0; }
    bool IsBoxVisible(const Tome&, const Vector3f&, const Vector3f&) const override { return true; }
};

NullOcclusionKit s_NullKit;
IOcclusionKit* s_Kit = &s_NullKit;
} // namespace

IOcclusionKit& GetOcclusionKit()
{
    return *s_Kit;
}

void SetOcclusionKit(IOcclusionKit* kit)
{
    // Null puts the built-in kit back, so GetOcclusionKit has an object to return.
    s_Kit = kit != nullptr ? kit : &s_NullKit;
}

} // namespace Orvex
