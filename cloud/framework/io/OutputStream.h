#pragma once

#include "cloud/framework/lang/Object.h"

#include <cstdint>
#include <string>

namespace io
{

// Sink of bytes, held through lang::Ptr.
class OutputStream : public lang::Object
{
public:
    // Writes all `count` bytes or throws io::IOException.
    virtual void write(const void* data, int32_t count) = 0;
    virtual std::string getName() = 0;
};

} // namespace io
