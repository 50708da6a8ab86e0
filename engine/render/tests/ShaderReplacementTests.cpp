/*
 * Checks the order in which replacement-shader draw items are sorted, one key at a time: each pair
 * of items ties on the earlier keys and differs on the one named.
 */
#include "engine/render/ShaderReplacement.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Orvex
{
namespace
{
ReplacementDrawItem Item(int16_t layer, int16_t order, int subShader, float distance, uint16_t orderValue)
{
    ReplacementDrawItem item;
    item.sortingLayer = layer;
    item.sortingOrder = order;
    item.subShaderIndex = subShader;
    item.distance = distance;
    item.sortingOrderValue = orderValue;
    return item;
}

TEST(ShaderReplacementOrder, KeysDecideInTurn)
{
    struct Case
    {
        const char* what;
        ReplacementDrawItem first;
        ReplacementDrawItem second;
    };
    // The key after the deciding one favours the other item, so taking them out of turn fails: in
    // the second row order -2 beats 1 although subshader 3 would lose to 0.
    const Case cases[] = {
        {"sorting layer ascending", Item(-1, 5, 3, -1, 0), Item(0, 0, 0, -9, 9)},
        {"sorting order ascending", Item(0, -2, 3, -1, 0), Item(0, 1, 0, -9, 9)},
        {"subshader ascending", Item(0, 0, 0, -9, 0), Item(0, 0, 1, -1, 9)},
        {"distance descending (near first)", Item(0, 0, 0, -1, 0), Item(0, 0, 0, -4, 9)},
        {"sorting order value descending", Item(0, 0, 0, -1, 7), Item(0, 0, 0, -1, 2)},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(CompareReplacementItems(c.first, c.second)) << c.what;
        EXPECT_FALSE(CompareReplacementItems(c.second, c.first)) << c.what;
    }
    // Items equal on every key are neither before nor after each other.
    const ReplacementDrawItem tie = Item(1, 1, 1, -1, 1);
    // Sorting algorithms such as std::sort need this strictness; a comparison that is true for
    // equal items breaks them.
    EXPECT_FALSE(CompareReplacementItems(tie, tie));
}

} // namespace
} // namespace Orvex
