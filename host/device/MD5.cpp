/*
 * Hashes the block in one EVP call and fails unless 16 bytes come out.
 */
#include "host/device/MD5.h"

#include <openssl/evp.h>

namespace Orvex
{
bool ComputeMD5(const void* data, std::size_t length, std::uint8_t output[16])
{
    unsigned int size = 0;
    return EVP_Digest(data, length, output, &size, EVP_md5(), nullptr) == 1 && size == 16;
}

} // namespace Orvex
