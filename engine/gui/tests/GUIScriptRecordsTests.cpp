// Style records and their liveness check, which remembers the styles it
// found live: remembering must never outlive the record.

#include "engine/gui/GUIScriptRecords.h"
#include "engine/gui/GUIStyle.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Orvex
{

TEST(GUIScriptRecordsTest, AStyleIsLiveFromMadeToFreedHoweverOftenItWasAsked)
{
    // More styles than the check remembers, so places are shared and taken over.
    std::vector<GUIStyle*> styles;
    for (int i = 0; i < 200; ++i)
        styles.push_back(MakeScriptStyleRecord(nullptr));
    for (int round = 0; round < 3; ++round)
        for (GUIStyle* style : styles)
            EXPECT_TRUE(IsLiveStyleRecord(style));

    GUIStyle* freed = styles[57];
    FreeScriptStyleRecord(freed);
    EXPECT_FALSE(IsLiveStyleRecord(freed));
    for (GUIStyle* style : styles)
        EXPECT_EQ(IsLiveStyleRecord(style), style != freed);

    // Another thread remembers on its own and forgets what this one freed.
    GUIStyle* other = styles[3];
    bool seenThere = false;
    std::thread([&] { seenThere = IsLiveStyleRecord(other); }).join();
    EXPECT_TRUE(seenThere);
    FreeScriptStyleRecord(other);
    std::thread([&] { seenThere = IsLiveStyleRecord(other); }).join();
    EXPECT_FALSE(seenThere);

    EXPECT_FALSE(IsLiveStyleRecord(nullptr));
    for (GUIStyle* style : styles)
        if (style != freed && style != other)
            FreeScriptStyleRecord(style);
}

} // namespace Orvex
