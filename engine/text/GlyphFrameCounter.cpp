/*
 * Holds one process-wide count that only AdvanceGlyphFrameCounter changes.
 */
#include "engine/text/GlyphFrameCounter.h"

namespace Orvex
{
namespace
{
int g_GlyphFrameCounter = 0;
}

int GetGlyphFrameCounter()
{
    return g_GlyphFrameCounter;
}

void AdvanceGlyphFrameCounter()
{
    ++g_GlyphFrameCounter;
}

} // namespace Orvex
