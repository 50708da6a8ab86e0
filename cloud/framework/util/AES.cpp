/*
 * Encrypts and decrypts byte vectors with AES in CBC mode, on the processor's AES instructions
 * where it has them and otherwise on lookup tables built at compile time. The public handle passes
 * non-empty input to a shared implementation, whose constructor checks the key, expands a schedule
 * for each direction and then derives the instruction-ready round keys from the encryption
 * schedule, in that order. A call pads the data or checks its length, sizes the output and hands
 * whole blocks to a routine that picks the hardware or the table path. Both paths give the same
 * bytes.
 */
#include "cloud/framework/util/AES.h"

#include "cloud/framework/util/Errors.h"
#include "cloud/framework/util/SecureZero.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace util
{

namespace
{

// The kernel's random source: it holds no state of ours, so a detached
// network worker may still pad a registry write while the process exits and
// libraries tear their own state down.
bool FillRandom(uint8_t* bytes, size_t count)
{
    // getrandom may return fewer bytes than asked, so the loop moves on by what arrived. A count
    // of zero succeeds without a call, as happens when one padding byte is needed.
    while (count > 0)
    {
        const ssize_t got = getrandom(bytes, count, 0);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += got;
        count -= size_t(got);
    }
    return true;
}

// Field arithmetic modulo x^8 + x^4 + x^3 + x + 1.
constexpr uint8_t xtime(uint8_t x)
{
    return uint8_t((x << 1) ^ ((x & 0x80) ? 0x1B : 0));
}

// Multiplies in the field by xoring together the doublings of a that the set bits of b select:
// gmul(0x80, 3) is 0x80 ^ 0x1B = 0x9B.
constexpr uint8_t gmul(uint8_t a, uint8_t b)
{
    uint8_t r = 0;
    for (; b; b >>= 1, a = xtime(a))
        if (b & 1)
            r ^= a;
    return r;
}

constexpr uint32_t ror8(uint32_t x)
{
    return (x >> 8) | (x << 24);
}

// A te entry joins the S-box with one column of MixColumns, and a td entry does the same for the
// inverse, so a table round needs four lookups and xors per word. Tables 1 to 3 are table 0
// rotated by one, two and three bytes, to match the byte's position in the word.
struct Tables
{
    uint8_t sbox[256]{};
    uint8_t inverseSbox[256]{};
    uint32_t rcon[10]{};
    uint32_t te[4][256]{};
    uint32_t td[4][256]{};

    constexpr Tables()
    {
        // Powers of the generator 3 give the multiplicative inverses cheaply.
        uint8_t power[255]{}, log[256]{};
        uint8_t p = 1;
        for (int i = 0; i < 255; ++i, p = uint8_t(p ^ xtime(p)))
        {
            power[i] = p;
            log[p] = uint8_t(i);
        }
        for (int x = 0; x < 256; ++x)
        {
            // The inverse of 3^n is 3^(255-n). The remainder matters for x = 1, whose log is 0 and
            // would index power[255], one past the end; zero has no inverse and maps to itself.
            const uint8_t inverse = x ? power[(255 - log[x]) % 255] : 0;
            uint8_t s = inverse;
            // Xors the inverse with its four left rotations. For x = 1 the inverse is 1, the sum
            // is 0x1F and the constant below makes it 0x7C.
            for (int i = 1; i <= 4; ++i)
                s ^= uint8_t((inverse << i) | (inverse >> (8 - i)));
            s ^= 0x63;
            sbox[x] = s;
            inverseSbox[s] = uint8_t(x);
        }
        uint8_t r = 1;
        for (int i = 0; i < 10; ++i, r = xtime(r))
            rcon[i] = uint32_t(r) << 24;
        for (int x = 0; x < 256; ++x)
        {
            const uint8_t s = sbox[x], i = inverseSbox[x];
            te[0][x] = uint32_t(gmul(s, 2)) << 24 | uint32_t(s) << 16 | uint32_t(s) << 8 | gmul(s, 3);
            td[0][x] =
                uint32_t(gmul(i, 14)) << 24 | uint32_t(gmul(i, 9)) << 16 | uint32_t(gmul(i, 13)) << 8 | gmul(i, 11);
            for (int k = 1; k < 4; ++k)
            {
                te[k][x] = ror8(te[k - 1][x]);
                td[k][x] = ror8(td[k - 1][x]);
            }
        }
    }
};

// Built at compile time: no run-time initialisation race to guard.
constexpr Tables kTables;

// Reads the first byte as the highest on a machine of either byte order; the tables and the key
// schedule rely on that layout.
inline uint32_t load32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

inline void store32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

inline uint32_t subWord(uint32_t w)
{
    const auto& s = kTables.sbox;
    return uint32_t(s[w >> 24]) << 24 | uint32_t(s[(w >> 16) & 0xFF]) << 16 | uint32_t(s[(w >> 8) & 0xFF]) << 8 |
           s[w & 0xFF];
}

inline uint8_t b(uint32_t w, int shift)
{
    return uint8_t(w >> shift);
}

#if defined(__x86_64__)
// Must be true before a function marked with the aes target runs, since those use instructions
// that other processors reject. The answer is computed once and kept.
bool hasAesInstructions()
{
    static const bool has = __builtin_cpu_supports("aes") && __builtin_cpu_supports("sse4.1");
    return has;
}

// Decryption keys for the equivalent inverse cipher: reversed, the inner ones
// through InvMixColumns.
__attribute__((target("aes,sse4.1"))) void makeHardwareDecryptKeys(const uint8_t* encrypt, int rounds, uint8_t* decrypt)
{
    // The aligned loads and stores need 16-byte alignment, which the members passed in get from
    // their alignas.
    const __m128i* key = reinterpret_cast<const __m128i*>(encrypt);
    __m128i* out = reinterpret_cast<__m128i*>(decrypt);
    _mm_store_si128(out, _mm_load_si128(key + rounds));
    // For ten rounds, output key 1 comes from input key 9 and output key 9 from input key 1. The
    // two outermost keys only trade places, as their additions are not moved across an
    // InvMixColumns step.
    for (int i = 1; i < rounds; ++i)
        _mm_store_si128(out + i, _mm_aesimc_si128(_mm_load_si128(key + rounds - i)));
    _mm_store_si128(out + rounds, _mm_load_si128(key));
}

__attribute__((target("aes,sse4.1"))) void encryptCbcHardware(const uint8_t* keys, int rounds, const uint8_t* in,
                                                              size_t size, uint8_t* out)
{
    __m128i k[15];
    for (int i = 0; i <= rounds; ++i)
        k[i] = _mm_load_si128(reinterpret_cast<const __m128i*>(keys + 16 * i));
    __m128i chain = _mm_setzero_si128();
    for (size_t offset = 0; offset < size; offset += 16)
    {
        __m128i s = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + offset)), chain);
        s = _mm_xor_si128(s, k[0]);
        for (int r = 1; r < rounds; ++r)
            s = _mm_aesenc_si128(s, k[r]);
        // The result is both the output block and the value mixed into the next plaintext block,
        // so encryption has to go block by block.
        chain = _mm_aesenclast_si128(s, k[rounds]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + offset), chain);
    }
}

// Blocks decrypt independently in CBC, so eight are in flight at once.
__attribute__((target("aes,sse4.1"))) void decryptCbcHardware(const uint8_t* keys, int rounds, const uint8_t* in,
                                                              size_t size, uint8_t* out)
{
    __m128i k[15];
    for (int i = 0; i <= rounds; ++i)
        k[i] = _mm_load_si128(reinterpret_cast<const __m128i*>(keys + 16 * i));
    __m128i chain = _mm_setzero_si128();
    size_t offset = 0;
    for (; offset + 128 <= size; offset += 128)
    {
        __m128i c[8], s[8];
        for (int j = 0; j < 8; ++j)
        {
            // The ciphertext blocks are kept because each one is xored into the block after it.
            // All eight are loaded before the first store, so in and out may be the same buffer.
            c[j] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + offset + 16 * j));
            s[j] = _mm_xor_si128(c[j], k[0]);
        }
        for (int r = 1; r < rounds; ++r)
            for (int j = 0; j < 8; ++j)
                s[j] = _mm_aesdec_si128(s[j], k[r]);
        for (int j = 0; j < 8; ++j)
            s[j] = _mm_aesdeclast_si128(s[j], k[rounds]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + offset), _mm_xor_si128(s[0], chain));
        for (int j = 1; j < 8; ++j)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + offset + 16 * j), _mm_xor_si128(s[j], c[j - 1]));
        chain = c[7];
    }
    for (; offset < size; offset += 16)
    {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + offset));
        __m128i s = _mm_xor_si128(c, k[0]);
        for (int r = 1; r < rounds; ++r)
            s = _mm_aesdec_si128(s, k[r]);
        s = _mm_aesdeclast_si128(s, k[rounds]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + offset), _mm_xor_si128(s, chain));
        chain = c;
    }
}
#endif

} // namespace

AES::AES(const std::vector<uint8_t>& key, KeyLengthBits keyLength, PadMode padMode)
    : m_impl(std::make_shared<Impl>(key, keyLength, padMode))
{
}

void AES::encrypt(const std::vector<uint8_t>& input, std::vector<uint8_t>& output) const
{
    if (!input.empty())
        m_impl->encrypt(input.data(), input.data() + input.size(), output);
}

bool AES::decrypt(const std::vector<uint8_t>& input, std::vector<uint8_t>& output) const
{
    return input.empty() || m_impl->decrypt(input.data(), input.data() + input.size(), output);
}

AES::Impl::Impl(const std::vector<uint8_t>& key, KeyLengthBits keyLength, PadMode padMode)
    : m_key(key), m_padMode(padMode)
{
    // The unsigned cast turns a negative selector into a large number, so one comparison covers
    // both ends.
    if (uint32_t(keyLength) > KEY_LENGTH_BITS_256)
    {
        // The destructor does not run when a constructor throws, so the key copy has to be wiped
        // here and before the two throws below.
        secureZero(m_key.data(), m_key.size());
        throwError("Unexpected KeyLengthBits value");
    }
    const size_t size = key.size();
    if (keyLength == KEY_LENGTH_BITS_AUTO)
    {
        if (size != 16 && size != 24 && size != 32)
        {
            secureZero(m_key.data(), m_key.size());
            throwError("Key length ({0}) is not either 16, 24 or 32 octets", double(size));
        }
    }
    else
    {
        // Selectors 1, 2 and 3 give 16, 24 and 32 bytes.
        const size_t expected = 8 + 8 * size_t(keyLength);
        if (size != expected)
        {
            secureZero(m_key.data(), m_key.size());
            throwError("Invalid key length for decrypter: {0}, expected: {1}", double(size), double(expected));
        }
    }
    // A 16-byte key makes 4 words and 10 rounds, a 32-byte key 8 words and 14 rounds.
    m_context.keyWords = int32_t(size / 4);
    m_context.rounds = m_context.keyWords + 6;
    m_decryptContext.keyWords = m_context.keyWords;
    m_decryptContext.rounds = m_context.rounds;
    expandEncryptionKey(m_context);
    expandDecryptionKey(m_decryptContext);
    useHardware(true);
}

// May be called again to switch paths: it falls back to the tables first and sets the flag only
// after both key arrays are filled.
void AES::Impl::useHardware(bool on)
{
    m_hardware = false;
#if defined(__x86_64__)
    if (!on || !hasAesInstructions())
        return;
    // Writes the schedule words out highest byte first, the order in which the instructions take
    // round keys.
    for (int i = 0; i < 4 * (m_context.rounds + 1); ++i)
        store32(m_hardwareEncrypt + 4 * i, m_context.schedule[i]);
    makeHardwareDecryptKeys(m_hardwareEncrypt, m_context.rounds, m_hardwareDecrypt);
    m_hardware = true;
#else
    (void)on;
#endif
}

AES::Impl::~Impl()
{
    secureZero(m_key.data(), m_key.size());
    secureZero(m_context.schedule, sizeof m_context.schedule);
    secureZero(m_decryptContext.schedule, sizeof m_decryptContext.schedule);
    secureZero(m_hardwareEncrypt, sizeof m_hardwareEncrypt);
    secureZero(m_hardwareDecrypt, sizeof m_hardwareDecrypt);
}

// The key fills the first nk words; a later word is the one nk places back xored with its
// predecessor, which is first rotated, substituted and mixed with a round constant at multiples of
// nk. Only a 256-bit key adds a substitution halfway, at i % 8 == 4. A 16-byte key yields 44
// words, four for each of 11 round keys.
void AES::Impl::expandEncryptionKey(Context& context) const
{
    uint32_t* w = context.schedule;
    const int nk = context.keyWords;
    const int total = 4 * (context.rounds + 1);
    for (int i = 0; i < nk; ++i)
        w[i] = load32(&m_key[4 * size_t(i)]);
    for (int i = nk; i < total; ++i)
    {
        uint32_t t = w[i - 1];
        if (i % nk == 0)
            t = subWord((t << 8) | (t >> 24)) ^ kTables.rcon[i / nk - 1];
        else if (nk > 6 && i % nk == 4)
            t = subWord(t);
        w[i] = w[i - nk] ^ t;
    }
}

void AES::Impl::expandDecryptionKey(Context& context) const
{
    expandEncryptionKey(context);
    uint32_t* w = context.schedule;
    const int rounds = context.rounds;
    for (int i = 0, j = rounds; i < j; ++i, --j)
        for (int k = 0; k < 4; ++k)
            std::swap(w[4 * i + k], w[4 * j + k]);
    const auto& td = kTables.td;
    const auto& s = kTables.sbox;
    // Applies InvMixColumns to the inner round keys only. The td tables undo the S-box first, so
    // looking up s of a byte cancels that and leaves the column mix alone.
    for (int i = 4; i < 4 * rounds; ++i)
    {
        const uint32_t x = w[i];
        w[i] = td[0][s[b(x, 24)]] ^ td[1][s[b(x, 16)]] ^ td[2][s[b(x, 8)]] ^ td[3][s[b(x, 0)]];
    }
}

void AES::Impl::encryptBlocks(const uint8_t* in, size_t size, uint8_t* out) const
{
#if defined(__x86_64__)
    if (m_hardware)
    {
        encryptCbcHardware(m_hardwareEncrypt, m_context.rounds, in, size, out);
        return;
    }
#endif
    const auto& te = kTables.te;
    const auto& sb = kTables.sbox;
    uint32_t chain[4] = {0, 0, 0, 0};
    for (size_t offset = 0; offset < size; offset += BLOCK_SIZE)
    {
        const uint32_t* rk = m_context.schedule;
        uint32_t s[4];
        for (int k = 0; k < 4; ++k)
            s[k] = load32(in + offset + 4 * k) ^ chain[k] ^ rk[k];
        for (int round = 1; round < m_context.rounds; ++round)
        {
            rk += 4;
            uint32_t t[4];
            // Taking the bytes from words k, k+1, k+2 and k+3, wrapping at 4, performs ShiftRows.
            // The results go to t because later words still read the old s.
            for (int k = 0; k < 4; ++k)
                t[k] = te[0][b(s[k], 24)] ^ te[1][b(s[(k + 1) & 3], 16)] ^ te[2][b(s[(k + 2) & 3], 8)] ^
                       te[3][b(s[(k + 3) & 3], 0)] ^ rk[k];
            std::memcpy(s, t, sizeof s);
        }
        rk += 4;
        for (int k = 0; k < 4; ++k)
        {
            chain[k] = (uint32_t(sb[b(s[k], 24)]) << 24 | uint32_t(sb[b(s[(k + 1) & 3], 16)]) << 16 |
                        uint32_t(sb[b(s[(k + 2) & 3], 8)]) << 8 | sb[b(s[(k + 3) & 3], 0)]) ^
                       rk[k];
            store32(out + offset + 4 * k, chain[k]);
        }
    }
}

void AES::Impl::decryptBlocks(const uint8_t* in, size_t size, uint8_t* out) const
{
#if defined(__x86_64__)
    if (m_hardware)
    {
        decryptCbcHardware(m_hardwareDecrypt, m_context.rounds, in, size, out);
        return;
    }
#endif
    const auto& td = kTables.td;
    const auto& si = kTables.inverseSbox;
    uint32_t chain[4] = {0, 0, 0, 0};
    for (size_t offset = 0; offset < size; offset += BLOCK_SIZE)
    {
        const uint32_t* rk = m_decryptContext.schedule;
        uint32_t cipher[4], s[4];
        for (int k = 0; k < 4; ++k)
        {
            cipher[k] = load32(in + offset + 4 * k);
            s[k] = cipher[k] ^ rk[k];
        }
        for (int round = 1; round < m_context.rounds; ++round)
        {
            rk += 4;
            uint32_t t[4];
            // The word index steps the opposite way to encryption, which undoes ShiftRows.
            for (int k = 0; k < 4; ++k)
                t[k] = td[0][b(s[k], 24)] ^ td[1][b(s[(k + 3) & 3], 16)] ^ td[2][b(s[(k + 2) & 3], 8)] ^
                       td[3][b(s[(k + 1) & 3], 0)] ^ rk[k];
            std::memcpy(s, t, sizeof s);
        }
        rk += 4;
        for (int k = 0; k < 4; ++k)
        {
            const uint32_t plain = (uint32_t(si[b(s[k], 24)]) << 24 | uint32_t(si[b(s[(k + 3) & 3], 16)]) << 16 |
                                    uint32_t(si[b(s[(k + 2) & 3], 8)]) << 8 | si[b(s[(k + 1) & 3], 0)]) ^
                                   rk[k];
            store32(out + offset + 4 * k, plain ^ chain[k]);
            chain[k] = cipher[k];
        }
    }
}

void AES::Impl::encrypt(const uint8_t* begin, const uint8_t* end, std::vector<uint8_t>& output)
{
    const size_t size = size_t(end - begin);
    if (m_padMode == PAD_MODE_NOPAD)
    {
        if (size % BLOCK_SIZE)
            throwError("Encryption with PadMode = PAD_MODE_NOPAD requires input size to be multiple of BLOCK_SIZE");
        output.resize(size);
        encryptBlocks(begin, size, output.data());
        return;
    }
    // Runs from 1 to 16, so aligned input gains a whole block: 20 bytes get 12 more, 16 bytes get
    // 16 more. Decryption can therefore read a count from the last byte in both padding modes.
    const size_t pad = BLOCK_SIZE - size % BLOCK_SIZE;
    std::vector<uint8_t> padded(begin, end);
    if (m_padMode == PAD_MODE_PKCS7)
    {
        padded.insert(padded.end(), pad, uint8_t(pad));
    }
    else
    {
        // Filler from the system's random source, each byte in 0..254.
        uint8_t filler[BLOCK_SIZE];
        if (!FillRandom(filler, pad - 1))
            throwError("No random bytes for the padding");
        for (size_t i = 1; i < pad; ++i)
            padded.push_back(uint8_t(filler[i - 1] % 255));
        padded.push_back(uint8_t(pad));
        secureZero(filler, sizeof filler);
    }
    output.resize(padded.size());
    encryptBlocks(padded.data(), padded.size(), output.data());
    secureZero(padded.data(), padded.size());
}

bool AES::Impl::decrypt(const uint8_t* begin, const uint8_t* end, std::vector<uint8_t>& output)
{
    const size_t size = size_t(end - begin);
    // Fails before output is touched. Zero length is accepted only without padding, since a padded
    // message has at least one block.
    if (size % BLOCK_SIZE || (size == 0 && m_padMode != PAD_MODE_NOPAD))
        return false;
    output.resize(size);
    if (size == 0)
        return true;
    decryptBlocks(begin, size, output.data());
    if (m_padMode == PAD_MODE_NOPAD)
        return true;
    // Both padding rules add 1 to 16 bytes: any other count means damaged data.
    const size_t pad = output.back();
    // Only the last byte is inspected, as random filler holds nothing to verify. A false here
    // leaves the decrypted blocks in output at full length; with 32 bytes and a count of 5,
    // success leaves 27.
    if (pad == 0 || pad > BLOCK_SIZE)
        return false;
    output.resize(size - pad);
    return true;
}

} // namespace util
