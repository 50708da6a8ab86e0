#pragma once

// The one-time hardware statistics report: a form POST describing the
// device and its graphics to the engine maker's statistics service. It is
// sent only when the user turned it on (off by default), at most once per
// installation ("StatsDone"), and carries no device identifier.

#include <string>

namespace Orvex
{
class WWW;

// Form escaping: a space becomes "+", control and non-ASCII bytes and the
// reserved characters become "%xx" (lower-case hex), the rest is copied.
std::string EscapeFormValue(const std::string& text);

struct HardwareReportSettings
{
    bool userOptedIn = false; // the user's choice; nothing is sent without it
    std::string endpoint = "http://stats.orvex-engine.invalid/HWStats.cgi";
    std::string integritySalt = "OrvexHardwareReportSalt-2014"; // 28 ASCII characters
};
HardwareReportSettings& GetHardwareReportSettings();

// What the report says; empty texts are sent empty.
struct HardwareReportFacts
{
    std::string operatingSystem, processorType, rendererName, vendorName, versionText, driverText;
    int processorCount = 0, physicalMemoryMB = 0, videoMemoryMB = 0;
    unsigned screenWidth = 0, screenHeight = 0;
    bool depthTextures = false, shadowSamplers = false;
    std::string bundleIdentifier, engineVersion, buildVersion = "0.0.0";
    int buildTypeBits = 0; // 0 to 15
};

// The version text without " <driver>" when the driver text sits at position 2 or later.
std::string StripDriverFromVersion(const std::string& version, const std::string& driver);
int HardwareReportFlags(const HardwareReportFacts& facts);
// The 18 fields in order; the identifier field stays empty.
std::string BuildHardwareReportBody(const HardwareReportFacts& facts, const std::string& salt);
// The facts of the running player and its graphics device.
HardwareReportFacts GatherHardwareReportFacts();

// Sends the report when the run is interactive, the player setting allows it,
// the user opted in and it was not sent before; the request lands in slot.
void ReportHardwareStatisticsOnce(WWW*& slot);
void ReleaseHardwareStatisticsRequest(WWW*& slot);

} // namespace Orvex
