#pragma once

// Short strings kept in the device keychain, where they outlive the
// application's data folder. KeychainAccessController reads and writes
// generic-password items of the service "<prefix>.GenericKeychainSuite"
// and remembers the values it has seen; KeychainAccess addresses them by
// key. Reads never throw; failed writes throw lang::Exception with the
// keychain's status code. Values are never logged. Main thread only.

#include <map>
#include <optional>
#include <string>

// The publisher's reverse-domain prefix of the service name (a build
// setting: items of one build are found by another only when it matches).
#ifndef PF_KEYCHAIN_SERVICE_PREFIX
#define PF_KEYCHAIN_SERVICE_PREFIX "com.pellbrook"
#endif

namespace pf
{

// Accessibility classes of keychain items.
extern const char* const kSecAttrAccessibleWhenUnlocked;
extern const char* const kSecAttrAccessibleAfterFirstUnlock;
extern const char* const kSecAttrAccessibleAlways;

using KeychainValue = std::optional<std::string>; // no value: nil

class KeychainAccess;

class KeychainAccessController
{
public:
    static KeychainAccessController& sharedKeychainBindingsController();

    KeychainValue bundleSeedID();
    std::string serviceName();
    KeychainValue getAccessGroupName();

    KeychainValue stringForKey(const std::string& key);
    bool storeString(const KeychainValue& value, const std::string& key);
    bool storeString(const KeychainValue& value, const std::string& key, const std::string& accessible);

    KeychainAccess& keychainBindings();
    std::map<std::string, std::string>& values() { return m_valueBuffer; }

    KeychainValue valueForKeyPath(const std::string& path);
    void setValue(const KeychainValue& value, const std::string& path);
    void setValue(const KeychainValue& value, const std::string& path, const std::string& accessible);

private:
    KeychainAccessController() = default;

    std::map<std::string, std::string> m_valueBuffer;
};

class KeychainAccess
{
public:
    static KeychainAccess& sharedKeychainBindings();

    KeychainValue objectForKey(const std::string& key);
    KeychainValue stringForKey(const std::string& key) { return objectForKey(key); }
    void setObject(const KeychainValue& value, const std::string& key);
    void setString(const KeychainValue& value, const std::string& key) { setObject(value, key); }
    void setObject(const KeychainValue& value, const std::string& key, const std::string& accessible);
    void setString(const KeychainValue& value, const std::string& key, const std::string& accessible)
    {
        setObject(value, key, accessible);
    }
    void removeObjectForKey(const std::string& key);
};

} // namespace pf
