#include "cloud/framework/pf/DeviceID.h"

#include "cloud/framework/pf/InstallationID.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <openssl/evp.h>
#include <vector>

namespace pf
{

namespace
{

const char* const UNAVAILABLE = "unavailable";
// Systems that hide the hardware address report this one.
const char* const FIXED_ADDRESS = "02:00:00:00:00:00";

std::string sha1Hex(const std::string& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha1(), nullptr);
    static const char HEX[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned i = 0; i < length; ++i)
    {
        const unsigned char byte = digest[i];
        text.push_back(HEX[byte >> 4]);
        text.push_back(HEX[byte & 0x0F]);
    }
    return text;
}

// The hardware address of the first network interface (by name) that has
// one, as "XX:XX:XX:XX:XX:XX".
std::string macAddress()
{
    std::vector<std::filesystem::path> interfaces;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", error))
        interfaces.push_back(entry.path());
    std::sort(interfaces.begin(), interfaces.end());
    for (const auto& interface : interfaces)
    {
        std::ifstream file(interface / "address");
        std::string address;
        unsigned bytes[6];
        if (!std::getline(file, address) || std::sscanf(address.c_str(), "%x:%x:%x:%x:%x:%x", &bytes[0], &bytes[1],
                                                        &bytes[2], &bytes[3], &bytes[4], &bytes[5]) != 6)
            continue;
        if (std::all_of(bytes, bytes + 6, [](unsigned b) { return b == 0; }))
            continue; // loopback and virtual interfaces
        char text[18];
        std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", bytes[0] & 0xFF, bytes[1] & 0xFF,
                      bytes[2] & 0xFF, bytes[3] & 0xFF, bytes[4] & 0xFF, bytes[5] & 0xFF);
        return text;
    }
    return UNAVAILABLE;
}

// The identifier the platform keeps for this vendor's applications on this
// device: here, the installation identifier.
std::string identifierForVendor()
{
    return getInstallationID();
}

// No advertising service exists on this platform.
std::string advertisingIdentifier()
{
    return UNAVAILABLE;
}

} // namespace

namespace detail
{

DeviceSources& deviceSources()
{
    static DeviceSources sources{macAddress, identifierForVendor, advertisingIdentifier};
    return sources;
}

} // namespace detail

std::string DeviceID::getDeviceID()
{
    const detail::DeviceSources& sources = detail::deviceSources();
    const std::string address = sources.macAddress();
    std::string source = address;
    if (address == FIXED_ADDRESS)
        source = sources.identifierForVendor();
    // Hashing "unavailable" would give every such device the same identifier.
    if (source == UNAVAILABLE)
        source = getInstallationID();
    return sha1Hex(source);
}

std::map<std::string, std::string> DeviceID::getPlatformIDs()
{
    const detail::DeviceSources& sources = detail::deviceSources();
    std::map<std::string, std::string> ids;
    const std::string address = sources.macAddress();
    if (address != FIXED_ADDRESS)
        ids["WLAN_MAC"] = sha1Hex(address);
    const std::string vendor = sources.identifierForVendor();
    if (vendor != UNAVAILABLE)
        ids["IOS_IDFV"] = vendor;
    const std::string advertising = sources.advertisingIdentifier();
    if (advertising != UNAVAILABLE)
        ids["IOS_IDFA"] = advertising;
    return ids;
}

} // namespace pf
