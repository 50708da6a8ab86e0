#include "engine/network/ObservedStates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Orvex;

namespace
{
// Writes the animation states over a base and returns the stream's bit count.
size_t WriteAnimation(std::vector<AnimationStateRecord> states, const std::vector<uint8_t>* base,
                      std::vector<uint8_t>& output, bool& written)
{
    BitStream s;
    StatePacker packer(s, false, base, &output);
    SerializeAnimationStates(packer, states);
    written = packer.HasWritten();
    return s.BitsUsed();
}
} // namespace

TEST(StatePacker, AnimationStatesSendBoolBitsAndChangedFloats)
{
    std::vector<uint8_t> base, first, second;
    bool written = false;
    // Delta mode with an empty base: every value behind a change bit.
    EXPECT_EQ(WriteAnimation({{true, 1.0f, 0.5f}}, &base, first, written), 1u + 33 + 33);
    EXPECT_TRUE(written);
    EXPECT_EQ(first.size(), 9u);

    struct Case
    {
        AnimationStateRecord next;
        size_t bits;
        bool written;
    } cases[] = {
        {{true, 1.005f, 0.5f}, 3, false}, // below 0.01: nothing but the bits
        {{true, 1.0f, 0.52f}, 35, true},  // time moved by more than 0.01
        {{false, 1.0f, 0.5f}, 3, true},   // a flipped bool is a change
    };
    for (const Case& c : cases)
    {
        second.clear();
        EXPECT_EQ(WriteAnimation({c.next}, &first, second, written), c.bits);
        EXPECT_EQ(written, c.written);
    }
}

TEST(StatePacker, DeltaDriftAddsUpUntilItPassesTheThreshold)
{
    std::vector<uint8_t> sent;
    float position = 0;
    BitStream s;
    const std::vector<uint8_t> empty;
    StatePacker init(s, false, &empty, &sent);
    init.Serialize(position, 0.00001f);
    int updates = 0;
    for (int step = 0; step < 4; ++step)
    {
        position += 0.000004f;
        std::vector<uint8_t> next;
        BitStream out;
        StatePacker packer(out, false, &sent, &next);
        packer.Serialize(position, 0.00001f);
        updates += packer.HasWritten();
        sent = next;
    }
    EXPECT_EQ(updates, 1); // the third step passes 0.00001 in total
}

TEST(StatePacker, TransformRoundTripsAndAShortReadLeavesTheStateAsItWas)
{
    TransformState sent;
    sent.position[0] = 3;
    sent.rotation[2] = 2; // normalised on arrival
    BitStream s;
    std::vector<uint8_t> noBase, out;
    StatePacker writer(s, false, &noBase, &out);
    SerializeTransformState(writer, sent);

    TransformState got;
    std::vector<uint8_t> received;
    StatePacker reader(s, true, &noBase, &received);
    SerializeTransformState(reader, got);
    EXPECT_TRUE(reader.ReadOK());
    EXPECT_EQ(got.position[0], 3);
    EXPECT_FLOAT_EQ(got.rotation[2], 0.89442718f); // (0, 0, 2, 1) normalised
    EXPECT_EQ(received, out);

    BitStream cut(s.Data(), 5, 40);
    TransformState partial;
    partial.position[0] = -1;
    StatePacker shortReader(cut, true, &received, nullptr);
    SerializeTransformState(shortReader, partial);
    EXPECT_FALSE(shortReader.ReadOK());
    EXPECT_EQ(partial.position[0], -1); // read before the end, but not whole
    EXPECT_EQ(partial.rotation[3], 1);
    EXPECT_EQ(partial.scale[0], 1);
}

// A state is read in place when the stream surely holds it whole (here when
// more follows it), else over a scratch copy; every way of receiving it must
// give the same state and the same kept base.
TEST(StatePacker, AStateReadsAlikeWhetherOrNotMoreFollowsIt)
{
    TransformState base;
    base.position[1] = 5;
    TransformState sent = base;
    sent.position[0] = 3;
    sent.rotation[0] = 1; // normalised on arrival
    std::vector<uint8_t> baseBytes, sentBase;
    {
        BitStream s;
        StatePacker writer(s, false, &sentBase, &baseBytes);
        SerializeTransformState(writer, base);
    }
    BitStream alone, followed;
    for (BitStream* s : {&alone, &followed})
    {
        std::vector<uint8_t> out;
        StatePacker writer(*s, false, &baseBytes, &out);
        SerializeTransformState(writer, sent);
    }
    for (int i = 0; i < 12; ++i)
        followed.WriteUInt32(0);

    struct Case
    {
        const char* name;
        BitStream* stream;
        bool outputOverBase; // the kept state goes over the base it is read against
    };
    const Case cases[] = {
        {"alone", &alone, false},
        {"followed", &followed, false},
        {"followed, output over the base", &followed, true},
    };
    for (const Case& c : cases)
    {
        c.stream->SetReadOffset(0);
        std::vector<uint8_t> kept = baseBytes, received;
        TransformState got;
        StatePacker reader(*c.stream, true, &kept, c.outputOverBase ? &kept : &received);
        SerializeTransformState(reader, got);
        ASSERT_TRUE(reader.ReadOK()) << c.name;
        EXPECT_EQ(got.position[0], 3) << c.name;
        EXPECT_EQ(got.position[1], 5) << c.name;
        EXPECT_FLOAT_EQ(got.rotation[0], 0.70710678f) << c.name; // (1, 0, 0, 1) normalised
        EXPECT_FLOAT_EQ(got.rotation[3], 0.70710678f) << c.name;
        const std::vector<uint8_t>& keptState = c.outputOverBase ? kept : received;
        ASSERT_EQ(keptState.size(), (c.outputOverBase ? 2 : 1) * sizeof(TransformState)) << c.name;
        float keptValues[10];
        std::memcpy(keptValues, keptState.data() + keptState.size() - sizeof(keptValues), sizeof(keptValues));
        EXPECT_EQ(keptValues[0], 3) << c.name;
        EXPECT_EQ(keptValues[1], 5) << c.name;
        EXPECT_EQ(keptValues[3], 1) << c.name; // kept as sent, before normalising
    }
}

TEST(StatePacker, ABaseShorterThanTheStateComparesTheRestWithZero)
{
    // A base of two floats: the first equals the value, the second does not,
    // and the third has no base, so it is compared with zero.
    std::vector<uint8_t> base(2 * sizeof(float));
    const float baseValues[2] = {1.0f, 2.0f};
    std::memcpy(base.data(), baseValues, sizeof baseValues);
    struct Case
    {
        float values[3];
        size_t bits;
        bool written;
    } cases[] = {
        {{1.0f, 2.0f, 0.0f}, 3, false},
        {{1.0f, 5.0f, 0.0f}, 35, true},
        {{1.0f, 2.0f, 7.0f}, 35, true},
        {{4.0f, 5.0f, 7.0f}, 99, true},
    };
    for (Case& c : cases)
    {
        BitStream s;
        std::vector<uint8_t> out;
        StatePacker packer(s, false, &base, &out);
        packer.Serialize(c.values, 3, 0.001f);
        EXPECT_EQ(s.BitsUsed(), c.bits);
        EXPECT_EQ(packer.HasWritten(), c.written);
        float kept[3];
        ASSERT_EQ(out.size(), sizeof kept);
        std::memcpy(kept, out.data(), sizeof kept);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(kept[i], c.values[i]) << i;

        // Read back over the same base, alone in the stream and followed by
        // more bits (where the read need not check the end field by field).
        for (bool followed : {false, true})
        {
            BitStream copy(s.Data(), (s.BitsUsed() + 7) / 8, s.BitsUsed());
            for (int k = 0; followed && k < 4; ++k)
                copy.WriteBitsOf(~uint64_t(0), 50);
            float read[3] = {-1.0f, -1.0f, -1.0f};
            std::vector<uint8_t> received = {9};
            StatePacker reader(copy, true, &base, &received);
            reader.Serialize(read, 3, 0.001f);
            EXPECT_TRUE(reader.ReadOK());
            EXPECT_EQ(copy.ReadOffset(), s.BitsUsed()) << followed;
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(read[i], c.values[i]) << followed << " " << i;
            ASSERT_EQ(received.size(), 1 + sizeof kept);
            EXPECT_EQ(received[0], 9); // appended after what was there
            EXPECT_EQ(std::memcmp(received.data() + 1, out.data(), sizeof kept), 0);
        }
    }
}

// A caller may give one buffer as both base and output: it sends the same
// bits as over a separate base and ends with the base, then what is kept.
TEST(StatePacker, ABaseThatIsAlsoTheOutputSendsAsASeparateOne)
{
    TransformState first;
    first.position[1] = 2.0f;
    std::vector<uint8_t> base;
    BitStream scratch;
    StatePacker init(scratch, false, nullptr, &base);
    SerializeTransformState(init, first);

    TransformState next = first;
    next.position[1] = 3.0f;
    next.scale[2] = 4.0f;
    BitStream separate;
    std::vector<uint8_t> kept;
    StatePacker reference(separate, false, &base, &kept);
    SerializeTransformState(reference, next);

    BitStream shared;
    std::vector<uint8_t> both = base;
    StatePacker packer(shared, false, &both, &both);
    SerializeTransformState(packer, next);
    EXPECT_TRUE(packer.HasWritten());
    ASSERT_EQ(shared.BitsUsed(), separate.BitsUsed());
    EXPECT_EQ(std::memcmp(shared.Data(), separate.Data(), separate.BytesUsed()), 0);
    std::vector<uint8_t> expected = base;
    expected.insert(expected.end(), kept.begin(), kept.end());
    EXPECT_EQ(both, expected);
}

TEST(StatePacker, UnreliableModeWritesBareValues)
{
    BitStream s;
    StatePacker packer(s, false, nullptr, nullptr);
    int32_t n = 5;
    bool flag = false;
    packer.Serialize(n);
    packer.Serialize(flag);
    EXPECT_EQ(s.BitsUsed(), 33u);
    EXPECT_TRUE(packer.HasWritten());
}

TEST(StatePacker, ManyTransformsOverBasesReadBackFromReceivedBytes)
{
    // Each transform changes some values and keeps others; the stream starts
    // off a byte boundary and the last states end at its very last bit.
    constexpr int kCount = 40;
    std::vector<TransformState> sent(kCount);
    std::vector<std::vector<uint8_t>> bases(kCount), outputs(kCount);
    for (int i = 0; i < kCount; ++i)
    {
        BitStream first;
        StatePacker init(first, false, nullptr, &bases[size_t(i)]);
        SerializeTransformState(init, sent[size_t(i)]);
        sent[size_t(i)].position[i % 3] = float(i) + 0.5f;
        sent[size_t(i)].scale[(i + 1) % 3] = float(i % 4); // unchanged when 1
    }
    BitStream s;
    s.WriteBitsOf(5, 3);
    for (int i = 0; i < kCount; ++i)
    {
        StatePacker packer(s, false, &bases[size_t(i)], &outputs[size_t(i)]);
        SerializeTransformState(packer, sent[size_t(i)]);
    }
    BitStream received(s.Data(), s.BytesUsed(), s.BitsUsed());
    uint32_t lead = 0;
    ASSERT_TRUE(received.ReadField(lead, 3));
    for (int i = 0; i < kCount; ++i)
    {
        TransformState got;
        got.position[0] = -7;
        std::vector<uint8_t> kept;
        StatePacker reader(received, true, &bases[size_t(i)], &kept);
        SerializeTransformState(reader, got);
        ASSERT_TRUE(reader.ReadOK()) << i;
        EXPECT_EQ(kept, outputs[size_t(i)]) << i;
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_EQ(got.position[k], sent[size_t(i)].position[k]) << i;
            EXPECT_EQ(got.scale[k], sent[size_t(i)].scale[k]) << i;
        }
        EXPECT_EQ(got.rotation[3], 1) << i;
    }
    EXPECT_EQ(received.UnreadBits(), 0u);
    // One bit more finds the stream's end.
    TransformState extra;
    std::vector<uint8_t> none;
    StatePacker past(received, true, &bases[0], &none);
    SerializeTransformState(past, extra);
    EXPECT_FALSE(past.ReadOK());
}

// Every row length (whole groups of four, remainders, past the longest row
// sent in one step) and every bit offset in the stream: each float goes out
// as its change bit and, when it moved, its value, and the output keeps the
// base for the ones within their threshold. A difference of exactly the
// threshold and a NaN both count as moved.
TEST(StatePacker, FloatsOverAWholeBaseMatchTheBitsWrittenOneByOne)
{
    uint32_t seed = 12345;
    const auto next = [&seed]
    {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int count = 1; count <= 40; ++count)
        for (unsigned lead = 0; lead < 8; ++lead)
        {
            const size_t n = size_t(count);
            std::vector<float> values(n), bases(n), thresholds(n);
            for (int i = 0; i < count; ++i)
            {
                bases[size_t(i)] = float(next() % 1000) * 0.25f;
                thresholds[size_t(i)] = 0.5f;
                const float offsets[] = {0.0f, 0.25f, 0.5f, -0.5f, 3.0f, std::nanf("")};
                values[size_t(i)] = bases[size_t(i)] + offsets[next() % 6];
            }
            std::vector<uint8_t> base(n * sizeof(float)), output;
            std::memcpy(base.data(), bases.data(), base.size());

            BitStream ours, reference;
            ours.WriteBitsOf(0x55, lead);
            reference.WriteBitsOf(0x55, lead);
            std::vector<float> sent = values;
            StatePacker packer(ours, false, &base, &output);
            packer.Serialize(sent.data(), thresholds.data(), count);

            std::vector<float> kept(n);
            bool anyMoved = false;
            for (int i = 0; i < count; ++i)
            {
                const size_t k = size_t(i);
                const bool within = std::fabs(values[k] - bases[k]) < thresholds[k];
                reference.WriteBit(!within);
                if (!within)
                    reference.WriteFloat(values[k]);
                kept[k] = within ? bases[k] : values[k];
                anyMoved = anyMoved || !within;
            }
            ASSERT_EQ(ours.BitsUsed(), reference.BitsUsed()) << count << " floats after " << lead << " bits";
            EXPECT_EQ(std::memcmp(ours.Data(), reference.Data(), reference.BytesUsed()), 0)
                << count << " floats after " << lead << " bits";
            ASSERT_EQ(output.size(), kept.size() * sizeof(float));
            EXPECT_EQ(std::memcmp(output.data(), kept.data(), output.size()), 0) << count << " floats";
            EXPECT_EQ(packer.HasWritten(), anyMoved);
        }
}

namespace
{
// Sends state over base and reads it back over the same base, alone in its
// stream (each field checked against the end) and followed by more bits
// (read unchecked, straight into the state); both reads must keep what was
// sent, as the sender keeps it, with the rotation normalised.
template <class State, class Serialize>
void ExpectStateReadsAsSent(const char* kind, const State& sent, const std::vector<uint8_t>& base,
                            Serialize serialize)
{
    constexpr size_t kFloats = sizeof(State) / sizeof(float);
    std::vector<uint8_t> sentKept;
    BitStream alone;
    {
        State copy = sent;
        StatePacker writer(alone, false, &base, &sentKept);
        serialize(writer, copy);
    }
    BitStream followed(alone.Data(), alone.BytesUsed(), alone.BitsUsed());
    for (int k = 0; k < 8; ++k)
        followed.WriteBitsOf(~uint64_t(0), 50);

    float expected[kFloats];
    std::memcpy(expected, &sent, sizeof(State));
    const float* q = expected + 3;
    const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    for (size_t k = 3; k < 7; ++k)
        expected[k] /= length;

    for (BitStream* stream : {&alone, &followed})
    {
        const char* how = stream == &alone ? "alone" : "followed";
        State got;
        std::vector<uint8_t> kept = {7, 7}; // written over
        StatePacker reader(*stream, true, &base, &kept, StatePacker::kOverwrite);
        serialize(reader, got);
        reader.FinishOutput();
        ASSERT_TRUE(reader.ReadOK()) << kind << ", base of " << base.size() << " bytes, " << how;
        EXPECT_EQ(stream->ReadOffset(), alone.BitsUsed()) << kind << " " << how;
        float values[kFloats];
        std::memcpy(values, &got, sizeof(State));
        for (size_t k = 0; k < kFloats; ++k)
            EXPECT_EQ(values[k], expected[k])
                << kind << ", base of " << base.size() << " bytes, " << how << ", float " << k;
        EXPECT_EQ(kept, sentKept) << kind << ", base of " << base.size() << " bytes, " << how;
    }
}

template <class State>
std::vector<uint8_t> BaseBytes(const State& state, size_t bytes)
{
    std::vector<uint8_t> base(bytes);
    if (bytes > 0) // an empty vector may have no storage at all
        std::memcpy(base.data(), &state, std::min(bytes, sizeof(State)));
    return base;
}
} // namespace

// Each observed kind over every extent of base a receiver meets: its first
// update (an empty base), its later ones (a whole base, some values
// unchanged), a base shorter than the state (the rest compared with zero)
// and one longer than it.
TEST(StatePacker, ObservedStatesReadAsSentOverAnyBase)
{
    TransformState transformBase;
    transformBase.position[1] = 2;
    transformBase.rotation[1] = 0.5f; // the short base's last float, unchanged
    transformBase.scale[2] = 6;
    TransformState transform = transformBase;
    transform.position[0] = 1;
    transform.position[2] = -3;
    transform.rotation[2] = 3;
    transform.rotation[3] = 4;
    transform.scale[1] = 5;

    RigidbodyStateRecord bodyBase;
    bodyBase.rotation[1] = -1;
    bodyBase.velocity[1] = 9;
    bodyBase.angularVelocity[2] = -2;
    RigidbodyStateRecord body = bodyBase;
    body.position[1] = 4;
    body.rotation[0] = 2;
    body.velocity[0] = 0.5f;
    body.angularVelocity[0] = 8;

    const auto transformSerialize = [](StatePacker& p, TransformState& s) { SerializeTransformState(p, s); };
    const auto bodySerialize = [](StatePacker& p, RigidbodyStateRecord& s) { SerializeRigidbodyState(p, s); };
    for (size_t floats : {size_t(0), size_t(5), size_t(10), size_t(13), size_t(14)})
    {
        ExpectStateReadsAsSent("transform", transform, BaseBytes(transformBase, floats * sizeof(float)),
                               transformSerialize);
        ExpectStateReadsAsSent("rigidbody", body, BaseBytes(bodyBase, floats * sizeof(float)), bodySerialize);
    }
}
