#include "engine/base/internal/MemoryLabelTable.h"
#include "engine/base/internal/ProcessMemoryManager.h"

#include <gtest/gtest.h>

namespace Orvex
{
// The words are filled by the first request for the memory manager, which in
// a program with the engine's operator new happens before main.
TEST(MemoryLabelTable, FilledByTheMemoryManagerWithEachLabelsOwnNumber)
{
    GetMemoryManager();
    EXPECT_EQ(85, GetMemoryLabelWord(kMemWinRTTLS));
    EXPECT_EQ(kMemTempAlloc, GetMemoryLabelWord(kMemTempAlloc));
    EXPECT_EQ(0, GetMemoryLabelWord(kMemLabelCount)) << "no word beyond the 86";
    EXPECT_EQ(0, GetMemoryLabelWord(-1));

    InitializeMemoryLabels();
    for (int label = 0; label < kMemLabelCount; ++label)
        EXPECT_EQ(label, GetMemoryLabelWord(label)) << label;
}

} // namespace Orvex
