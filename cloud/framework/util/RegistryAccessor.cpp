#include "cloud/framework/util/RegistryAccessor.h"

#include "cloud/framework/io/AppData.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/lang/Mutex.h"
#include "cloud/framework/util/AES.h"
#include "cloud/framework/util/Errors.h"

#include <algorithm>
#include <mutex>

namespace util
{

namespace
{

constexpr const char* FILE_NAME = "pellbrook.registry";
constexpr const char* SOURCE = "util/RegistryAccessor";

struct Registry
{
    lang::Mutex lock;
    int32_t accessors = 0;
    JSON value;
    // Empty while the built-in key is in use.
    std::vector<uint8_t> keyOverride;
};

// Never destroyed: a detached worker may still write the registry while
// the process exits and static objects go away.
Registry& registry()
{
    static Registry* const instance = new Registry;
    return *instance;
}

// Built afresh for every load and flush so the whole key is not kept in
// static data.
std::vector<uint8_t> buildKey()
{
    const Registry& r = registry();
    if (!r.keyOverride.empty())
        return r.keyOverride;
    std::vector<uint8_t> key(RegistryAccessor::KEY_SIZE, 0);
    uint8_t seed = 0x5B;
    for (size_t i = 0; i < key.size(); ++i)
    {
        seed = uint8_t(seed * 29 + 0x47 + i);
        key[i] = uint8_t(seed ^ (0xA5 >> (i % 5)));
    }
    return key;
}

AES makeCipher()
{
    std::vector<uint8_t> key = buildKey();
    AES cipher(key, AES::KEY_LENGTH_BITS_AUTO, AES::PAD_MODE_RANDOM);
    std::fill(key.begin(), key.end(), 0);
    return cipher;
}

} // namespace

RegistryAccessor::RegistryAccessor()
{
    Registry& r = registry();
    r.lock.lock();
    if (r.accessors++ > 0)
        return;
    load();
}

RegistryAccessor::~RegistryAccessor()
{
    flush();
    Registry& r = registry();
    --r.accessors;
    r.lock.unlock();
}

JSON& RegistryAccessor::getRegistry()
{
    return registry().value;
}

void RegistryAccessor::load()
{
    JSON& value = registry().value;
    try
    {
        value = JSON::ObjectType();
        io::AppDataInputStream in(FILE_NAME);
        std::vector<char> bytes;
        io::readAll(bytes, in);
        std::vector<uint8_t> plain;
        if (!makeCipher().decrypt(std::vector<uint8_t>(bytes.begin(), bytes.end()), plain))
        {
            lang::log::log("", SOURCE, "RegistryAccessor", __LINE__, lang::log::ERROR,
                           "Registry load failed because the file seems to be corrupted");
            return;
        }
        const std::string text(plain.begin(), plain.end());
        JSON loaded;
        loaded.parse(text);
        // A file that decrypts to no object is as damaged as one that does
        // not parse: a wrong key's garbage can decrypt to nothing or start
        // with a NUL byte. An empty registry is saved as "null".
        const bool saved = loaded.isObject() || (loaded.isNull() && text.compare(0, 4, "null") == 0);
        if (!bytes.empty() && !saved)
        {
            lang::log::log("", SOURCE, "RegistryAccessor", __LINE__, lang::log::ERROR,
                           "Registry load failed because the file seems to be corrupted: it holds no object");
            return;
        }
        value = std::move(loaded);
    }
    catch (const JSON::JSONException& e)
    {
        lang::log::log("", SOURCE, "RegistryAccessor", __LINE__, lang::log::ERROR,
                       "Registry load failed because the file seems to be corrupted: %s", e.what());
    }
    catch (const std::exception&)
    {
        // A missing file is the normal first start.
    }
}

void RegistryAccessor::flush()
{
    try
    {
        const std::string text = registry().value.toString(false);
        std::vector<uint8_t> cipherText;
        makeCipher().encrypt(std::vector<uint8_t>(text.begin(), text.end()), cipherText);
        lang::Ptr<io::AppDataOutputStream> out(new io::AppDataOutputStream(FILE_NAME));
        if (!cipherText.empty())
            out->write(cipherText.data(), int32_t(cipherText.size()));
    }
    catch (const std::exception& e)
    {
        lang::log::log("", SOURCE, "~RegistryAccessor", __LINE__, lang::log::ERROR, "Registry flush failed: %s",
                       e.what());
    }
}

void RegistryAccessor::setKey(const std::vector<uint8_t>& key)
{
    if (key.size() != KEY_SIZE)
        throwError("Registry key must be {0} bytes, got {1}", double(KEY_SIZE), double(key.size()));
    Registry& r = registry();
    std::lock_guard<lang::Mutex> guard(r.lock);
    r.keyOverride = key;
}

void RegistryAccessor::resetKey()
{
    Registry& r = registry();
    std::lock_guard<lang::Mutex> guard(r.lock);
    std::fill(r.keyOverride.begin(), r.keyOverride.end(), 0);
    r.keyOverride.clear();
}

} // namespace util
