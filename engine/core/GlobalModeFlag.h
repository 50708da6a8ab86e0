#pragma once

// The engine's world-playing flag (a byte): 1 while the world plays, which
// the player always does. Tools that load content without playing it clear
// it; components that only act in a playing world test it.

#include <cstdint>

namespace Orvex
{
inline std::uint8_t& GlobalModeFlagStorage()
{
    static std::uint8_t flag = 1;
    return flag;
}

inline std::uint8_t GetGlobalModeFlag()
{
    return GlobalModeFlagStorage();
}

inline void SetGlobalModeFlag(std::uint8_t flag)
{
    GlobalModeFlagStorage() = flag;
}

} // namespace Orvex
