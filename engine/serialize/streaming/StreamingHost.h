#pragma once

namespace Orvex
{
// What the loading system needs of the player above it. The player's start
// fills these; an empty entry means the player is absent (tools, tests).

struct StreamingHostHooks
{
    // Hands a single level that has been read to the player's level switch.
    void (*completeLevelLoad)(int levelIndex, void* loadedLevel) = nullptr;
};
StreamingHostHooks& GetStreamingHostHooks();

} // namespace Orvex
