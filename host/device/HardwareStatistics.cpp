#include "host/device/HardwareStatistics.h"

#include "engine/base/EngineVersion.h"
#include "engine/base/RuntimeInitialize.h"
#include "engine/base/StringUtils.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/HostServices.h"
#include "engine/player/BuildSettings.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/ScreenManager.h"
#include "engine/serialize/streaming/WWW.h"
#include "host/device/DeviceInfo.h"
#include "host/device/MD5.h"

#include <cstdio>
#include <cstring>

namespace Orvex
{
namespace
{
constexpr const char* kStatsDoneKey = "StatsDone";

bool IsReserved(unsigned char c)
{
    return std::strchr("@&;:<>=?\"'/\\!#%+", c) != nullptr && c != 0;
}

std::string LowerHex(const std::uint8_t* bytes, std::size_t count)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
    {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}
} // namespace

HardwareReportSettings& GetHardwareReportSettings()
{
    static HardwareReportSettings settings;
    return settings;
}

std::string EscapeFormValue(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (unsigned char c : text)
    {
        if (c == ' ')
            result += '+';
        else if (c < 0x20 || c > 0x7E || IsReserved(c))
        {
            const std::uint8_t byte = c;
            result += '%';
            result += LowerHex(&byte, 1);
        }
        else
            result += static_cast<char>(c);
    }
    return result;
}

std::string StripDriverFromVersion(const std::string& version, const std::string& driver)
{
    if (driver.empty())
        return version;
    const std::size_t at = version.find(driver);
    if (at == std::string::npos || at < 2)
        return version;
    return version.substr(0, at - 1) + version.substr(at + driver.size());
}

int HardwareReportFlags(const HardwareReportFacts& facts)
{
    int flags = facts.buildTypeBits & 15;
    flags |= (1 << 6) | (1 << 7) | (1 << 11);
    if (facts.depthTextures)
        flags |= 1 << 24;
    if (facts.shadowSamplers)
        flags |= 1 << 25;
    return flags;
}

std::string BuildHardwareReportBody(const HardwareReportFacts& facts, const std::string& salt)
{
    const std::string version = StripDriverFromVersion(facts.versionText, facts.driverText);
    // No device identifier is sent, so none goes into the hash either.
    const std::string hashed =
        salt + facts.operatingSystem + facts.processorType + facts.rendererName + facts.vendorName + version;
    std::uint8_t digest[16];
    ComputeMD5(hashed.data(), hashed.size(), digest);
    char screen[64];
    std::snprintf(screen, sizeof(screen), "%u x %u", facts.screenWidth, facts.screenHeight);

    std::string body;
    body += "os=" + EscapeFormValue(facts.operatingSystem);
    body += "&cpu=" + EscapeFormValue(facts.processorType.empty() ? "UNKNOWN" : facts.processorType);
    body += "&gfxname=" + EscapeFormValue(facts.rendererName);
    body += "&gfxvendor=" + EscapeFormValue(facts.vendorName);
    body += "&gfxversion=" + EscapeFormValue(version);
    body += "&gfxdriver=" + EscapeFormValue(facts.driverText);
    body += "&cpucount=" + IntToString(facts.processorCount);
    body += "&ram=" + IntToString(facts.physicalMemoryMB);
    body += "&vram=" + IntToString(facts.videoMemoryMB);
    body += "&screen=" + EscapeFormValue(screen);
    body += "&platform=8";
    body += "&flags=" + IntToString(HardwareReportFlags(facts));
    body += "&hash=" + LowerHex(digest, 16);
    body += "&appId=" + EscapeFormValue(facts.bundleIdentifier);
    body += "&uuid=";
    body += "&model=";
    body += "&orvex=" + facts.engineVersion;
    body += "&build=" + facts.buildVersion;
    return body;
}

HardwareReportFacts GatherHardwareReportFacts()
{
    HardwareReportFacts facts;
    facts.operatingSystem = GetOperatingSystem();
    facts.processorType = GetProcessorType();
    facts.processorCount = GetProcessorCount();
    facts.physicalMemoryMB = GetPhysicalMemoryMB();
    const GraphicsCaps& caps = GetGraphicsCaps();
    facts.rendererName = caps.rendererString;
    facts.vendorName = caps.vendorString;
    facts.versionText = caps.versionString;
    facts.driverText = caps.driverVersionString;
    facts.videoMemoryMB = static_cast<int>(caps.videoMemoryMB);
    facts.depthTextures = caps.hasDepthTexture;
    facts.shadowSamplers = caps.hasShadowSamplers;
    facts.screenWidth = static_cast<unsigned>(GetScreenManager().GetWidth());
    facts.screenHeight = static_cast<unsigned>(GetScreenManager().GetHeight());
    if (const PlayerSettings* player = GetPlayerSettings())
        facts.bundleIdentifier = player->GetBundleIdentifier();
    facts.engineVersion = GetEngineVersionString();
    if (const BuildSettings* build = GetBuildSettings())
    {
        facts.buildVersion = build->GetVersion();
        facts.buildTypeBits = build->IsDebugBuild() ? 1 : 0;
    }
    // The device model is left out with the identifier: together they single out a device.
    return facts;
}

void ReportHardwareStatisticsOnce(WWW*& slot)
{
    const HardwareReportSettings& settings = GetHardwareReportSettings();
    const PlayerSettings* player = GetPlayerSettings();
    if (!IsInteractiveRun() || !settings.userOptedIn || (player != nullptr && !player->GetEnableHWStatistics()) ||
        GetStoredFlag(kStatsDoneKey, false) || slot != nullptr)
        return;
    SetStoredFlag(kStatsDoneKey, true);
    const std::string body = BuildHardwareReportBody(GatherHardwareReportFacts(), settings.integritySalt);
    WWWUpload upload;
    upload.body.assign(body.begin(), body.end());
    upload.headers["Content-Type"] = "application/x-www-form-urlencoded";
    slot = WWW::Create(settings.endpoint, std::move(upload), false, 0, 0);
}

void ReleaseHardwareStatisticsRequest(WWW*& slot)
{
    if (slot != nullptr)
        slot->Release();
    slot = nullptr;
}

} // namespace Orvex
