#pragma once

// The generator texts of the data builder are ";"-separated commands.

#include <string>
#include <vector>

namespace Orvex
{
// The non-blank commands of text, in order.
std::vector<std::string> SplitGeneratorCommands(const std::string& text);

} // namespace Orvex
