/*
 * Checks that the label table reads zero before its first fill, that each label then reads its own
 * number, that the index past the end reads zero, and that filling twice is harmless.
 */
#include "engine/scripting/MemoryLabelTable.h"

#include <gtest/gtest.h>

// Nothing else in this executable fills the table.
TEST(MemoryLabelTable, ReadsZeroUntilFilledThenEachLabelsOwnNumber)
{
    for (int label = 0; label < kMemLabelCount; ++label)
        EXPECT_EQ(0, GetMemoryLabelWord(label)) << label;

    InitializeMemoryLabels();
    EXPECT_EQ(85, GetMemoryLabelWord(kMemWinRTTLS));
    EXPECT_EQ(kMemTempAlloc, GetMemoryLabelWord(kMemTempAlloc));
    EXPECT_EQ(0, GetMemoryLabelWord(kMemLabelCount)) << "no word beyond the 86";

    InitializeMemoryLabels();
    for (int label = 0; label < kMemLabelCount; ++label)
        EXPECT_EQ(label, GetMemoryLabelWord(label));
}
