#pragma once

#include "cloud/framework/lang/Object.h"

namespace lang
{

// Scope for platform objects released in bulk. Every thread body runs in
// one; this platform has nothing to drain, so the scope is empty.
class AutoreleasePool : public Object
{
};

} // namespace lang
