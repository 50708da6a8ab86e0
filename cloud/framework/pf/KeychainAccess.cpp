#include "cloud/framework/pf/KeychainAccess.h"

#include "cloud/framework/lang/Exception.h"
#include "cloud/framework/lang/String.h"
#include "platform/keychain/KeychainStore.h"

namespace pf
{

const char* const kSecAttrAccessibleWhenUnlocked = "ak";
const char* const kSecAttrAccessibleAfterFirstUnlock = "ck";
const char* const kSecAttrAccessibleAlways = "dk";

namespace
{

constexpr const char* VALUES_PREFIX = "values.";
constexpr std::size_t VALUES_PREFIX_LENGTH = 7;

bool keyOfPath(const std::string& path, std::string& key)
{
    if (path.compare(0, VALUES_PREFIX_LENGTH, VALUES_PREFIX) != 0)
        return false;
    key = path.substr(VALUES_PREFIX_LENGTH);
    return true;
}

// Key-value coding of the controller: only "values.<key>" paths lead
// anywhere.
void writeBuffer(std::map<std::string, std::string>& buffer, const std::string& path, const KeychainValue& value)
{
    std::string key;
    if (!keyOfPath(path, key))
        return;
    if (value)
        buffer[key] = *value;
    else
        buffer.erase(key);
}

} // namespace

KeychainAccessController& KeychainAccessController::sharedKeychainBindingsController()
{
    static KeychainAccessController* shared = new KeychainAccessController;
    return *shared;
}

KeychainValue KeychainAccessController::bundleSeedID()
{
    platform::KeychainStore store;
    platform::KeychainItem item;
    int status = store.Find("", "bundleSeedID", &item);
    if (status == platform::KeychainItemNotFound)
    {
        platform::KeychainItem query;
        query.account = "bundleSeedID";
        status = store.Add(query, &item);
    }
    if (status != platform::KeychainSuccess)
        return std::nullopt;
    return lang::split(item.accessGroup, ".").front();
}

std::string KeychainAccessController::serviceName()
{
    return std::string(PF_KEYCHAIN_SERVICE_PREFIX) + ".GenericKeychainSuite";
}

KeychainValue KeychainAccessController::getAccessGroupName()
{
    const KeychainValue seed = bundleSeedID();
    if (!seed)
        return std::nullopt;
    return *seed + "." + serviceName();
}

KeychainValue KeychainAccessController::stringForKey(const std::string& key)
{
    platform::KeychainItem item;
    if (platform::KeychainStore().Find(serviceName(), key, &item) != platform::KeychainSuccess)
        return std::nullopt;
    return item.data;
}

bool KeychainAccessController::storeString(const KeychainValue& value, const std::string& key)
{
    return storeString(value, key, kSecAttrAccessibleWhenUnlocked);
}

bool KeychainAccessController::storeString(const KeychainValue& value, const std::string& key,
                                           const std::string& accessible)
{
    platform::KeychainStore store;
    if (value)
    {
        if (stringForKey(key))
        {
            const int status = store.Update(serviceName(), key, *value, accessible);
            if (status != platform::KeychainSuccess)
                throw lang::Exception(lang::Format("Keychain could not update a string. Error code:{0}", status));
        }
        else
        {
            platform::KeychainItem item;
            item.service = serviceName();
            item.account = key;
            item.accessible = accessible;
            item.data = *value;
            const int status = store.Add(item);
            if (status != platform::KeychainSuccess)
                throw lang::Exception(lang::Format("Keychain could not add a string. Error code:{0}", status));
        }
        return true;
    }
    const int status = store.Delete(serviceName(), key);
    if (status != platform::KeychainSuccess)
        throw lang::Exception(lang::Format("Keychain could not delete item. Error code:{0}", status));
    return true;
}

KeychainAccess& KeychainAccessController::keychainBindings()
{
    static KeychainAccess bindings;
    return bindings;
}

KeychainValue KeychainAccessController::valueForKeyPath(const std::string& path)
{
    std::string key;
    if (!keyOfPath(path, key))
        return std::nullopt;
    if (const KeychainValue stored = stringForKey(key))
    {
        auto found = m_valueBuffer.find(key);
        if (found == m_valueBuffer.end() || found->second != *stored)
            m_valueBuffer[key] = *stored;
    }
    auto found = m_valueBuffer.find(key);
    if (found == m_valueBuffer.end())
        return std::nullopt;
    return found->second;
}

void KeychainAccessController::setValue(const KeychainValue& value, const std::string& path)
{
    setValue(value, path, kSecAttrAccessibleWhenUnlocked);
}

void KeychainAccessController::setValue(const KeychainValue& value, const std::string& path,
                                        const std::string& accessible)
{
    std::string key;
    if (keyOfPath(path, key))
    {
        const KeychainValue stored = stringForKey(key);
        if (stored)
        {
            if (!value || *value != *stored)
                storeString(value, key, accessible);
        }
        else
            storeString(value, key, accessible);
    }
    writeBuffer(m_valueBuffer, path, value);
}

KeychainAccess& KeychainAccess::sharedKeychainBindings()
{
    return KeychainAccessController::sharedKeychainBindingsController().keychainBindings();
}

KeychainValue KeychainAccess::objectForKey(const std::string& key)
{
    return KeychainAccessController::sharedKeychainBindingsController().valueForKeyPath(VALUES_PREFIX + key);
}

void KeychainAccess::setObject(const KeychainValue& value, const std::string& key)
{
    KeychainAccessController::sharedKeychainBindingsController().setValue(value, VALUES_PREFIX + key);
}

void KeychainAccess::setObject(const KeychainValue& value, const std::string& key, const std::string& accessible)
{
    KeychainAccessController::sharedKeychainBindingsController().setValue(value, VALUES_PREFIX + key, accessible);
}

void KeychainAccess::removeObjectForKey(const std::string& key)
{
    KeychainAccessController::sharedKeychainBindingsController().setValue(std::nullopt, VALUES_PREFIX + key);
}

} // namespace pf
