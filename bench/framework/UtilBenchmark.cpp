// The cloud client's data utilities against their peers: SHA-1, base64 and
// AES-128-CBC against OpenSSL's libcrypto, the JSON parser and writer against
// nlohmann-json. Each case runs as "ours/..." and "peer/..."; the ratios are
// printed after the table.
//
//   build/bench/framework/bench_framework_util --benchmark_repetitions=5

#include "bench/PeerReport.h"
#include "cloud/framework/util/AES.h"
#include "cloud/framework/util/BaseN.h"
#include "cloud/framework/util/JSON.h"
#include "cloud/framework/util/SHA1.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <string>
#include <vector>

namespace
{

// Pseudo-random bytes from a fixed seed, so both sides of a pair work on identical data. Each byte
// comes from bits 16 to 23 of the generator, since the lowest bits of such a generator repeat
// after very few steps.
std::string Bytes(size_t size)
{
    std::string data(size, '\0');
    unsigned seed = 12345;
    for (char& c : data)
    {
        seed = seed * 1103515245u + 12345u;
        c = char(seed >> 16);
    }
    return data;
}

void Sha1Ours(benchmark::State& state)
{
    const std::string data = Bytes(size_t(state.range(0)));
    uint8_t digest[20];
    for (auto _ : state)
    {
        // finish closes a digest, so each iteration starts a new engine and its set-up is timed.
        // EVP_Digest on the peer's side likewise does set-up, hashing and finish in one call.
        util::Sha1Engine engine;
        engine.update(data.data(), data.size());
        engine.finish(digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void Sha1Peer(benchmark::State& state)
{
    const std::string data = Bytes(size_t(state.range(0)));
    unsigned char digest[SHA_DIGEST_LENGTH];
    for (auto _ : state)
    {
        EVP_Digest(data.data(), data.size(), digest, nullptr, EVP_sha1(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void Base64EncodeOurs(benchmark::State& state)
{
    const std::string data = Bytes(size_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(util::Base64::encode(data));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void Base64EncodePeer(benchmark::State& state)
{
    const std::string data = Bytes(size_t(state.range(0)));
    for (auto _ : state)
    {
        // The same work as ours: a string of the encoded size, then the text.
        std::string text((data.size() + 2) / 3 * 4 + 1, '\0');
        // EVP_EncodeBlock ends the text with a NUL that its return value leaves out, hence the
        // extra byte above and the resize below. For 64 bytes: 66 / 3 * 4 + 1 = 89 allocated, 88
        // kept.
        const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                      reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
        text.resize(size_t(n));
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void Base64DecodeOurs(benchmark::State& state)
{
    // Encoded once before the loop, so only decoding is timed.
    const std::string text = util::Base64::encode(Bytes(size_t(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(util::Base64::decode(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void Base64DecodePeer(benchmark::State& state)
{
    std::string text = util::Base64::encode(Bytes(size_t(state.range(0))));
    // The peer reads the standard alphabet.
    for (char& c : text)
        c = c == '-' ? '+' : c == '_' ? '/' : c;
    for (auto _ : state)
    {
        // EVP_DecodeBlock writes three bytes for every four characters and counts '=' padding as
        // zero bytes, so the result can be up to two bytes longer than the data: 88 characters
        // give 66 bytes for an input of 64.
        std::string bytes(text.size() / 4 * 3, '\0');
        const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                      reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
        bytes.resize(size_t(n));
        benchmark::DoNotOptimize(bytes);
    }
    // The rate counts decoded bytes, not the longer text, as on our side, so the two figures
    // compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

// Shared by both sides, so that what PeerCbc encrypts can be decrypted by util::AES. Its 16 bytes
// match the 128-bit key length both ask for.
const std::vector<uint8_t> kKey = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Encrypts or decrypts the whole input in one go. It creates and frees a context on each call, so
// the peer's timed loops include the key set-up and the output's allocation.
std::vector<uint8_t> PeerCbc(bool encrypt, const std::vector<uint8_t>& input)
{
    const unsigned char iv[16] = {};
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(context, EVP_aes_128_cbc(), nullptr, kKey.data(), iv, encrypt ? 1 : 0);
    // PKCS#7 padding, OpenSSL's default, adds 1 to 16 bytes, so one spare block is always enough.
    std::vector<uint8_t> output(input.size() + 16);
    int length = 0, tail = 0;
    EVP_CipherUpdate(context, output.data(), &length, input.data(), int(input.size()));
    // The final call writes what the update held back, right after its output. Encrypting 64 bytes
    // gives 64 and then a 16-byte padding block, 80 in all; decrypting those 80 gives 64 and then
    // 0, once the padding is checked and dropped. The resize below trims to that sum.
    EVP_CipherFinal_ex(context, output.data() + length, &tail);
    EVP_CIPHER_CTX_free(context);
    output.resize(size_t(length + tail));
    return output;
}

void AesEncryptOurs(benchmark::State& state)
{
    const std::string data = Bytes(size_t(state.range(0)));
    const std::vector<uint8_t> input(data.begin(), data.end());
    // Built outside the loop, so its construction is not timed. The padding mode matches the one
    // PeerCbc gets by default.
    const util::AES aes(kKey, util::AES::KEY_LENGTH_BITS_128, util::AES::PAD_MODE_PKCS7);
    std::vector<uint8_t> output;
    for (auto _ : state)
    {
        aes.encrypt(input, output);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void AesEncryptPeer(benchmark::State& state)
{
    const std::string data = Bytes(size_t(state.range(0)));
    const std::vector<uint8_t> input(data.begin(), data.end());
    for (auto _ : state)
        benchmark::DoNotOptimize(PeerCbc(true, input));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void AesDecryptOurs(benchmark::State& state)
{
    const std::string data = Bytes(size_t(state.range(0)));
    // The peer makes the cipher text for both decrypt cases, so both read the same bytes and ours
    // is run on input it did not produce itself.
    const std::vector<uint8_t> cipher = PeerCbc(true, std::vector<uint8_t>(data.begin(), data.end()));
    const util::AES aes(kKey, util::AES::KEY_LENGTH_BITS_128, util::AES::PAD_MODE_PKCS7);
    std::vector<uint8_t> output;
    for (auto _ : state)
    {
        aes.decrypt(cipher, output);
        benchmark::DoNotOptimize(output.data());
    }
    // Counts the plain size from the argument, leaving out the padding block in the cipher text.
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void AesDecryptPeer(benchmark::State& state)
{
    const std::string data = Bytes(size_t(state.range(0)));
    const std::vector<uint8_t> cipher = PeerCbc(true, std::vector<uint8_t>(data.begin(), data.end()));
    for (auto _ : state)
        benchmark::DoNotOptimize(PeerCbc(false, cipher));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

// A document like the cloud services' replies: n records of a few fields.
std::string Document(int records)
{
    std::string text = "{\"status\":\"ok\",\"items\":[";
    for (int i = 0; i < records; ++i)
    {
        if (i != 0)
            text += ',';
        // The fields take the parsers through integers, fractions, strings, booleans, arrays and
        // null. Record 1 reads id 1001, name "player 1", score 37.5 and active true. The score
        // wraps below 1000, and nothing is random, so both sides get the same text.
        text += "{\"id\":" + std::to_string(1000 + i) + ",\"name\":\"player " + std::to_string(i) +
                "\",\"score\":" + std::to_string(i * 37 % 1000) + ".5,\"active\":" + (i % 2 ? "true" : "false") +
                ",\"tags\":[\"a\",\"b/c\"],\"note\":null}";
    }
    return text + "]}";
}

void JsonParseOurs(benchmark::State& state)
{
    const std::string text = Document(int(state.range(0)));
    for (auto _ : state)
    {
        // A new object for each pass, so building and destroying the tree is timed, as it is for
        // the temporary the peer's parse returns.
        util::JSON json;
        json.parse(text);
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void JsonParsePeer(benchmark::State& state)
{
    const std::string text = Document(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void JsonWriteOurs(benchmark::State& state)
{
    // Parsed once before the loop, so only writing is timed; each side writes from its own tree of
    // the same document.
    util::JSON json;
    json.parse(Document(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(json.toString(false));
}

void JsonWritePeer(benchmark::State& state)
{
    const nlohmann::json json = nlohmann::json::parse(Document(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(json.dump());
}

// Registers both sides of a case next to each other for each argument. The names differ only in
// their prefix, as in "ours/Sha1/64" and "peer/Sha1/64", which is what lets the two be matched for
// the ratio.
void Register(const char* name, void (*ours)(benchmark::State&), void (*peer)(benchmark::State&),
              std::initializer_list<int64_t> arguments)
{
    for (int64_t argument : arguments)
    {
        benchmark::RegisterBenchmark((std::string("ours/") + name).c_str(), ours)->Arg(argument);
        benchmark::RegisterBenchmark((std::string("peer/") + name).c_str(), peer)->Arg(argument);
    }
}

// The variable exists for its initialiser, which registers the cases before main starts and looks
// for benchmarks to run.
[[maybe_unused]] const bool gRegistered = []
{
    // For the hash, base64 and AES cases the arguments are sizes in bytes; for the JSON cases they
    // are numbers of records passed to Document.
    Register("Sha1", Sha1Ours, Sha1Peer, {64, 1024, 65536});
    Register("Base64Encode", Base64EncodeOurs, Base64EncodePeer, {64, 1024, 65536});
    Register("Base64Decode", Base64DecodeOurs, Base64DecodePeer, {64, 1024, 65536});
    Register("Aes128CbcEncrypt", AesEncryptOurs, AesEncryptPeer, {64, 1024, 65536});
    Register("Aes128CbcDecrypt", AesDecryptOurs, AesDecryptPeer, {64, 1024, 65536});
    // Small replies, then a large document.
    Register("JsonParse", JsonParseOurs, JsonParsePeer, {1, 10, 1000});
    Register("JsonWrite", JsonWriteOurs, JsonWritePeer, {1, 10, 1000});
    return true;
}();

} // namespace

ORVEX_BENCHMARK_PEER_MAIN()
