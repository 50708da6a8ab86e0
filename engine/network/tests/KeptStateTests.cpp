#include "engine/network/KeptState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Orvex;

namespace
{
std::vector<uint8_t> BytesOfFloats(std::vector<float> values)
{
    std::vector<uint8_t> bytes(values.size() * sizeof(float));
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

// A kept state goes between its two forms without losing a byte: the
// floats a receive wrote in place are the bytes a packer reads next, and
// bytes of the right size are the floats the next in-place receive reads.
TEST(KeptState, EitherFormGivesTheOtherTheSameState)
{
    KeptState kept;
    EXPECT_TRUE(kept.Bytes().empty());
    EXPECT_EQ(kept.Floats<10>(), nullptr); // no state yet

    float* floats = kept.ZeroFloats<10>();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(floats[i], 0.0f);
    for (int i = 0; i < 10; ++i)
        floats[i] = float(i) + 0.5f;
    const std::vector<uint8_t> written = BytesOfFloats({0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f, 8.5f, 9.5f});
    EXPECT_EQ(kept.Size(), written.size());
    EXPECT_EQ(kept.Bytes(), written);

    // Read back in place from the bytes form.
    floats = kept.Floats<10>();
    ASSERT_NE(floats, nullptr);
    EXPECT_EQ(std::memcmp(floats, written.data(), written.size()), 0);
    floats[9] = -1.0f;
    EXPECT_EQ(kept.Bytes(), BytesOfFloats({0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f, 8.5f, -1.0f}));
}

// A state of any other size is no N floats, in either form, and stays as
// it is.
TEST(KeptState, AStateOfAnotherSizeIsNoStateOfNFloats)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        bool inPlace; // held as 13 floats in place instead
    };
    const Case cases[] = {
        {"bytes one short", std::vector<uint8_t>(39, 7), false},
        {"bytes one float long", std::vector<uint8_t>(44, 7), false},
        {"a script's bytes", std::vector<uint8_t>(3, 7), false},
        {"a rigidbody's floats in place", {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KeptState kept;
        std::vector<uint8_t> bytes = c.bytes;
        if (c.inPlace)
        {
            float* floats = kept.ZeroFloats<13>();
            floats[12] = 2.0f;
            bytes = kept.Bytes();
        }
        else
            kept.TakeBytes(bytes = c.bytes);
        EXPECT_EQ(kept.Floats<10>(), nullptr);
        EXPECT_EQ(kept.Bytes(), c.inPlace ? BytesOfFloats({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2.0f}) : c.bytes);
    }
}

// A packer's output becomes the state whole, over floats held in place,
// and the output gets a buffer to write the next receive into; clearing
// forgets the state in either form.
TEST(KeptState, TakenBytesReplaceTheStateAndClearingForgetsIt)
{
    KeptState kept;
    kept.ZeroFloats<10>()[0] = 4.0f;
    std::vector<uint8_t> output = {1, 2, 3};
    kept.TakeBytes(output);
    EXPECT_EQ(kept.Bytes(), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(kept.Floats<10>(), nullptr);

    kept.ZeroFloats<10>();
    kept.Clear();
    EXPECT_EQ(kept.Size(), 0u);
    EXPECT_TRUE(kept.Bytes().empty());
    kept.TakeBytes(output = {5});
    kept.Clear();
    EXPECT_TRUE(kept.Bytes().empty());
}

// A copy holds the same state in either form, and the two go on apart:
// the bytes form is held out of line, not shared.
TEST(KeptState, ACopyHoldsTheSameStateApartFromTheOriginal)
{
    KeptState floats;
    floats.ZeroFloats<10>()[3] = 1.5f;
    KeptState bytes;
    std::vector<uint8_t> taken = {1, 2, 3};
    bytes.TakeBytes(taken);
    for (KeptState* original : {&floats, &bytes})
    {
        const std::vector<uint8_t> before = original->Bytes();
        KeptState copy = *original;
        KeptState assigned;
        assigned.TakeBytes(taken = {9, 9});
        assigned = *original;
        EXPECT_EQ(copy.Bytes(), before);
        EXPECT_EQ(assigned.Bytes(), before);
        copy.TakeBytes(taken = {7});
        assigned.Clear();
        EXPECT_EQ(original->Bytes(), before);
    }
}
} // namespace
