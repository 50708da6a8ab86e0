#pragma once

// Streams a download's body into an output stream and counts the bytes
// taken. A chunk whose write fails is logged, not counted, and answered
// with 0, which ends the transfer.

#include "cloud/framework/io/OutputStream.h"

#include <cstdint>

namespace tmv
{

struct HttpDataWriter
{
    lang::Ptr<io::OutputStream> stream;
    int32_t count = 0;

    unsigned long writeFunc(const char* data, unsigned long length);
};

} // namespace tmv
