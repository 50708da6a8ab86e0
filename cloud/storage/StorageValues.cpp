// The two encodings values travel in: "SDKv1" (the bytes unchanged) and
// "SDKv2" (base64url of an LZMA blob with its 13-byte header).

#include "cloud/core/encoding/Lzma.h"
#include "cloud/framework/lang/Exception.h"
#include "cloud/framework/util/BaseN.h"
#include "cloud/storage/internal/StorageImpl.h"

namespace tmv
{

namespace
{

const char PLAIN[] = "SDKv1";
constexpr size_t LZMA_HEADER = 13;

} // namespace

std::string StorageImpl::encodeValue(const std::string& value, const std::string& encoding)
{
    if (encoding == PLAIN)
        return value;
    return util::Base64::encode(compressLzma(value));
}

std::string StorageImpl::decodeValue(const std::string& value, const std::string& encoding)
{
    if (encoding == PLAIN)
        return value;
    std::string blob;
    try
    {
        blob = util::Base64::decode(value);
    }
    catch (const lang::Exception& e)
    {
        throw CloudServiceException(e.what(), -2);
    }
    if (blob.size() < LZMA_HEADER)
        throw CloudServiceException("Storage: the stored value is not a compressed value", -2);
    size_t declared = 0;
    for (int i = 0; i < 4; ++i)
        declared |= size_t(static_cast<unsigned char>(blob[5 + i])) << (8 * i);
    // The decoder gives an empty text for every failure; only a declared
    // length of 0 makes that the value.
    std::string decoded = decompressLzma(blob, MAX_DECODED_VALUE);
    if (decoded.size() != declared)
        throw CloudServiceException("Storage: the stored value does not decompress", -2);
    return decoded;
}

} // namespace tmv
