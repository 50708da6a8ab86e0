#pragma once

// The plain records of a font's glyph table: a rectangle, one glyph
// (where its quad goes, where it samples the texture, how far the pen
// moves) and the kerning pairs. These are the serialized forms of the
// font asset; the glyph key is (index, size, style).

#include "engine/base/math/Rect.h"
#include "engine/transfer/SerializeTraits.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Orvex
{
struct CharacterInfo
{
    std::uint32_t index = 0xFFFFFFFFu; // character code minus the font's start offset
    Rectf uv;                          // texture rectangle, 0..1
    Rectf vert;                        // quad relative to the pen, height negative
    float width = 0.0f;                // advance
    std::int32_t size = 0;             // pixel size rendered at; 0 is the font's own (not serialized)
    std::int32_t style = 0;            // 1 bold, 2 italic (not serialized)
    std::int32_t lastUsedFrame = 0;    // glyph frame counter when last asked for (not serialized)
    bool flipped = false;              // stored turned a quarter turn in the texture

    static const char* GetTypeString() { return "CharacterInfo"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(index, "index");
        transfer.Transfer(uv, "uv");
        transfer.Transfer(vert, "vert");
        transfer.Transfer(width, "width");
        transfer.Transfer(flipped, "flipped");
        transfer.Align();
    }
};

// Kerning offsets by (first, second) character, kept in key order; stored as a "map".
struct KerningTable
{
    using Key = std::pair<std::uint16_t, std::uint16_t>;
    using Entry = std::pair<Key, float>;

    static const char* GetTypeString() { return "map"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(entries);
    }

    // The offset of a pair, found by binary search; false when absent.
    bool Find(std::uint16_t first, std::uint16_t second, float& value) const;
    bool empty() const { return entries.empty(); }

    std::vector<Entry> entries;
};

} // namespace Orvex
