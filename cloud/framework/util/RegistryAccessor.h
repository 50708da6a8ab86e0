#pragma once

#include "cloud/framework/util/JSON.h"

#include <cstdint>
#include <vector>

namespace util
{

// Scoped access to the process-wide registry: a JSON object kept in the
// AES-encrypted application-data file "pellbrook.registry". The outermost
// accessor of a thread locks the registry and loads the file (a missing or
// damaged file gives an empty object); every accessor writes the whole
// registry back when it goes. The file has no integrity protection: a wrong
// key or a tampered file shows only as a failed parse.
class RegistryAccessor
{
public:
    static constexpr size_t KEY_SIZE = 32;

    RegistryAccessor();
    ~RegistryAccessor();
    RegistryAccessor(const RegistryAccessor&) = delete;
    RegistryAccessor& operator=(const RegistryAccessor&) = delete;

    // Valid only while this thread holds a live accessor.
    JSON& getRegistry();

    // Replaces the built-in 32-byte file key (the default); throws
    // lang::Exception for another length. Existing files stay readable only
    // with the key that wrote them.
    static void setKey(const std::vector<uint8_t>& key);
    // Back to the built-in key.
    static void resetKey();

private:
    void load();
    void flush();
};

} // namespace util
