// The storage service's answers: every reader either gives its result or
// throws the service exception with code -2, nothing else.
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/storage/StorageJsonParser.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

template <class Read>
void expectCodeMinusTwo(Read read)
{
    try
    {
        read();
    }
    catch (const tmv::CloudServiceException& e)
    {
        if (e.getCode() != -2)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    expectCodeMinusTwo([&] { tmv::StorageJsonParser::toHash(text); });
    expectCodeMinusTwo([&] { tmv::StorageJsonParser::toHashAndValue(text); });
    expectCodeMinusTwo([&] { tmv::StorageJsonParser::toEncoding(text); });
    expectCodeMinusTwo([&] { tmv::StorageJsonParser::toAccountStates(text); });
    return 0;
}
