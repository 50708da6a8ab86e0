#pragma once

namespace Orvex
{
// Fixed fog models. The device keeps one program variant per mode; unknown
// marks device state that must be set again before use.
enum FogMode
{
    kFogUnknown = -1,
    kFogDisabled = 0,
    kFogLinear = 1,
    kFogExp = 2,
    kFogExp2 = 3,
    kFogModeCount = 4,
};

} // namespace Orvex
