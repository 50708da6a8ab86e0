#include "host/device/DeviceInfo.h"

#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "host/device/PlatformServices.h"
#include "platform/foundation/DataHome.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>

namespace Orvex
{
namespace
{
constexpr const char* kIdentifierFile = "device-identifier";

std::optional<std::string> g_Identifier;
int g_Generation = 0;

struct utsname SystemNames()
{
    struct utsname names;
    if (uname(&names) != 0)
        std::memset(&names, 0, sizeof(names));
    return names;
}

bool IsIdentifier(const std::string& text)
{
    if (text.size() != 32)
        return false;
    for (char c : text)
    {
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

std::string LoadOrMakeIdentifier()
{
    const std::filesystem::path home = platform::DataHome();
    const std::filesystem::path path = home / kIdentifierFile;
    std::string stored;
    if (std::ifstream in(path); in)
        std::getline(in, stored);
    if (IsIdentifier(stored))
        return stored;

    const std::string made = GUIDToString(GenerateGUID());
    // Only the user may read it; a failed write keeps the identifier for this run.
    if (platform::EnsureFolder(home))
    {
        const std::filesystem::path temporary = home / (std::string(kIdentifierFile) + ".new");
        const std::string line = made + '\n';
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        bool written = fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
        if (fd >= 0)
            written = ::close(fd) == 0 && written;
        std::error_code ec;
        if (written)
            std::filesystem::rename(temporary, path, ec);
        if (!written || ec)
        {
            std::filesystem::remove(temporary, ec);
            WarningString("Could not store the device identifier in the data home");
        }
    }
    return made;
}

// The number after the prefix, as atoi reads it.
int NumberAfter(const std::string& model, std::size_t prefixLength)
{
    return std::atoi(model.c_str() + prefixLength);
}
bool Begins(const std::string& model, const char* prefix)
{
    return model.rfind(prefix, 0) == 0;
}
} // namespace

std::string GetVendorIdentifier()
{
    if (!g_Identifier)
        g_Identifier = LoadOrMakeIdentifier();
    return *g_Identifier;
}

std::string GetDeviceUniqueIdentifier()
{
    return GetVendorIdentifier();
}

std::string GetDeviceName()
{
    char name[256] = {};
    if (gethostname(name, sizeof(name) - 1) != 0)
        return {};
    return name;
}

std::string GetDeviceSystemName()
{
    return SystemNames().sysname;
}
std::string GetDeviceSystemVersion()
{
    return SystemNames().release;
}
std::string GetDeviceModel()
{
    // A run can play a device model ("iPhone3,1") for what derives from it.
    const char* played = std::getenv("ORVEX_DEVICE_MODEL");
    if (played != nullptr && *played != '\0')
        return played;
    return SystemNames().machine;
}

int DeviceGenerationOfModel(const std::string& model)
{
    struct Family
    {
        const char* prefix;
        bool exact;
        int threshold; // generation below, generationAtOrAbove at or above (0: none)
        int below;
        int atOrAbove;
    };
    static constexpr Family kFamilies[] = {
        {"iPhone2,1", true, 0, 3, 3},    {"iPhone3,", false, 0, 8, 8},   {"iPhone4,", false, 0, 11, 11},
        {"iPhone5,", false, 3, 13, 17},  {"iPhone6,", false, 0, 18, 18}, {"iPhone7,2", false, 0, 21, 21},
        {"iPhone7,1", false, 0, 22, 22}, {"iPod1,1", true, 0, 4, 4},     {"iPod2,1", true, 0, 5, 5},
        {"iPod3,1", true, 0, 6, 6},      {"iPod4,1", true, 0, 9, 9},     {"iPod5,", false, 0, 14, 14},
        {"iPad1,1", true, 0, 7, 7},      {"iPad2,", false, 5, 10, 15},   {"iPad3,", false, 4, 12, 16},
        {"iPad4,", false, 4, 19, -1},    {"iPad5,", false, 3, 0, 24},
    };
    for (const Family& family : kFamilies)
    {
        const std::size_t length = std::strlen(family.prefix);
        if (family.exact ? model != family.prefix : !Begins(model, family.prefix))
            continue;
        if (family.threshold == 0)
            return family.below;
        const int number = NumberAfter(model, length);
        if (family.atOrAbove == -1) // iPad4,: three bands
            return number < 4 ? 19 : number < 7 ? 20 : 23;
        if (number < family.threshold)
        {
            if (family.below != 0)
                return family.below;
            break; // below the family's first known number: the generic answer
        }
        return family.atOrAbove;
    }
    if (Begins(model, "iPhone"))
        return 10001;
    if (Begins(model, "iPad"))
        return 10002;
    if (Begins(model, "iPod"))
        return 10003;
    return 0;
}

int GetDeviceGeneration()
{
    if (g_Generation == 0)
        g_Generation = DeviceGenerationOfModel(GetDeviceModel());
    return g_Generation;
}

float DeviceDPIOfGeneration(int generation)
{
    switch (generation)
    {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 15:
        return 163;
    case 7:
    case 10:
        return 132;
    case 8:
    case 9:
    case 11:
    case 13:
    case 14:
    case 17:
    case 18:
    case 20:
    case 21:
    case 23:
    case 10001:
    case 10003:
        return 326;
    case 12:
    case 16:
    case 19:
    case 24:
    case 10002:
        return 264;
    case 22:
        return 401;
    default:
        return -1;
    }
}

float GetDeviceDPI()
{
    return DeviceDPIOfGeneration(GetDeviceGeneration());
}

void TargetResolutionSize(int targetResolution, int generation, int screenWidth, int screenHeight, int& width,
                          int& height)
{
    float scale = 1.0f;
    switch (targetResolution)
    {
    case 3:
        scale = generation == 8 ? 0.6f : generation == 7 ? 0.5f : 0.75f;
        break;
    case 4:
        scale = generation == 8 ? 0.8f : generation == 7 ? 0.75f : 1.0f;
        break;
    case 5:
        width = 320;
        height = 480;
        return;
    case 6:
        width = 640;
        height = 960;
        return;
    case 7:
        width = 768;
        height = 1024;
        return;
    default:
        break;
    }
    width = static_cast<int>(static_cast<float>(screenWidth) * scale);
    height = static_cast<int>(static_cast<float>(screenHeight) * scale);
}

std::string GetOperatingSystem()
{
    return GetDeviceSystemName() + " " + GetDeviceSystemVersion();
}

std::string GetProcessorType()
{
    const std::string machine = GetDeviceModel();
    return machine.empty() ? "UNKNOWN" : machine;
}

int GetProcessorCount()
{
    return GetProcessorCountFromSystem();
}

void AbortOnScriptException()
{
    __builtin_trap();
}

void ResetDeviceInfoCaches()
{
    g_Identifier.reset();
    g_Generation = 0;
}

} // namespace Orvex
