#pragma once

#include "cloud/framework/lang/Object.h"

#include <string>

namespace pf
{

class UUID : public lang::Object
{
public:
    // A new random identifier: 36 characters, upper-case hexadecimal in
    // groups of 8-4-4-4-12 joined by '-'.
    std::string generateUUID();
};

} // namespace pf
