#pragma once

// Generic-password items of the keychain, in a file of the data home that
// only the user can read (mode 0600). Every call reads the file, and every
// change writes it again through a temporary file and a rename, so two
// stores in one process see each other's items. Status codes are the
// keychain's own.

#include <filesystem>
#include <optional>
#include <string>

namespace platform
{

enum KeychainStatus : int
{
    KeychainSuccess = 0,
    KeychainItemNotFound = -25300,
    KeychainDuplicateItem = -25299,
    KeychainIOError = -36,
};

struct KeychainItem
{
    std::string service;
    std::string account;
    std::string accessible;  // accessibility class, recorded as given
    std::string accessGroup; // the application's group when not given
    std::string data;        // value bytes
};

class KeychainStore
{
public:
    // <data home>/Keychain/GenericPasswords.json
    KeychainStore();
    explicit KeychainStore(std::filesystem::path file);

    // The group given to items added without one: the application's
    // identifier prefix, ".", the application's identifier.
    static std::string DefaultAccessGroup();

    int Find(const std::string& service, const std::string& account, KeychainItem* found) const;
    // Duplicate when an item with the same service and account exists.
    int Add(const KeychainItem& item, KeychainItem* added = nullptr);
    // Replaces the data and the accessibility class of the item.
    int Update(const std::string& service, const std::string& account, const std::string& data,
               const std::string& accessible);
    int Delete(const std::string& service, const std::string& account);

    const std::filesystem::path& File() const { return m_File; }

private:
    std::filesystem::path m_File;
};

} // namespace platform
