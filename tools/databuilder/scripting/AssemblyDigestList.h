#pragma once

// Writes the digest list of a folder's script assemblies beside them, for
// the player to check each assembly before loading it.

#include <string>

namespace Orvex
{
// Lists every ".dll" of the folder, by name; false with an error text.
bool WriteAssemblyDigestList(const std::string& folder, std::string& error);

} // namespace Orvex
