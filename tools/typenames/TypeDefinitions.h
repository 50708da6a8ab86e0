#pragma once

// Finds the classes, structs, unions and enumerations a C++ source defines at
// namespace scope, with their qualified names. A type in an unnamed
// namespace, inside a function or inside another class is local to its place
// and not listed. Comments, string and character literals (raw ones too) and
// preprocessor lines are passed over.

#include <string>
#include <vector>

namespace Orvex
{

struct TypeDefinition
{
    std::string name; // qualified: "Orvex::PixelRect"; a type of the global namespace has no prefix
    int line = 0;
};

std::vector<TypeDefinition> FindNamespaceScopeTypes(const std::string& source);

} // namespace Orvex
