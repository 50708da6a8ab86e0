#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace util
{

// AES (128/192/256-bit keys) in CBC mode with an all-zero IV, under one of
// three padding rules. Copies of a handle share one implementation; a single
// object is not safe for concurrent calls.
class AES
{
public:
    enum KeyLengthBits : int32_t
    {
        KEY_LENGTH_BITS_AUTO = 0,
        KEY_LENGTH_BITS_128 = 1,
        KEY_LENGTH_BITS_192 = 2,
        KEY_LENGTH_BITS_256 = 3,
    };
    enum PadMode : int32_t
    {
        PAD_MODE_PKCS7 = 0,
        // N-1 random bytes in 0..254 then the count N; decodes like PKCS #7.
        PAD_MODE_RANDOM = 1,
        PAD_MODE_NOPAD = 2,
    };
    static constexpr size_t BLOCK_SIZE = 16;

    class Impl;

    // Throws lang::Exception for a key that does not fit the selector.
    AES(const std::vector<uint8_t>& key, KeyLengthBits keyLength, PadMode padMode);

    // An empty input leaves the output untouched.
    void encrypt(const std::vector<uint8_t>& input, std::vector<uint8_t>& output) const;
    // False for a length the mode cannot have produced or a pad count of 0 or
    // above 16; a wrong key is not detected otherwise.
    bool decrypt(const std::vector<uint8_t>& input, std::vector<uint8_t>& output) const;

private:
    std::shared_ptr<Impl> m_impl;
};

class AES::Impl
{
public:
    Impl(const std::vector<uint8_t>& key, KeyLengthBits keyLength, PadMode padMode);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void encrypt(const uint8_t* begin, const uint8_t* end, std::vector<uint8_t>& output);
    bool decrypt(const uint8_t* begin, const uint8_t* end, std::vector<uint8_t>& output);
    // Off: the portable table code even where the processor has AES
    // instructions (tests compare the two).
    void useHardware(bool on);

private:
    struct Context
    {
        int32_t blockWords = 4;
        int32_t keyWords = 0;
        int32_t rounds = 0;
        uint32_t schedule[120] = {};
    };

    void expandEncryptionKey(Context& context) const;
    void expandDecryptionKey(Context& context) const;
    void encryptBlocks(const uint8_t* in, size_t size, uint8_t* out) const;
    void decryptBlocks(const uint8_t* in, size_t size, uint8_t* out) const;

    // Both schedules are expanded once, when the key is set.
    Context m_context;
    Context m_decryptContext;
    // Round keys as the processor's AES instructions take them, when it has them.
    bool m_hardware = false;
    alignas(16) uint8_t m_hardwareEncrypt[15 * 16] = {};
    alignas(16) uint8_t m_hardwareDecrypt[15 * 16] = {};
    std::vector<uint8_t> m_key;
    PadMode m_padMode;
};

} // namespace util
