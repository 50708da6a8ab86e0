#pragma once

// The packed values of one draw for a threaded device: per value parameter
// 16 bytes (a scalar as (x, 0, 0, 0)), per matrix or array a count and its
// floats, per texture an 80-byte binding, per buffer a 4-byte handle, all
// taken from the sheet with the usual fallbacks.

#include <cstdint>
#include <vector>

namespace Orvex
{
class GpuProgramParameters;
}

namespace Orvex::Veltrace
{
class PropertySheet;

// Replaces out with the values of params; sheet may be null.
void PackProgramValues(const GpuProgramParameters& params, const PropertySheet* sheet, std::vector<uint8_t>& out);

} // namespace Orvex::Veltrace
