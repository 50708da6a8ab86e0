#pragma once

// One string kept in one encrypted file of the application-data folder:
// the small per-account caches of the cloud services (storage hashes and
// their siblings). A store is made for one read or one write and let go;
// loading happens in the constructor, writing in save() or the destructor
// once the content was set. The file is AES-256-CBC (zero IV) of the
// content with random filler padding; empty content is an empty file.
// There is no integrity check: a damaged file or one written under another
// key reads as empty or as garbage, so readers must expect malformed text.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tmv
{

class LocalStorageImpl;

class LocalStorage
{
public:
    static constexpr size_t KEY_SIZE = 32;

    // Throws CloudServiceException "LocalStorageImpl: file could not be
    // loaded." when the file exists but cannot be read.
    explicit LocalStorage(const std::string& fileName);
    // Writes when the content was set; a failure is dropped.
    ~LocalStorage();
    LocalStorage(const LocalStorage&) = delete;
    LocalStorage& operator=(const LocalStorage&) = delete;

    const std::string& getContent() const;
    void setContent(const std::string& content);
    // Throws CloudServiceException "LocalStorageImpl: file could not be
    // saved."; the previous file then stays whole.
    void save();

    // The one key of every store of the installation. The built-in default
    // is what existing files were written with; replacing it makes them
    // unreadable. Throws CloudServiceException for another length.
    static void setKey(const std::vector<uint8_t>& key);
    static void resetKey();
    // The key the build was given (ORVEX_CLOUD_STORE_KEY), else the default.
    static std::vector<uint8_t> installationKey();
    static std::vector<uint8_t> defaultKey();

    // An account id as a part of a store file name: ordinary ids stay as
    // they are; an id holding a path separator, "..", a control character or
    // "%" has every byte outside A-Z a-z 0-9 "-" "_" "@" written as "%XX",
    // so no id can name a file outside the folder and no two ids share one.
    static std::string fileNamePart(const std::string& id);

private:
    std::unique_ptr<LocalStorageImpl> m_impl;
};

} // namespace tmv
