#include "cloud/core/requests/HttpDataWriter.h"

#include "cloud/framework/lang/Log.h"

#include <exception>

namespace tmv
{

unsigned long HttpDataWriter::writeFunc(const char* data, unsigned long length)
{
    try
    {
        stream->write(data, static_cast<int32_t>(length));
        count += static_cast<int32_t>(length);
        return length;
    }
    catch (const std::exception& e)
    {
        lang::log::log("HttpDataWriter", "cloud/core/HttpDataWriter", "writeFunc", __LINE__, lang::log::ERROR,
                       "Write failed: %s", e.what());
        return 0;
    }
}

} // namespace tmv
