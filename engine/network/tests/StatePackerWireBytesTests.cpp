#include "engine/network/ObservedStates.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

using namespace Orvex;

namespace
{
// The bytes as hex, sixteen a line, as the expected arrays below are written.
std::string Hex(const uint8_t* bytes, size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
    {
        char part[8];
        std::snprintf(part, sizeof part, "0x%02x,%s", bytes[i], i % 16 == 15 ? "\n" : " ");
        text += part;
    }
    return text;
}

TransformState Transform(float seed)
{
    TransformState state;
    for (int k = 0; k < 3; ++k)
        state.position[k] = seed + float(k) * 1.5f;
    for (int k = 0; k < 4; ++k)
        state.rotation[k] = 0.25f * float(k + 1) - seed * 0.01f;
    for (int k = 0; k < 3; ++k)
        state.scale[k] = 1.0f + seed * 0.125f * float(k);
    return state;
}

RigidbodyStateRecord Body(float seed)
{
    RigidbodyStateRecord state;
    for (int k = 0; k < 3; ++k)
    {
        state.position[k] = seed * float(k + 2);
        state.velocity[k] = -seed + float(k);
        state.angularVelocity[k] = seed * 0.5f - float(k);
    }
    for (int k = 0; k < 4; ++k)
        state.rotation[k] = 0.5f - 0.125f * float(k) + seed * 0.001f;
    return state;
}

// A receiver's kept state holding the given bytes.
KeptState Kept(std::vector<uint8_t> bytes)
{
    KeptState kept;
    kept.TakeBytes(bytes);
    return kept;
}

template <class State>
std::vector<uint8_t> BytesOf(const State& state, size_t floats)
{
    std::vector<uint8_t> bytes(floats * sizeof(float));
    std::memcpy(bytes.data(), &state, std::min(bytes.size(), sizeof(State)));
    return bytes;
}

// One observed state sent over a kind of base a sender meets (none:
// unreliable; empty: a view's first update; whole, some values within their
// thresholds; shorter than the state).
struct WireSend
{
    const char* name;
    bool transform;
    const std::vector<uint8_t>* base;
    TransformState transformState;
    RigidbodyStateRecord bodyState;
};

// The sends kExpected holds, in order, after three bits of another field.
struct WireSends
{
    const std::vector<uint8_t> empty;
    const std::vector<uint8_t> wholeTransform = BytesOf(Transform(3), 10), shortTransform = BytesOf(Transform(3), 6);
    const std::vector<uint8_t> wholeBody = BytesOf(Body(2), 13), shortBody = BytesOf(Body(2), 4);
    std::vector<WireSend> list;

    WireSends()
    {
        TransformState moved = Transform(3);
        moved.position[1] += 0.000001f; // within its threshold: a clear bit
        moved.rotation[2] += 0.5f;
        moved.scale[0] = -2;
        RigidbodyStateRecord body = Body(2);
        body.velocity[2] += 0.000001f;
        body.angularVelocity[0] = 7;
        list = {
            {"transform, no base", true, nullptr, Transform(1), {}},
            {"transform, first update", true, &empty, Transform(2), {}},
            {"transform over a whole base", true, &wholeTransform, moved, {}},
            {"transform over a short base", true, &shortTransform, moved, {}},
            {"transform, nothing moved", true, &wholeTransform, Transform(3), {}},
            {"body, first update", false, &empty, {}, Body(1)},
            {"body over a whole base", false, &wholeBody, {}, body},
            {"body over a short base", false, &shortBody, {}, body},
        };
    }
};

// What earlier builds put on the wire for the sends of WireSends.
const uint8_t kExpected[] = {
    0xa7, 0xf0, 0x00, 0x00, 0x08, 0x04, 0x00, 0x00, 0x08, 0x10, 0x00, 0x00, 0x07, 0xce, 0xb8, 0x51, 0xe7,
    0xdf, 0x5c, 0x29, 0x07, 0xe7, 0xae, 0x14, 0x87, 0xef, 0xae, 0x14, 0x87, 0xf0, 0x00, 0x00, 0x07, 0xf2,
    0x00, 0x00, 0x07, 0xf4, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x0a, 0x03, 0x00, 0x00, 0x05, 0x02, 0x80,
    0x00, 0x02, 0x7c, 0xd7, 0x0a, 0x3f, 0x3e, 0xf5, 0xc2, 0x8f, 0x9f, 0x9d, 0x70, 0xa4, 0x4f, 0xde, 0xb8,
    0x52, 0x27, 0xf0, 0x00, 0x00, 0x13, 0xfa, 0x00, 0x00, 0x09, 0xfe, 0x00, 0x00, 0x00, 0x27, 0xf3, 0x85,
    0x1e, 0xce, 0x00, 0x00, 0x00, 0x00, 0x09, 0xfc, 0xe1, 0x47, 0xb4, 0xfd, 0xe1, 0x47, 0xb3, 0x80, 0x00,
    0x00, 0x01, 0x3f, 0xb0, 0x00, 0x00, 0x9f, 0xf0, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x0a, 0x02,
    0x00, 0x00, 0x05, 0x02, 0x00, 0x00, 0x02, 0x7e, 0x00, 0x83, 0x13, 0x3e, 0xc0, 0x83, 0x12, 0x9f, 0x40,
    0x41, 0x89, 0x4f, 0x80, 0x41, 0x89, 0x77, 0xf0, 0x00, 0x00, 0x09, 0xfc, 0x00, 0x00, 0x04, 0xfc, 0x00,
    0x00, 0x03, 0x7e, 0x00, 0x00, 0x01, 0xbf, 0xc0, 0x00, 0x00, 0x00, 0x28, 0x1c, 0x00, 0x00, 0x00, 0x4f,
    0xb0, 0x41, 0x89, 0x67, 0xd0, 0x20, 0xc4, 0xb3, 0xe0, 0x20, 0xc4, 0xae, 0x00, 0x00, 0x00, 0x06, 0xfe,
    0x00, 0x00, 0x01, 0x40, 0xe0, 0x00, 0x00, 0x6f, 0xe0, 0x00, 0x00, 0x30,
};
} // namespace

// What the observed states put on the wire, over each kind of base a
// sender meets (none: unreliable; empty: a view's first update; whole, some
// values within their thresholds; shorter than the state), must stay the
// bytes the receivers of earlier builds read.
TEST(StatePackerWire, ObservedStatesSendTheBytesEarlierBuildsRead)
{
    BitStream stream;
    stream.WriteBitsOf(0x5, 3); // a field before, so the states start mid-byte
    const auto sendTransform = [&](TransformState state, const std::vector<uint8_t>* base)
    {
        std::vector<uint8_t> kept;
        StatePacker packer(stream, false, base, &kept, StatePacker::kOverwrite);
        SerializeTransformState(packer, state);
    };
    const auto sendBody = [&](RigidbodyStateRecord state, const std::vector<uint8_t>* base)
    {
        std::vector<uint8_t> kept;
        StatePacker packer(stream, false, base, &kept, StatePacker::kOverwrite);
        SerializeRigidbodyState(packer, state);
    };
    const WireSends sends;
    for (const WireSend& send : sends.list)
    {
        if (send.transform)
            sendTransform(send.transformState, send.base);
        else
            sendBody(send.bodyState, send.base);
    }
    stream.WriteBitsOf(0x3, 2);

    ASSERT_EQ(stream.BitsUsed(), size_t(1588)) << Hex(stream.Data(), stream.BytesUsed());
    EXPECT_EQ(std::memcmp(stream.Data(), kExpected, sizeof kExpected), 0) << Hex(stream.Data(), stream.BytesUsed());
}

// The same bytes read back, over the bases each receiver holds: through a
// packer over a scratch copy, and (where it applies: a whole kept state, or
// a first update) in place, each giving the state the sender kept, and the
// stream's position after it the same.
TEST(StatePackerWire, ObservedStatesReadBackFromTheBytesEarlierBuildsSent)
{
    const WireSends sends;
    BitStream packed(kExpected, sizeof kExpected, 1588), inPlace(kExpected, sizeof kExpected, 1588);
    for (BitStream* s : {&packed, &inPlace})
        s->SetReadOffset(3);
    for (const WireSend& c : sends.list)
    {
        SCOPED_TRACE(c.name);
        // The sender's kept state, and the state a receiver normalises it to.
        BitStream scratch;
        std::vector<uint8_t> sentKept;
        TransformState sentTransform = c.transformState;
        RigidbodyStateRecord sentBody = c.bodyState;
        {
            StatePacker sender(scratch, false, c.base, c.base ? &sentKept : nullptr, StatePacker::kOverwrite);
            if (c.transform)
                SerializeTransformState(sender, sentTransform);
            else
                SerializeRigidbodyState(sender, sentBody);
        }
        // Through a packer, as any receive may go.
        std::vector<uint8_t> kept;
        TransformState transform;
        RigidbodyStateRecord rigidbody;
        {
            StatePacker reader(packed, true, c.base, c.base ? &kept : nullptr, StatePacker::kOverwrite);
            if (c.transform)
                SerializeTransformState(reader, transform);
            else
                SerializeRigidbodyState(reader, rigidbody);
            reader.FinishOutput();
            ASSERT_TRUE(reader.ReadOK());
        }
        if (c.base != nullptr)
        {
            EXPECT_EQ(kept, sentKept);
        }
        // The value the sender sent or kept for each float, its rotation normalised.
        std::vector<uint8_t> expectedState = c.base ? sentKept : std::vector<uint8_t>();
        if (c.base == nullptr)
            expectedState = c.transform ? BytesOf(c.transformState, 10) : BytesOf(c.bodyState, 13);
        const size_t floats = c.transform ? 10 : 13;
        {
            BitStream again;
            StatePacker writer(again, false, nullptr, nullptr);
            std::vector<float> values(floats);
            std::memcpy(values.data(), expectedState.data(), floats * sizeof(float));
            for (float& v : values)
                writer.Serialize(v, 0);
            again.SetReadOffset(0);
            StatePacker reader(again, true, nullptr, nullptr);
            if (c.transform)
            {
                TransformState normalised;
                SerializeTransformState(reader, normalised);
                EXPECT_EQ(std::memcmp(&normalised, &transform, sizeof transform), 0);
            }
            else
            {
                RigidbodyStateRecord normalised;
                SerializeRigidbodyState(reader, normalised);
                EXPECT_EQ(std::memcmp(&normalised, &rigidbody, sizeof rigidbody), 0);
            }
        }
        // In place, over a copy of the base as the receiver kept it: over a
        // whole kept state or none, whether or not the stream holds room for
        // every value moved (the last state ends it).
        const bool applies = c.base != nullptr && (c.base->empty() || c.base->size() == floats * sizeof(float));
        KeptState keptInPlace = Kept(c.base ? *c.base : std::vector<uint8_t>{9});
        const size_t before = inPlace.ReadOffset();
        TransformState transformInPlace;
        RigidbodyStateRecord rigidbodyInPlace;
        const bool received = [&]
        {
            BitStream::Reader reader(inPlace);
            const bool overEmpty = c.base && c.base->empty();
            return c.transform ? ReceiveTransformStateInPlace(reader, keptInPlace, overEmpty, transformInPlace)
                               : ReceiveRigidbodyStateInPlace(reader, keptInPlace, overEmpty, rigidbodyInPlace);
        }();
        EXPECT_EQ(received, applies);
        if (!received)
        {
            // Nothing read, nothing changed: the packer reads it instead.
            EXPECT_EQ(inPlace.ReadOffset(), before);
            EXPECT_EQ(keptInPlace.Bytes(), c.base ? *c.base : std::vector<uint8_t>{9});
            std::vector<uint8_t> read;
            StatePacker reader(inPlace, true, c.base, c.base ? &read : nullptr, StatePacker::kOverwrite);
            if (c.transform)
                SerializeTransformState(reader, transformInPlace);
            else
                SerializeRigidbodyState(reader, rigidbodyInPlace);
            continue;
        }
        EXPECT_EQ(keptInPlace.Bytes(), kept);
        EXPECT_EQ(inPlace.ReadOffset(), packed.ReadOffset());
        if (c.transform)
            EXPECT_EQ(std::memcmp(&transformInPlace, &transform, sizeof transform), 0);
        else
            EXPECT_EQ(std::memcmp(&rigidbodyInPlace, &rigidbody, sizeof rigidbody), 0);
    }
    EXPECT_EQ(packed.ReadOffset(), size_t(1588 - 2));
    EXPECT_EQ(inPlace.ReadOffset(), size_t(1588 - 2));
}

// In place, a state is taken whole, wherever it ends: at the stream's end
// with not every value moved (as a message's last field), or with room
// after it. A stream that ends within the state, or a kept state of another
// size, leaves the receive to the packer: nothing read, nothing kept.
TEST(StatePackerWire, InPlaceReceiveTakesOnlyAWholeStateOverAWholeKeptOne)
{
    // Every value moved, over an empty base; and three of them, over the
    // state kept from that.
    BitStream all, some;
    std::vector<uint8_t> keptAfterAll, keptAfterSome;
    {
        const std::vector<uint8_t> empty;
        TransformState state = Transform(4);
        StatePacker writer(all, false, &empty, &keptAfterAll);
        SerializeTransformState(writer, state);
    }
    {
        TransformState state = Transform(4);
        state.position[1] = -2.0f;
        state.rotation[2] = 0.5f;
        state.scale[0] = 3.0f;
        StatePacker writer(some, false, &keptAfterAll, &keptAfterSome);
        SerializeTransformState(writer, state);
    }
    ASSERT_EQ(all.BitsUsed(), size_t(330));
    ASSERT_EQ(some.BitsUsed(), size_t(10 + 3 * 32));
    struct Case
    {
        const char* name;
        const BitStream& stream;
        size_t bits;       // of the stream kept
        size_t keptFloats; // of the receiver's kept state
        bool overEmpty;
        bool received;
    };
    const Case cases[] = {
        {"whole", all, all.BitsUsed(), 10, false, true},
        {"first update over any kept state", all, all.BitsUsed(), 3, true, true},
        {"some moved, ending the stream", some, some.BitsUsed(), 10, false, true},
        {"some moved, bits after it", some, some.BitsUsed() + 300, 10, false, true},
        {"kept state too short", all, all.BitsUsed(), 9, false, false},
        {"kept state too long", all, all.BitsUsed(), 11, false, false},
        {"no kept state", all, all.BitsUsed(), 0, false, false},
        {"stream a bit short", all, all.BitsUsed() - 1, 10, false, false},
        {"first update, stream a bit short", all, all.BitsUsed() - 1, 0, true, false},
        {"some moved, its last change bit missing", some, some.BitsUsed() - 1, 10, false, false},
        {"some moved, cut within a value", some, some.BitsUsed() - 40, 10, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes(c.stream.Data(), c.stream.Data() + c.stream.BytesUsed());
        bytes.resize((c.bits + 7) / 8);
        BitStream cut(bytes.data(), bytes.size(), c.bits);
        // The receiver kept what the sender kept, where the sizes agree.
        std::vector<uint8_t> before(c.keptFloats * sizeof(float), 0x3c);
        if (&c.stream == &some && c.keptFloats == 10)
            before = keptAfterAll;
        KeptState kept = Kept(before);
        TransformState state = Transform(9);
        const TransformState untouched = state;
        {
            BitStream::Reader reader(cut);
            EXPECT_EQ(ReceiveTransformStateInPlace(reader, kept, c.overEmpty, state), c.received);
        }
        if (c.received)
        {
            EXPECT_EQ(kept.Bytes(), &c.stream == &some ? keptAfterSome : keptAfterAll);
            EXPECT_EQ(cut.ReadOffset(), c.stream.BitsUsed());
            continue;
        }
        EXPECT_EQ(kept.Bytes(), before);
        EXPECT_EQ(cut.ReadOffset(), size_t(0));
        EXPECT_EQ(std::memcmp(&state, &untouched, sizeof state), 0);
    }
}

// A state after a message's header (here at an odd bit), the message cut at
// every bit from the header's end to past the state: the in-place receive
// takes it exactly when every bit of it is there, reading to its end, and
// otherwise reads and changes nothing (the kept state, the state, the
// stream's position), for a transform and a rigidbody, updates over a kept
// state and first updates, over a kept state of any form and over the
// kind's own floats (an update through the receive chosen for updates).
TEST(StatePackerWire, InPlaceReceiveTakesAStateCutAtAnyBitOnlyWhenWhole)
{
    constexpr size_t kHeaderBits = 13;
    for (const bool transform : {true, false})
        for (const bool overEmpty : {false, true})
            for (const bool tight : {false, true})
            {
                SCOPED_TRACE(std::string(transform ? "transform" : "rigidbody") + (overEmpty ? ", first update" : "") +
                             (tight ? ", the kind's own floats" : ""));
                const size_t floats = transform ? 10 : 13;
                // The base the sender and the receiver kept; some values move over it.
                TransformState baseTransform = Transform(2);
                RigidbodyStateRecord baseBody = Body(2);
                std::vector<uint8_t> base(floats * sizeof(float));
                std::memcpy(base.data(), transform ? static_cast<const void*>(&baseTransform) : &baseBody,
                            base.size());
                TransformState sentTransform = baseTransform;
                sentTransform.position[1] += 1.0f;
                sentTransform.rotation[3] = 0.5f;
                sentTransform.scale[2] = 2.0f;
                RigidbodyStateRecord sentBody = baseBody;
                sentBody.velocity[0] = 7.0f;
                sentBody.angularVelocity[2] = -1.0f;
                const std::vector<uint8_t> empty;
                BitStream message;
                message.WriteField(0x1abc, int(kHeaderBits));
                std::vector<uint8_t> expectedKept;
                {
                    StatePacker writer(message, false, overEmpty ? &empty : &base, &expectedKept);
                    if (transform)
                        SerializeTransformState(writer, sentTransform);
                    else
                        SerializeRigidbodyState(writer, sentBody);
                }
                const size_t end = message.BitsUsed();
                for (size_t bits = kHeaderBits; bits <= end + 9; ++bits)
                {
                    SCOPED_TRACE("cut at " + std::to_string(bits));
                    std::vector<uint8_t> bytes(message.Data(), message.Data() + message.BytesUsed());
                    bytes.resize((bits + 7) / 8);
                    BitStream cut(bytes.data(), bytes.size(), bits);
                    // As the network manager hands on the reader of the header.
                    BitStream::Reader reader(cut, kHeaderBits);
                    KeptState kept = Kept(base);
                    KeptTransform keptTransform;
                    KeptRigidbody keptBody;
                    std::memcpy(transform ? keptTransform.values : keptBody.values, base.data(), base.size());
                    const auto keptBytes = [&]
                    {
                        if (!tight)
                            return kept.Bytes();
                        const float* values = transform ? keptTransform.values : keptBody.values;
                        const auto* at = reinterpret_cast<const uint8_t*>(values);
                        return std::vector<uint8_t>(at, at + floats * sizeof(float));
                    };
                    TransformState transformRead = Transform(9);
                    RigidbodyStateRecord bodyRead = Body(9);
                    const TransformState transformBefore = transformRead;
                    const RigidbodyStateRecord bodyBefore = bodyRead;
                    const auto receive = [&](auto& into, auto& state)
                    {
                        if constexpr (std::is_same_v<std::decay_t<decltype(state)>, TransformState>)
                            return tight && !overEmpty ? ReceiveTransformUpdateInPlace(reader, into, state)
                                                       : ReceiveTransformStateInPlace(reader, into, overEmpty, state);
                        else
                            return tight && !overEmpty ? ReceiveRigidbodyUpdateInPlace(reader, into, state)
                                                       : ReceiveRigidbodyStateInPlace(reader, into, overEmpty, state);
                    };
                    const bool received = transform ? (tight ? receive(keptTransform, transformRead)
                                                             : receive(kept, transformRead))
                                                    : (tight ? receive(keptBody, bodyRead) : receive(kept, bodyRead));
                    ASSERT_EQ(received, bits >= end);
                    if (received)
                    {
                        EXPECT_EQ(keptBytes(), expectedKept);
                        EXPECT_EQ(reader.Position(), end);
                        continue;
                    }
                    EXPECT_EQ(keptBytes(), base);
                    EXPECT_EQ(reader.Position(), kHeaderBits);
                    EXPECT_EQ(std::memcmp(&transformRead, &transformBefore, sizeof transformRead), 0);
                    EXPECT_EQ(std::memcmp(&bodyRead, &bodyBefore, sizeof bodyRead), 0);
                }
            }
}
