#include "cloud/framework/util/AES.h"

#include "ExceptionMessage.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <random>
#include <set>

namespace
{

using util::AES;
using Bytes = std::vector<uint8_t>;

Bytes fromHex(const std::string& hex)
{
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

Bytes sequence(size_t n, uint8_t start = 0)
{
    Bytes out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = uint8_t(start + i);
    return out;
}

// AES-CBC with a zero IV through OpenSSL, padding on or off.
Bytes openssl(bool encrypt, const Bytes& key, const Bytes& input, bool pad)
{
    const EVP_CIPHER* cipher = key.size() == 16   ? EVP_aes_128_cbc()
                               : key.size() == 24 ? EVP_aes_192_cbc()
                                                  : EVP_aes_256_cbc();
    const unsigned char iv[16] = {};
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(ctx, cipher, nullptr, key.data(), iv, encrypt ? 1 : 0);
    EVP_CIPHER_CTX_set_padding(ctx, pad ? 1 : 0);
    Bytes out(input.size() + 32);
    int len = 0, tail = 0;
    EVP_CipherUpdate(ctx, out.data(), &len, input.data(), int(input.size()));
    EVP_CipherFinal_ex(ctx, out.data() + len, &tail);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(size_t(len + tail));
    return out;
}

TEST(AESTest, Fips197ExampleVectors)
{
    const Bytes plain = fromHex("00112233445566778899aabbccddeeff");
    struct Case
    {
        size_t keySize;
        const char* cipher;
    } cases[] = {
        {16, "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {24, "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {32, "8ea2b7ca516745bfeafc49904b496089"},
    };
    for (const auto& c : cases)
    {
        const AES aes(sequence(c.keySize), AES::KEY_LENGTH_BITS_AUTO, AES::PAD_MODE_NOPAD);
        Bytes out, back;
        aes.encrypt(plain, out);
        EXPECT_EQ(out, fromHex(c.cipher)) << c.keySize;
        ASSERT_TRUE(aes.decrypt(out, back));
        EXPECT_EQ(back, plain);
    }
}

TEST(AESTest, AgreesWithOpenSslCbcInEveryPadMode)
{
    std::mt19937 rng(1);
    for (size_t keySize : {16u, 24u, 32u})
    {
        Bytes key(keySize);
        for (auto& k : key)
            k = uint8_t(rng());
        for (size_t n : {0u, 1u, 5u, 15u, 16u, 17u, 31u, 32u, 100u, 1000u})
        {
            Bytes input(n);
            for (auto& v : input)
                v = uint8_t(rng());
            Bytes out, back;

            const AES pkcs7(key, AES::KEY_LENGTH_BITS_AUTO, AES::PAD_MODE_PKCS7);
            pkcs7.encrypt(input, out);
            if (n)
            {
                EXPECT_EQ(out, openssl(true, key, input, true)) << keySize << "/" << n;
                ASSERT_TRUE(pkcs7.decrypt(openssl(true, key, input, true), back));
                EXPECT_EQ(back, input);
            }

            const AES random(key, AES::KEY_LENGTH_BITS_AUTO, AES::PAD_MODE_RANDOM);
            out.clear();
            random.encrypt(input, out);
            if (n)
            {
                const Bytes plain = openssl(false, key, out, false);
                const size_t pad = 16 - n % 16;
                ASSERT_EQ(plain.size(), n + pad);
                EXPECT_EQ(Bytes(plain.begin(), plain.begin() + long(n)), input);
                EXPECT_EQ(plain.back(), pad);
                for (size_t i = n; i + 1 < plain.size(); ++i)
                    EXPECT_LT(plain[i], 255);
                ASSERT_TRUE(random.decrypt(out, back));
                EXPECT_EQ(back, input);
            }

            if (n % 16 == 0 && n)
            {
                const AES nopad(key, AES::KEY_LENGTH_BITS_AUTO, AES::PAD_MODE_NOPAD);
                nopad.encrypt(input, out);
                EXPECT_EQ(out, openssl(true, key, input, false));
                ASSERT_TRUE(nopad.decrypt(out, back));
                EXPECT_EQ(back, input);
            }
        }
    }
}

TEST(AESTest, PortableCodeAgreesWithOpenSslForEveryKeyLength)
{
    // Where the processor has AES instructions the class uses them; this
    // keeps the table code that runs elsewhere checked too.
    for (size_t keySize : {16, 24, 32})
    {
        const Bytes key = sequence(keySize, uint8_t(keySize));
        AES::Impl portable(key, AES::KEY_LENGTH_BITS_AUTO, AES::PAD_MODE_NOPAD);
        portable.useHardware(false);
        for (size_t size : {16, 48, 64, 80, 16 * 37})
        {
            const Bytes plain = sequence(size, uint8_t(size));
            Bytes cipher, back;
            portable.encrypt(plain.data(), plain.data() + plain.size(), cipher);
            EXPECT_EQ(cipher, openssl(true, key, plain, false)) << keySize << " " << size;
            ASSERT_TRUE(portable.decrypt(cipher.data(), cipher.data() + cipher.size(), back));
            EXPECT_EQ(back, plain) << keySize << " " << size;
        }
    }
}

TEST(AESTest, DecryptionInPlaceKeepsTheChain)
{
    const Bytes key = sequence(16);
    const AES aes(key, AES::KEY_LENGTH_BITS_128, AES::PAD_MODE_NOPAD);
    const Bytes plain = sequence(16 * 9, 3);
    Bytes buffer;
    aes.encrypt(plain, buffer);
    ASSERT_TRUE(aes.decrypt(buffer, buffer));
    EXPECT_EQ(buffer, plain);
}

TEST(AESTest, PaddingLengthsAndEmptyInput)
{
    const Bytes key = sequence(32);
    const AES pkcs7(key, AES::KEY_LENGTH_BITS_256, AES::PAD_MODE_PKCS7);
    Bytes out;
    pkcs7.encrypt(sequence(16), out);
    EXPECT_EQ(out.size(), 32u);

    const AES random(key, AES::KEY_LENGTH_BITS_AUTO, AES::PAD_MODE_RANDOM);
    random.encrypt(sequence(5), out);
    EXPECT_EQ(out.size(), 16u);

    // Empty input: no padding block, output left as it was.
    Bytes untouched = {1, 2, 3};
    pkcs7.encrypt({}, untouched);
    EXPECT_EQ(untouched, (Bytes{1, 2, 3}));
    EXPECT_TRUE(pkcs7.decrypt({}, untouched));
    EXPECT_EQ(untouched, (Bytes{1, 2, 3}));

    const AES nopad(key, AES::KEY_LENGTH_BITS_AUTO, AES::PAD_MODE_NOPAD);
    EXPECT_EQ(exceptionMessage([&] { nopad.encrypt(sequence(17), untouched); }),
              "Encryption with PadMode = PAD_MODE_NOPAD requires input size to be multiple of BLOCK_SIZE");
    EXPECT_EQ(untouched, (Bytes{1, 2, 3}));
    EXPECT_FALSE(nopad.decrypt(sequence(17), untouched));
    EXPECT_EQ(untouched, (Bytes{1, 2, 3}));
}

TEST(AESTest, DecryptionRejectsBadLengthsAndPadCounts)
{
    const Bytes key = sequence(16);
    const AES aes(key, AES::KEY_LENGTH_BITS_128, AES::PAD_MODE_PKCS7);
    Bytes out = {9};
    EXPECT_FALSE(aes.decrypt(sequence(15), out));
    EXPECT_EQ(out, Bytes{9});

    // Last plaintext byte 17: refused, all decrypted bytes kept.
    Bytes plain = sequence(32);
    plain.back() = 17;
    EXPECT_FALSE(aes.decrypt(openssl(true, key, plain, false), out));
    EXPECT_EQ(out, plain);

    // Last plaintext byte 0: no padding rule writes it, so it is refused too.
    plain.assign(16, 0);
    EXPECT_FALSE(aes.decrypt(openssl(true, key, plain, false), out));
    EXPECT_EQ(out, plain);
}

TEST(AESTest, RandomPaddingDoesNotFollowTheCLibraryGenerator)
{
    // Reseeding the C library's generator must not make the padding repeat.
    const AES random(sequence(16), AES::KEY_LENGTH_BITS_AUTO, AES::PAD_MODE_RANDOM);
    std::set<Bytes> blocks;
    for (int i = 0; i < 8; ++i)
    {
        std::srand(7);
        Bytes out;
        random.encrypt(sequence(1), out);
        blocks.insert(out);
    }
    EXPECT_GT(blocks.size(), 1u);
}

TEST(AESTest, KeyValidationMessages)
{
    EXPECT_EQ(exceptionMessage([] { AES(sequence(20), AES::KEY_LENGTH_BITS_AUTO, AES::PAD_MODE_PKCS7); }),
              "Key length (20) is not either 16, 24 or 32 octets");
    EXPECT_EQ(exceptionMessage([] { AES(sequence(16), AES::KEY_LENGTH_BITS_256, AES::PAD_MODE_PKCS7); }),
              "Invalid key length for decrypter: 16, expected: 32");
    EXPECT_EQ(exceptionMessage([] { AES(sequence(16), AES::KeyLengthBits(4), AES::PAD_MODE_PKCS7); }),
              "Unexpected KeyLengthBits value");
}

TEST(AESTest, OneObjectAlternatesDirectionsAndCopiesShareIt)
{
    const AES aes(sequence(24), AES::KEY_LENGTH_BITS_192, AES::PAD_MODE_PKCS7);
    const AES copy = aes;
    Bytes a, b, back;
    aes.encrypt(sequence(40), a);
    ASSERT_TRUE(copy.decrypt(a, back));
    copy.encrypt(sequence(40), b);
    EXPECT_EQ(a, b);
    EXPECT_EQ(back, sequence(40));
}

} // namespace
