#pragma once

// The method tokens a method's code names in its calls (call, callvirt,
// newobj, ldftn and ldvirtftn) and the field tokens of the static fields it
// reads or writes. Read from the method's own code in its image, so a
// method the runtime made (a wrapper, a delegate's invoke) has none: its
// code's operands are not metadata tokens.

#include <mono/metadata/loader.h>

#include <cstdint>
#include <vector>

namespace Orvex
{
struct MethodCodeTokens
{
    std::vector<std::uint32_t> calls;
    std::vector<std::uint32_t> staticFields;
};

// Each token once, in code order; none for a method without code of its own.
MethodCodeTokens ReadMethodCodeTokens(MonoMethod* method);
std::vector<std::uint32_t> CalledMethodTokens(MonoMethod* method);

} // namespace Orvex
