#pragma once

// Conversions between triangle strips and triangle lists. Degenerate
// triangles (two equal indices), which strips use as joins, are dropped.

#include <cstdint>
#include <vector>

namespace Orvex
{
// Non-degenerate triangles of the strip.
int CountStripTriangles(const std::uint16_t* strip, int count);
int CountStripTriangles(const std::uint32_t* strip, int count);

// Writes three indices per non-degenerate triangle, flipping every odd one so that all keep the
// first triangle's winding. The destination holds 3 * CountStripTriangles entries.
void WriteStripAsTriangles(const std::uint16_t* strip, int count, std::uint32_t* destination);
void WriteStripAsTriangles(const std::uint32_t* strip, int count, std::uint32_t* destination);
void WriteStripAsTriangles(const std::uint16_t* strip, int count, std::uint16_t* destination);

// Appends the strip's triangles behind the array's contents.
void AppendStripAsTriangles(const std::uint16_t* strip, int count, std::vector<std::uint32_t>& triangles);
void AppendStripAsTriangles(const std::uint32_t* strip, int count, std::vector<std::uint32_t>& triangles);

// True with exactly one strip in strip (capacity fitted to it); false with strip empty
// when the list is empty or cannot be joined into one strip.
bool TriangleListToSingleStrip(const std::uint32_t* triangles, int count, std::vector<std::uint32_t>& strip);

} // namespace Orvex
