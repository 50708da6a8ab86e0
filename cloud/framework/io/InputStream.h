#pragma once

#include "cloud/framework/lang/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace io
{

// Source of bytes, held through lang::Ptr.
class InputStream : public lang::Object
{
public:
    // Copies up to `count` bytes and returns how many; 0 at the end.
    virtual int32_t read(void* buffer, int32_t count) = 0;
    // Moves forward up to `count` bytes and returns how many.
    virtual int32_t skip(int32_t count) = 0;
    // `whence`: 0 from the start, 1 from the current position, 2 from the end.
    virtual bool seek(int32_t offset, int32_t whence) = 0;
    // Bytes left; negative when the length is unknown.
    virtual int32_t available() = 0;
    // The file path, or a label, for messages.
    virtual std::string getName() = 0;
};

// Replaces `out` with the rest of `in`.
void readAll(std::vector<char>& out, InputStream& in);

} // namespace io
