#pragma once

// The type and method definitions of an image that declare generic
// parameters (nested types of a generic type declare their own copies): the
// runtime compiles only their instances, so the warm-ups leave them out.
// Read once per image from its generic-parameter table.

#include <mono/metadata/image.h>
#include <mono/metadata/loader.h>

#include <cstdint>
#include <set>

namespace Orvex
{
struct ScriptGenericOwners
{
    std::set<std::uint32_t> types;   // type definition rows
    std::set<std::uint32_t> methods; // method definition rows
};

ScriptGenericOwners FindScriptGenericOwners(MonoImage* image);

// Whether the runtime compiles the method as it stands: code of its own (not
// abstract, not a platform or runtime call) and not a generic method
// definition of the image.
bool IsCompiledAlone(MonoMethod* method, const ScriptGenericOwners& owners);

} // namespace Orvex
