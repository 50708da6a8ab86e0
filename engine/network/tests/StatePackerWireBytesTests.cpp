#include "engine/network/ObservedStates.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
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

template <class State>
std::vector<uint8_t> BytesOf(const State& state, size_t floats)
{
    std::vector<uint8_t> bytes(floats * sizeof(float));
    std::memcpy(bytes.data(), &state, std::min(bytes.size(), sizeof(State)));
    return bytes;
}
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
    TransformState moved = Transform(3);
    moved.position[1] += 0.000001f; // within its threshold: a clear bit
    moved.rotation[2] += 0.5f;
    moved.scale[0] = -2;
    RigidbodyStateRecord body = Body(2);
    body.velocity[2] += 0.000001f;
    body.angularVelocity[0] = 7;
    const std::vector<uint8_t> empty;
    const std::vector<uint8_t> wholeTransform = BytesOf(Transform(3), 10), shortTransform = BytesOf(Transform(3), 6);
    const std::vector<uint8_t> wholeBody = BytesOf(Body(2), 13), shortBody = BytesOf(Body(2), 4);
    sendTransform(Transform(1), nullptr);
    sendTransform(Transform(2), &empty);
    sendTransform(moved, &wholeTransform);
    sendTransform(moved, &shortTransform);
    sendTransform(Transform(3), &wholeTransform); // nothing moved
    sendBody(Body(1), &empty);
    sendBody(body, &wholeBody);
    sendBody(body, &shortBody);
    stream.WriteBitsOf(0x3, 2);

    static const uint8_t kExpected[] = {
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
    ASSERT_EQ(stream.BitsUsed(), size_t(1588)) << Hex(stream.Data(), stream.BytesUsed());
    EXPECT_EQ(std::memcmp(stream.Data(), kExpected, sizeof kExpected), 0) << Hex(stream.Data(), stream.BytesUsed());
}
