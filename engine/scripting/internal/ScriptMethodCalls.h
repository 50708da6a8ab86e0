#pragma once

// The method tokens a method's code names in its calls: call, callvirt,
// newobj, ldftn and ldvirtftn. Read from the method's own code in its image,
// so a method the runtime made (a wrapper, a delegate's invoke) has none:
// its code's operands are not metadata tokens.

#include <mono/metadata/loader.h>

#include <cstdint>
#include <vector>

namespace Orvex
{
// Each token once, in code order; none for a method without code of its own.
std::vector<std::uint32_t> CalledMethodTokens(MonoMethod* method);

} // namespace Orvex
