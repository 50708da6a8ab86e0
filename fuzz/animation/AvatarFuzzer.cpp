// Hands arbitrary bytes to the avatar's stream reader and to OpenBlob, raw or
// as byte patches over a valid fixture (so the search gets past the counts),
// then walks whatever was accepted: the read avatar is written back and
// checked for consistency, the opened blob is flattened (every offset
// followed). A damaged avatar must be refused or stay within its memory.
//
//   build-clang/fuzz/animation/fuzz_animation_avatar -max_total_time=300
//
// First input byte: 0 raw stream, 1 raw flat blob, 2 patches over a stream,
// 3 patches over a flat blob; the rest is the bytes or (offset lo, offset hi,
// value) patches.

#include "engine/animation/AvatarData.h"
#include "engine/animation/BlobFlatten.h"
#include "engine/animation/tests/support/TestAvatar.h"
#include "engine/base/Log.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/CacheReader.h"
#include "engine/transfer/CacheWriter.h"

#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Orvex
{
namespace
{
std::vector<std::uint8_t> writeAvatar(AvatarData& avatar)
{
    std::vector<std::uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    BinaryWriteTransfer transfer;
    transfer.GetCursor().Begin(writer);
    avatar.TransferWrite(transfer);
    transfer.GetCursor().Complete();
    return bytes;
}

const std::vector<std::uint8_t>& fixtureStream()
{
    static const std::vector<std::uint8_t> bytes = []
    {
        AvatarData avatar;
        animation_test::BuildTestAvatar(avatar);
        return writeAvatar(avatar);
    }();
    return bytes;
}

const std::vector<std::uint8_t>& fixtureBlob()
{
    static const std::vector<std::uint8_t> bytes = []
    {
        AvatarData avatar;
        return FlattenBlob(*animation_test::BuildTestAvatar(avatar));
    }();
    return bytes;
}

void applyPatches(std::vector<std::uint8_t>& bytes, const std::uint8_t* data, std::size_t size)
{
    for (std::size_t i = 0; i + 3 <= size; i += 3)
    {
        const std::size_t offset = (std::size_t(data[i]) | (std::size_t(data[i + 1]) << 8)) % bytes.size();
        bytes[offset] = data[i + 2];
    }
}

void readStream(const std::vector<std::uint8_t>& bytes)
{
    MemoryCacheReader reader(bytes);
    BinaryReadTransfer transfer;
    transfer.GetCursor().Begin(reader, 0, bytes.size());
    AvatarData avatar;
    avatar.TransferRead(transfer);
    transfer.GetCursor().End();
    if (!avatar.GetAsset())
        return;
    avatar.CheckConsistency();
    (void)avatar.IsHuman();
    (void)writeAvatar(avatar);
    (void)FlattenBlob(*avatar.GetAsset());
}

void openBlob(const std::vector<std::uint8_t>& bytes)
{
    // A 16-aligned copy of exactly the input's size, so ASan sees any read past it.
    if (bytes.empty())
        return;
    std::uint8_t* storage = static_cast<std::uint8_t*>(::operator new(bytes.size(), std::align_val_t(16)));
    std::memcpy(storage, bytes.data(), bytes.size());
    if (AvatarConstant* constant = OpenBlob<AvatarConstant>(storage, bytes.size()))
        (void)FlattenBlob(*constant);
    ::operator delete(storage, std::align_val_t(16));
}

// The reader reports corrupt data through the log; keep the run quiet.
int silent(int, const char*, va_list)
{
    return 0;
}
} // namespace
} // namespace Orvex

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Orvex::SetConsolePrintHook(&Orvex::silent);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvex;
    if (size < 1)
        return 0;
    const std::uint8_t mode = data[0] % 4;
    ++data;
    --size;
    std::vector<std::uint8_t> bytes;
    if (mode == 0 || mode == 1)
        bytes.assign(data, data + size);
    else
    {
        bytes = mode == 2 ? fixtureStream() : fixtureBlob();
        applyPatches(bytes, data, size);
    }
    if (mode % 2 == 0)
        readStream(bytes);
    else
        openBlob(bytes);
    return 0;
}
