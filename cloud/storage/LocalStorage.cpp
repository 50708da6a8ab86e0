#include "cloud/storage/LocalStorage.h"

#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/framework/io/AppData.h"
#include "cloud/framework/util/AES.h"
#include "cloud/framework/util/SecureZero.h"

#include <exception>
#include <mutex>

namespace tmv
{

namespace
{

std::mutex g_keyLock;
std::vector<uint8_t>* g_key = nullptr; // null: the default

util::AES makeCipher(const std::vector<uint8_t>& key)
{
    return util::AES(key, util::AES::KEY_LENGTH_BITS_256, util::AES::PAD_MODE_RANDOM);
}

} // namespace

class LocalStorageImpl
{
public:
    explicit LocalStorageImpl(const std::string& name) : fileName(name)
    {
        {
            std::lock_guard<std::mutex> lock(g_keyLock);
            key = g_key ? *g_key : LocalStorage::installationKey();
        }
        load();
    }
    ~LocalStorageImpl() { util::secureZero(key.data(), key.size()); }

    void load()
    {
        try
        {
            if (!io::appDataFileExists(fileName))
                return;
            io::AppDataInputStream in(fileName);
            std::vector<char> bytes;
            io::readAll(bytes, in);
            std::vector<uint8_t> cipher(bytes.begin(), bytes.end());
            std::vector<uint8_t> plain;
            if (makeCipher(key).decrypt(cipher, plain))
                content.assign(plain.begin(), plain.end());
        }
        catch (const std::exception&)
        {
            throw CloudServiceException("LocalStorageImpl: file could not be loaded.");
        }
    }

    void save()
    {
        if (!dirty)
            return;
        try
        {
            std::vector<uint8_t> cipher;
            makeCipher(key).encrypt(std::vector<uint8_t>(content.begin(), content.end()), cipher);
            lang::Ptr<io::AppDataOutputStream> out = io::openAppDataOutputStream(fileName, false);
            if (!cipher.empty())
                out->write(cipher.data(), static_cast<int32_t>(cipher.size()));
        }
        catch (const std::exception&)
        {
            throw CloudServiceException("LocalStorageImpl: file could not be saved.");
        }
    }

    std::vector<uint8_t> key;
    std::string content;
    std::string fileName;
    bool dirty = false;
};

LocalStorage::LocalStorage(const std::string& fileName) : m_impl(std::make_unique<LocalStorageImpl>(fileName))
{
}

LocalStorage::~LocalStorage()
{
    try
    {
        m_impl->save();
    }
    catch (const CloudServiceException&)
    {
    }
}

const std::string& LocalStorage::getContent() const
{
    return m_impl->content;
}

void LocalStorage::setContent(const std::string& content)
{
    m_impl->dirty = true;
    m_impl->content = content;
}

void LocalStorage::save()
{
    m_impl->save();
}

void LocalStorage::setKey(const std::vector<uint8_t>& key)
{
    if (key.size() != KEY_SIZE)
        throw CloudServiceException("LocalStorage: the key must be 32 bytes");
    std::lock_guard<std::mutex> lock(g_keyLock);
    delete g_key;
    g_key = new std::vector<uint8_t>(key);
}

void LocalStorage::resetKey()
{
    std::lock_guard<std::mutex> lock(g_keyLock);
    delete g_key;
    g_key = nullptr;
}

std::vector<uint8_t> LocalStorage::installationKey()
{
#ifdef ORVEX_CLOUD_STORE_KEY
    // The build checked it is 64 hex digits.
    const char* hex = ORVEX_CLOUD_STORE_KEY;
    std::vector<uint8_t> key(KEY_SIZE);
    for (size_t i = 0; i < KEY_SIZE; ++i)
        key[i] = static_cast<uint8_t>(std::stoi(std::string(hex + 2 * i, 2), nullptr, 16));
    return key;
#else
    return defaultKey();
#endif
}

std::vector<uint8_t> LocalStorage::defaultKey()
{
    // Built byte by byte at run time rather than kept as one constant;
    // every store file written so far relies on exactly these bytes.
    std::vector<uint8_t> key(KEY_SIZE);
    uint8_t value = 0x5A;
    for (size_t i = 0; i < KEY_SIZE; ++i)
    {
        value = static_cast<uint8_t>(value * 29 + 0x3D + i);
        key[i] = value;
    }
    return key;
}

std::string LocalStorage::fileNamePart(const std::string& id)
{
    bool safe = id.find("..") == std::string::npos;
    for (unsigned char c : id)
        safe = safe && c >= 0x20 && c != 0x7F && c != '/' && c != '\\' && c != '%';
    if (safe)
        return id;
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : id)
    {
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '@';
        if (kept)
        {
            out.push_back(static_cast<char>(c));
            continue;
        }
        out.push_back('%');
        out.push_back(HEX[c >> 4]);
        out.push_back(HEX[c & 15]);
    }
    return out;
}

} // namespace tmv
