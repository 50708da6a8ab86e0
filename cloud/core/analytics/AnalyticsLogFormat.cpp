/*
 * Turns event logs into gzip bytes and back, and keeps the undelivered ones in an encrypted file.
 * Storing serializes, trims if needed, encrypts and writes; loading goes the other way and gives
 * no logs when a step fails, so callers need no error path for it. The key setting is the state
 * shared between calls, and each cipher is made from it anew, so a changed key applies from the
 * next read or write. The file is not locked here; the dispatcher's mutex orders its cycles.
 */
#include "cloud/core/analytics/AnalyticsLogFormat.h"

#include "cloud/framework/io/AppData.h"
#include "cloud/framework/io/FileSystem.h"
#include "cloud/framework/lang/Exception.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/util/AES.h"
#include "cloud/framework/util/SecureZero.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/gzip_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <random>

namespace tmv::analytics
{

const char STORED_FILE_NAME[] = "tmv_analog.pb";

namespace
{

const char TAG[] = "Analytics::EventDispatcher";
const char SOURCE[] = "cloud/analytics/EventDispatcher";
const char MAGIC[] = "TMVA";
// The array also holds a closing zero, so its own size would be 5.
const std::size_t MAGIC_SIZE = 4;
const std::size_t KEY_SIZE = 32;

struct KeySetting
{
    std::mutex lock;
    std::vector<uint8_t> override; // empty: the built-in key
};

KeySetting& keySetting()
{
    // Built on first use, so a key can be set even while other static objects are still being
    // initialised.
    static KeySetting setting;
    return setting;
}

// Built on each use so the whole key does not sit in static data.
std::vector<uint8_t> buildKey()
{
    {
        std::lock_guard<std::mutex> lock(keySetting().lock);
        if (!keySetting().override.empty())
            return keySetting().override;
    }
    // The same bytes come out on each call. Changing a constant or the order of steps here would
    // leave files written with the built-in key unreadable.
    std::vector<uint8_t> key(KEY_SIZE, 0);
    uint8_t seed = 0x3D;
    for (std::size_t i = 0; i < key.size(); ++i)
    {
        seed = static_cast<uint8_t>(seed * 37 + 0x29 + i);
        key[i] = static_cast<uint8_t>(seed ^ (0xC3 >> (i % 3)));
    }
    return key;
}

util::AES makeCipher()
{
    std::vector<uint8_t> key = buildKey();
    util::AES cipher(key, util::AES::KEY_LENGTH_BITS_256, util::AES::PAD_MODE_PKCS7);
    // The local copy is wiped once the cipher is built, so the cipher must by then hold what it
    // needs itself.
    util::secureZero(key.data(), key.size());
    return cipher;
}

bool isPlain(const std::string& bytes)
{
    // The casts matter where char is signed: the byte 8B would read as -117 and never equal 139.
    return bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0x1F && static_cast<uint8_t>(bytes[1]) == 0x8B;
}

} // namespace

std::string serializeCompressed(const google::protobuf::MessageLite& message)
{
    std::string bytes;
    {
        google::protobuf::io::StringOutputStream output(&bytes);
        google::protobuf::io::GzipOutputStream::Options options;
        options.format = google::protobuf::io::GzipOutputStream::GZIP;
        options.compression_level = 9;
        options.buffer_size = 65536;
        google::protobuf::io::GzipOutputStream gzip(&output, options);
        {
            // The coded stream must be gone before Close(), because its destructor hands the last
            // buffered bytes to the gzip stream. Close() then flushes the compressor and writes
            // the gzip trailer.
            google::protobuf::io::CodedOutputStream coded(&gzip);
            message.SerializePartialToCodedStream(&coded);
        }
        gzip.Close();
    }
    return bytes;
}

bool parseCompressed(const std::string& bytes, google::protobuf::MessageLite& out)
{
    out.Clear();
    google::protobuf::io::ArrayInputStream input(bytes.data(), static_cast<int>(bytes.size()));
    google::protobuf::io::GzipInputStream gzip(&input, google::protobuf::io::GzipInputStream::AUTO);
    bool parsed = false;
    {
        google::protobuf::io::CodedInputStream coded(&gzip);
        // The merge also succeeds when it stops at an end-group tag; ConsumedEntireMessage() tells
        // that from the real end of the input.
        parsed = out.MergePartialFromCodedStream(&coded) && coded.ConsumedEntireMessage();
    }
    // A truncated or altered member shows as a zlib error (data, CRC).
    return parsed && gzip.ZlibErrorCode() >= 0;
}

// Splits 1394021229045 into 1394021229 s and 45 ms. The milliseconds go into the pattern first,
// padded to "045", because strftime has no field for them; the doubled percent signs leave its own
// fields intact for the second pass.
std::string formatTimestamp(int64_t epochMillis)
{
    const int64_t seconds = epochMillis / 1000;
    const long long millis = static_cast<long long>(epochMillis - seconds * 1000);
    char pattern[64];
    std::snprintf(pattern, sizeof(pattern), "%%Y-%%m-%%dT%%H:%%M:%%S.%3.3lld%%z", millis);
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&time, &local))
        return std::string();
    char text[50];
    const std::size_t length = std::strftime(text, sizeof(text), pattern, &local);
    return std::string(text, length);
}

void trimLogs(StoredLogs& logs, float ratio)
{
    int64_t total = static_cast<int64_t>(logs.ByteSizeLong());
    const double target = static_cast<double>(total) * ratio;
    while (logs.logs_size() > 0 &&
           static_cast<double>(total - static_cast<int64_t>(logs.logs(0).ByteSizeLong())) > target)
    {
        total -= static_cast<int64_t>(logs.logs(0).ByteSizeLong());
        logs.mutable_logs()->erase(logs.mutable_logs()->begin());
    }
    if (logs.logs_size() == 0)
        return;
    EventLog* first = logs.mutable_logs(0);
    while (first->events_size() > 0 &&
           static_cast<double>(total - static_cast<int64_t>(first->events(0).ByteSizeLong())) > target)
    {
        total -= static_cast<int64_t>(first->events(0).ByteSizeLong());
        first->mutable_events()->erase(first->mutable_events()->begin());
    }
}

void loadStoredLogs(StoredLogs& logs)
{
    std::string stored;
    try
    {
        lang::Ptr<io::AppDataInputStream> input = new io::AppDataInputStream(STORED_FILE_NAME);
        std::vector<char> bytes;
        io::readAll(bytes, *input);
        stored.assign(bytes.begin(), bytes.end());
    }
    catch (const std::exception& e)
    {
        // A first start has stored nothing yet: only a file that is there and cannot be read is worth a line.
        if (!io::fileExists(io::getAppDataPath() + "/" + STORED_FILE_NAME))
            return;
        lang::log::log(TAG, SOURCE, "loadStoredLogs", __LINE__, lang::log::WARNING,
                       "Could not read persisted events: %s", e.what());
        return;
    }
    // An empty file is the normal state after a full delivery; without this test it would be
    // logged as damaged.
    if (stored.empty())
        return;

    std::string plain;
    if (isPlain(stored))
        plain.swap(stored);
    else if (!decryptStored(stored, plain))
    {
        lang::log::log(TAG, SOURCE, "loadStoredLogs", __LINE__, lang::log::ERROR,
                       "Dropped damaged persisted events: %s", "cannot decrypt");
        return;
    }
    if (!parseCompressed(plain, logs))
    {
        // A failed parse may already have merged some logs, which must not pass for the whole
        // content.
        logs.Clear();
        lang::log::log(TAG, SOURCE, "loadStoredLogs", __LINE__, lang::log::ERROR,
                       "Dropped damaged persisted events: %s", "cannot decode");
    }
}

void storeLogs(StoredLogs& logs, uint32_t maxBytes)
{
    std::string bytes = serializeCompressed(logs);
    if (bytes.size() > maxBytes)
    {
        // With maxBytes 100000 and 200000 compressed bytes the ratio is 80000 / 200000 = 0.4. It
        // comes from compressed sizes but is applied to uncompressed ones, and trimming stops just
        // above its target, so the factor 0.8 leaves room for both.
        const float ratio = static_cast<float>(maxBytes * 0.8) / static_cast<float>(bytes.size());
        trimLogs(logs, ratio);
        bytes = serializeCompressed(logs);
    }
    writeStoredFile(bytes);
}

void writeStoredFile(const std::string& compressed)
{
    // Encrypting comes before the file is opened, so an exception here leaves the stored file as
    // it was.
    const std::string stored = encryptStored(compressed);
    lang::Ptr<io::AppDataOutputStream> output = new io::AppDataOutputStream(STORED_FILE_NAME);
    output->write(stored.data(), static_cast<int32_t>(stored.size()));
    // Dropping the last reference renames the finished file into place.
}

void clearStoredFile()
{
    // Opening and dropping the stream without a write puts a file of no bytes in place, which
    // loadStoredLogs takes as no logs.
    lang::Ptr<io::AppDataOutputStream> output = new io::AppDataOutputStream(STORED_FILE_NAME);
}

void setStoreKey(const std::vector<uint8_t>& key)
{
    // The check also refuses an empty key, which as an override would mean the built-in one.
    if (key.size() != KEY_SIZE)
        throw lang::Exception(lang::Format("Analytics store key must be {0} bytes", static_cast<double>(KEY_SIZE)));
    std::lock_guard<std::mutex> lock(keySetting().lock);
    keySetting().override = key;
}

void resetStoreKey()
{
    std::lock_guard<std::mutex> lock(keySetting().lock);
    // Wiped before clear(), which only sets the size to 0 and leaves the bytes in the buffer.
    util::secureZero(keySetting().override.data(), keySetting().override.size());
    keySetting().override.clear();
}

std::string encryptStored(const std::string& plain)
{
    // A random first block makes every write of the same content differ.
    std::vector<uint8_t> input(util::AES::BLOCK_SIZE);
    std::random_device random;
    for (uint8_t& byte : input)
        byte = static_cast<uint8_t>(random());
    // For 100 bytes of content the input is 116, padded to 128, and the file holds 132 with the
    // magic. PKCS #7 adds at least one byte, so 112 bytes of content give 144 bytes of cipher
    // text.
    input.insert(input.end(), plain.begin(), plain.end());
    std::vector<uint8_t> output;
    makeCipher().encrypt(input, output);
    std::string stored(MAGIC, MAGIC_SIZE);
    stored.append(output.begin(), output.end());
    return stored;
}

bool decryptStored(const std::string& stored, std::string& plain)
{
    if (stored.size() < MAGIC_SIZE || stored.compare(0, MAGIC_SIZE, MAGIC) != 0)
        return false;
    const std::vector<uint8_t> input(stored.begin() + MAGIC_SIZE, stored.end());
    std::vector<uint8_t> output;
    // The length test keeps the step over the random block below within the output. Success here
    // does not prove the content whole; the gzip check in parseCompressed decides that.
    if (input.empty() || !makeCipher().decrypt(input, output) || output.size() < util::AES::BLOCK_SIZE)
        return false;
    plain.assign(output.begin() + util::AES::BLOCK_SIZE, output.end());
    return true;
}

} // namespace tmv::analytics
