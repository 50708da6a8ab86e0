#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace util
{

// Incremental SHA-1 (FIPS 180-4). Shared by the one-shot text digest below and
// by the cloud core's keyed hasher, so the compression exists once.
class Sha1Engine
{
public:
    static constexpr size_t DIGEST_SIZE = 20;
    static constexpr size_t BLOCK_SIZE = 64;

    Sha1Engine() { reset(); }
    ~Sha1Engine() { wipe(); }
    Sha1Engine(const Sha1Engine&) = delete;
    Sha1Engine& operator=(const Sha1Engine&) = delete;

    void reset();
    void update(const void* data, size_t size);
    // Pads, writes the digest and clears every trace of the message.
    void finish(uint8_t digest[DIGEST_SIZE]);

private:
    // Compresses count consecutive 64-byte blocks into the state.
    void compress(const uint8_t* blocks, size_t count);
    void wipe();

    uint32_t m_state[5];
    uint64_t m_bitCount;
    uint8_t m_buffer[BLOCK_SIZE];
};

class SHA1
{
public:
    // 40 upper-case hexadecimal characters.
    static std::string hexDigest(const void* data, int32_t size);
    static std::string hexDigest(const std::string& data);
    static std::string hexDigest(const std::vector<uint8_t>& data);
};

} // namespace util
