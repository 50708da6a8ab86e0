// Hands arbitrary bytes to the controller's and the avatar's stream readers,
// raw or as byte patches over a valid fixture (so the search gets past the
// counts), then runs what was accepted: a few frames of an animator over
// the read controller, or over a one-state controller with the read avatar.
// Accepted data must evaluate within its records.
//
//   build-clang/fuzz/animation/fuzz_animation_controller -max_total_time=300
//
// First input byte: 0 raw controller, 1 patches over the controller
// fixture, 2 raw avatar, 3 patches over the avatar fixture; the rest is the
// bytes or (offset lo, offset hi, value) patches.

#include "engine/animation/AvatarData.h"
#include "engine/animation/runtime/ControllerData.h"
#include "engine/animation/runtime/ValueArrays.h"
#include "engine/animation/runtime/tests/support/TestAnimator.h"
#include "engine/animation/runtime/tests/support/TestController.h"
#include "engine/animation/tests/support/TestAvatar.h"
#include "engine/base/Log.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/CacheReader.h"
#include "engine/transfer/CacheWriter.h"

#include <cstdarg>
#include <cstdint>
#include <vector>

namespace Orvex
{
namespace
{
constexpr std::uint32_t kClipCount = 3;

template <class Data>
std::vector<std::uint8_t> write(Data& data)
{
    std::vector<std::uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    BinaryWriteTransfer transfer;
    transfer.GetCursor().Begin(writer);
    data.TransferWrite(transfer);
    transfer.GetCursor().Complete();
    return bytes;
}

const std::vector<std::uint8_t>& controllerFixture()
{
    static const std::vector<std::uint8_t> bytes = []
    {
        ControllerData data;
        data.SetConstant(animation_test::BuildTwoStateController(data.GetAllocator()));
        return write(data);
    }();
    return bytes;
}

const std::vector<std::uint8_t>& avatarFixture()
{
    static const std::vector<std::uint8_t> bytes = []
    {
        AvatarData avatar;
        animation_test::BuildTestAvatar(avatar);
        return write(avatar);
    }();
    return bytes;
}

void applyPatches(std::vector<std::uint8_t>& bytes, const std::uint8_t* data, std::size_t size)
{
    for (std::size_t i = 0; i + 3 <= size && !bytes.empty(); i += 3)
    {
        const std::size_t offset = (std::size_t(data[i]) | (std::size_t(data[i + 1]) << 8)) % bytes.size();
        bytes[offset] = data[i + 2];
    }
}

std::vector<animation_test::TestClip> valueClips(kinemora::memory::Allocator& allocator)
{
    std::vector<animation_test::TestClip> clips;
    for (std::uint32_t c = 0; c < kClipCount; ++c)
    {
        animation_test::TestClip clip{animation_test::MakeConstantClip(allocator, {float(c)}), {}};
        clip.curves[kBoundFloat] = {0};
        clips.push_back(clip);
    }
    return clips;
}

void runFrames(animation_test::TestAnimator& animator)
{
    for (int frame = 0; frame < 4; ++frame)
        animator.Frame(0.1f);
}

void readController(const std::vector<std::uint8_t>& bytes)
{
    MemoryCacheReader reader(bytes);
    BinaryReadTransfer transfer;
    transfer.GetCursor().Begin(reader, 0, bytes.size());
    ControllerData data;
    const bool ok = data.TransferRead(transfer, kClipCount);
    transfer.GetCursor().End();
    if (!ok)
        return;
    (void)write(data);
    animation_test::TestAnimator animator;
    AvatarConstant* avatar = animator.constants.Construct<AvatarConstant>();
    animator.Build(data.GetConstant(), avatar, {kValueFloat}, valueClips(animator.constants));
    runFrames(animator);
}

void readAvatar(const std::vector<std::uint8_t>& bytes)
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
    animation_test::TestAnimator animator;
    animation_test::ControllerBuilder b(animator.constants);
    ControllerConstant* controller =
        b.Controller({b.Layer(0)}, {b.Machine({b.State("Idle", b.Leaf(0), {})})}, {});
    animator.Build(controller, avatar.GetAsset(), {kValueFloat}, valueClips(animator.constants));
    runFrames(animator);
}

// The readers report corrupt data through the log; keep the run quiet.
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
    if (mode == 0 || mode == 2)
        bytes.assign(data, data + size);
    else
    {
        bytes = mode == 1 ? controllerFixture() : avatarFixture();
        applyPatches(bytes, data, size);
    }
    if (mode < 2)
        readController(bytes);
    else
        readAvatar(bytes);
    return 0;
}
