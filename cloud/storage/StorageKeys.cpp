// Scoped keys and the per-account hash cache of the storage service.

#include "cloud/core/identity/IdentityLevel2.h"
#include "cloud/framework/util/JSON.h"
#include "cloud/storage/LocalStorage.h"
#include "cloud/storage/internal/StorageImpl.h"

#include <cstdio>
#include <exception>
#include <mutex>

namespace tmv
{

namespace
{

// Every load-modify-write of every account's cache store.
std::recursive_mutex g_hashCacheLock;

// Plain ASCII ranges keep the result independent of the locale. The underscore is not kept, since
// it starts an escape: "_" itself becomes "_5F".
bool isKept(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Reads the store's document, changes it and writes it back; a store that
// cannot be read, or whose text is not a JSON object (or empty), is left
// alone.
template <class Change>
void updateStore(const std::string& storeName, Change change)
{
    // Held from the read to the write-back, so two workers saving hashes for different keys cannot
    // overwrite each other's entry.
    std::lock_guard<std::recursive_mutex> lock(g_hashCacheLock);
    try
    {
        LocalStorage store(storeName);
        util::JSON document;
        document.parse(store.getContent());
        if (!document.isNull() && !document.isObject())
            return;
        // A change returning false leaves the store unwritten.
        if (change(document))
            store.setContent(document.toString());
    }
    catch (const std::exception&)
    {
    }
}

} // namespace

std::string StorageImpl::getScopePrefix(Storage::Scope scope)
{
    switch (scope)
    {
    case Storage::Unscoped:
        return "";
    case Storage::Client:
        return "[my]/[client]/";
    case Storage::DistributionChannel:
        return "[my]/[client]/[distChannel]/";
    }
    // Reached only for a value outside the enum, which gets no prefix.
    return "";
}

// The prefix goes in unescaped, only the caller's key is escaped: with the Client prefix "a b"
// becomes "[my]/[client]/a_20b". Values are stored under this exact text, so another escape form
// would no longer find them.
std::string StorageImpl::getScopedKey(const std::string& key) const
{
    if (!m_scoped)
        return key;
    std::string scoped = m_scopePrefix;
    for (char c : key)
    {
        if (isKept(c))
        {
            scoped.push_back(c);
            continue;
        }
        // The byte as a signed char widened to int: 0xC3 becomes FFFFFFC3.
        char digits[16];
        // The longest output is an underscore and eight digits, ten bytes with the terminator, so
        // it fits the buffer.
        std::snprintf(digits, sizeof digits, "_%X", static_cast<unsigned>(static_cast<int>(static_cast<signed char>(c))));
        scoped += digits;
    }
    return scoped;
}

// A null identity, or one that is not an IdentityLevel2, leaves the account id empty, so all of
// these share one store name.
std::string StorageImpl::getHashCacheName(Identity* identity)
{
    std::string accountId;
    if (auto* user = dynamic_cast<IdentityLevel2*>(identity))
        accountId = user->getUserProfile().getAccountId();
    return "halvery_storage_hashes_" + LocalStorage::fileNamePart(accountId);
}

// An empty result means that no hash is known, whether the key is absent or the store could not be
// read. The lock keeps this from reading in the middle of an updateStore.
std::string StorageImpl::loadHash(const std::string& storeName, const std::string& scopedKey)
{
    std::lock_guard<std::recursive_mutex> lock(g_hashCacheLock);
    try
    {
        LocalStorage store(storeName);
        util::JSON document;
        document.parse(store.getContent());
        const util::JSON::ObjectType& hashes = document.getObject("hashes");
        const auto found = hashes.find(scopedKey);
        return found == hashes.end() ? std::string() : found->second.getString();
    }
    catch (const std::exception&)
    {
        return "";
    }
}

void StorageImpl::saveHash(const std::string& storeName, const std::string& scopedKey, const std::string& hash)
{
    updateStore(storeName,
                [&](util::JSON& document)
                {
                    // An existing object is changed in place to keep the other keys' hashes.
                    // Otherwise a new object with this one entry is put in, replacing a "hashes"
                    // member of another type.
                    if (document.hasObject("hashes"))
                    {
                        document["hashes"][scopedKey] = hash;
                    }
                    else
                    {
                        util::JSON hashes;
                        hashes[scopedKey] = hash;
                        document["hashes"] = hashes;
                    }
                    return true;
                });
}

void StorageImpl::removeHash(const std::string& storeName, const std::string& scopedKey)
{
    updateStore(storeName,
                [&](util::JSON& document)
                {
                    // With no hashes there is nothing to remove, so the store is not rewritten.
                    if (!document.hasObject("hashes"))
                        return false;
                    document["hashes"].getObject().erase(scopedKey);
                    return true;
                });
}

} // namespace tmv
