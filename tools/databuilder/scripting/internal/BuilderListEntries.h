#pragma once

// A new entry of a script component's list, as a fresh instance of the
// entry class holds it, for the data builder's lists that the description
// grows.

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
class Object;

// The data of a fresh entry of the list at listPath (field names without
// indices, "rows.cells") of a script component whose script is bound; false
// when the path names no list of class entries of its script.
bool FreshListEntryForBuilder(const Object& component, const std::string& listPath, std::vector<std::uint8_t>& entry);

} // namespace Orvex
