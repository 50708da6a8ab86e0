// A packer given kOverwrite writes the kept state over its output's old
// bytes and sizes it when it ends; the stream and what is kept must be those
// of an append to an empty output, whatever the output held before.

#include "engine/network/ObservedStates.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Orvex;

namespace
{
struct Packed
{
    std::vector<uint8_t> bits;
    size_t bitCount = 0;
    std::vector<uint8_t> kept;
    bool ok = true;
};

TransformState Moved(float x)
{
    TransformState state;
    state.position[0] = x;
    state.rotation[1] = 0.5f;
    state.scale[2] = 3;
    return state;
}

// Sends (or, given a stream, receives) a transform and then an animation
// state over base, into an output that starts as given.
Packed Pack(const std::vector<uint8_t>* base, std::vector<uint8_t> output, StatePacker::OutputMode mode,
            BitStream* from = nullptr)
{
    BitStream own;
    BitStream& stream = from != nullptr ? *from : own;
    TransformState transform = Moved(2);
    std::vector<AnimationStateRecord> animation = {{true, 0.25f, 4}};
    Packed packed;
    {
        StatePacker packer(stream, from != nullptr, base, &output, mode);
        SerializeTransformState(packer, transform);
        SerializeAnimationStates(packer, animation);
        packer.FinishOutput();
        packed.ok = packer.ReadOK();
        packed.kept = output; // whole once finished, still in the packer's scope
    }
    EXPECT_EQ(output, packed.kept) << "the packer's end changed the output again";
    packed.bitCount = stream.BitsUsed();
    packed.bits.assign(stream.Data(), stream.Data() + stream.BytesUsed());
    return packed;
}
} // namespace

TEST(StatePackerOverwrite, KeepsWhatAnAppendToAnEmptyOutputKeeps)
{
    std::vector<uint8_t> base;
    {
        BitStream s;
        TransformState first = Moved(1);
        std::vector<AnimationStateRecord> animation = {{false, 0.25f, 1}};
        StatePacker packer(s, false, nullptr, &base);
        SerializeTransformState(packer, first);
        SerializeAnimationStates(packer, animation);
    }
    const std::vector<uint8_t> empty;
    const Packed reference = Pack(&base, {}, StatePacker::kAppend);
    ASSERT_EQ(reference.kept.size(), base.size());

    struct Case
    {
        const char* name;
        std::vector<uint8_t> output;
    };
    const Case cases[] = {
        {"empty", {}},
        {"shorter", std::vector<uint8_t>(7, 0xAB)},
        {"as long", std::vector<uint8_t>(base.size(), 0xCD)},
        {"longer", std::vector<uint8_t>(base.size() + 33, 0xEF)},
    };
    for (const Case& c : cases)
    {
        const Packed sent = Pack(&base, c.output, StatePacker::kOverwrite);
        EXPECT_EQ(sent.bitCount, reference.bitCount) << c.name;
        EXPECT_EQ(sent.bits, reference.bits) << c.name;
        EXPECT_EQ(sent.kept, reference.kept) << c.name;

        // Receiving over the same base keeps the same bytes.
        BitStream in(reference.bits.data(), reference.bits.size(), reference.bitCount);
        const Packed received = Pack(&base, c.output, StatePacker::kOverwrite, &in);
        EXPECT_TRUE(received.ok) << c.name;
        EXPECT_EQ(received.kept, reference.kept) << c.name;

        // An initial state over an empty base, too.
        const Packed initial = Pack(&empty, c.output, StatePacker::kOverwrite);
        EXPECT_EQ(initial.kept, Pack(&empty, {}, StatePacker::kAppend).kept) << c.name;
    }
}

// The output given as its own base: the kept state replaces the base whole.
TEST(StatePackerOverwrite, AnOutputThatIsTheBaseEndsAsTheKeptState)
{
    std::vector<uint8_t> base;
    {
        BitStream s;
        TransformState first = Moved(1);
        StatePacker packer(s, false, nullptr, &base);
        SerializeTransformState(packer, first);
    }
    std::vector<uint8_t> expected;
    BitStream separate;
    TransformState next = Moved(5);
    {
        StatePacker packer(separate, false, &base, &expected);
        SerializeTransformState(packer, next);
    }
    std::vector<uint8_t> both = base;
    BitStream shared;
    {
        StatePacker packer(shared, false, &both, &both, StatePacker::kOverwrite);
        SerializeTransformState(packer, next);
    }
    EXPECT_EQ(both, expected);
    ASSERT_EQ(shared.BitsUsed(), separate.BitsUsed());
    EXPECT_EQ(std::memcmp(shared.Data(), separate.Data(), separate.BytesUsed()), 0);
}

// A read that runs out leaves what the output holds for the caller to
// drop; finishing still sizes it to what was written, never past it.
TEST(StatePackerOverwrite, AShortReadStillEndsWithAnOutputOfWhatWasWritten)
{
    std::vector<uint8_t> base;
    BitStream s;
    {
        TransformState sent = Moved(9);
        StatePacker packer(s, false, &base, nullptr);
        SerializeTransformState(packer, sent);
    }
    BitStream cut(s.Data(), s.BytesUsed(), s.BitsUsed() - 1);
    std::vector<uint8_t> output(200, 0x11);
    TransformState got;
    const TransformState before = got;
    StatePacker reader(cut, true, &base, &output, StatePacker::kOverwrite);
    SerializeTransformState(reader, got);
    reader.FinishOutput();
    EXPECT_FALSE(reader.ReadOK());
    EXPECT_EQ(output.size(), sizeof(TransformState));
    EXPECT_EQ(std::memcmp(&got, &before, sizeof got), 0);
}
