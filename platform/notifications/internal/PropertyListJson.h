#pragma once

// Property-list values in the schedule file: each value an object whose one
// key names its kind.

#include "platform/foundation/PropertyList.h"

#include <nlohmann/json.hpp>

namespace platform
{
nlohmann::json PropertyListToJson(const PropertyListValue& value);
PropertyListValue PropertyListFromJson(const nlohmann::json& json);

} // namespace platform
