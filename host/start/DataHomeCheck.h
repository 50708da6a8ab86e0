#pragma once

// The data home checked once at start: one the player cannot make or write
// (a path through a file, a read-only disk) lets the game play on without
// keeping anything, so the player says so first, in one line, before the
// parts that fail to save each say it in their own terms.

#include <string>

namespace Orvex
{

// The line telling that the data home cannot be written, or empty when it
// can (a missing one is made).
std::string UnwritableDataHomeNotice();

} // namespace Orvex
