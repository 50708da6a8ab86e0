#include "cloud/core/encoding/Lzma.h"

#include "cloud/framework/lang/Exception.h"
#include "cloud/framework/lang/Log.h"

#include <LzmaDec.h>
#include <LzmaEnc.h>

#include <cstdint>
#include <cstdlib>

namespace tmv
{

namespace
{

constexpr size_t HEADER_SIZE = 13;
constexpr size_t SIZE_OFFSET = LZMA_PROPS_SIZE;
constexpr uint32_t DICTIONARY_SIZE = 16384;

void* allocate(void*, size_t size)
{
    return std::malloc(size);
}
void release(void*, void* address)
{
    std::free(address);
}
ISzAlloc g_allocator = {allocate, release};

#define LZMA_REFUSE(...)                                                                                               \
    lang::log::log("Lzma", "cloud/core/Lzma", "decompressLzma", __LINE__, lang::log::ERROR, __VA_ARGS__)

} // namespace

std::string compressLzma(const std::string& input)
{
    const size_t n = input.size();
    if (n > UINT32_MAX)
        throw lang::Exception(lang::Format("LZMA blob: input of {0} bytes is too large", std::to_string(n)));
    const size_t bound = n + n / 3 + 128;
    std::string blob(HEADER_SIZE + bound, '\0');

    CLzmaEncProps props;
    LzmaEncProps_Init(&props);
    props.level = 5;
    props.dictSize = DICTIONARY_SIZE;
    SizeT streamSize = bound;
    SizeT propsSize = LZMA_PROPS_SIZE;
    auto* out = reinterpret_cast<Byte*>(blob.data());
    const SRes result = LzmaEncode(out + HEADER_SIZE, &streamSize, reinterpret_cast<const Byte*>(input.data()), n,
                                   &props, out, &propsSize, 1, nullptr, &g_allocator, &g_allocator);
    if (result != SZ_OK || propsSize != LZMA_PROPS_SIZE)
        throw lang::Exception(lang::Format("LZMA blob: encoder failed with code {0}", double(result)));
    for (int i = 0; i < 4; ++i)
        out[SIZE_OFFSET + i] = Byte(n >> (8 * i));
    blob.resize(HEADER_SIZE + streamSize);
    return blob;
}

std::string decompressLzma(const std::string& blob, size_t maxSize)
{
    if (blob.size() < HEADER_SIZE)
    {
        LZMA_REFUSE("LZMA blob: %zu bytes are too short for the header", blob.size());
        return std::string();
    }
    const auto* in = reinterpret_cast<const Byte*>(blob.data());
    size_t size = 0;
    for (int i = 0; i < 4; ++i)
        size |= size_t(in[SIZE_OFFSET + i]) << (8 * i);
    if (size > maxSize)
    {
        LZMA_REFUSE("LZMA blob: declared size %zu exceeds the limit of %zu bytes", size, maxSize);
        return std::string();
    }

    std::string output(size, '\0');
    Byte empty = 0;
    Byte* dest = size ? reinterpret_cast<Byte*>(output.data()) : &empty;
    SizeT destLen = size;
    SizeT srcLen = blob.size() - HEADER_SIZE;
    ELzmaStatus status = LZMA_STATUS_NOT_SPECIFIED;
    const SRes result = LzmaDecode(dest, &destLen, in + HEADER_SIZE, &srcLen, in, LZMA_PROPS_SIZE, LZMA_FINISH_END,
                                   &status, &g_allocator);
    if (result != SZ_OK || status != LZMA_STATUS_FINISHED_WITH_MARK || destLen != size)
    {
        LZMA_REFUSE("LZMA blob: decoding failed (code %d, status %d, %zu of %zu bytes)", int(result), int(status),
                    size_t(destLen), size);
        return std::string();
    }
    return output;
}

} // namespace tmv
