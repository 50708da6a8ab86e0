#pragma once

// A rectangle of floats: its lower-left corner and its size. Stored with
// version 2 and the fields "x", "y", "width", "height".

namespace Orvex
{
struct Rectf
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const Rectf&) const = default;

    static const char* GetTypeString() { return "Rectf"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
    }
};

} // namespace Orvex
