#pragma once

// Who and what the device is, computed once and cached for the process.

#include <string>

namespace Orvex
{
// A random identifier made on first use and kept in the data home; never
// derived from hardware addresses. Empty only when no randomness was had.
std::string GetDeviceUniqueIdentifier();
// The same stored identifier: all applications of this vendor share the data home.
std::string GetVendorIdentifier();
std::string GetDeviceName();
std::string GetDeviceSystemName();
std::string GetDeviceSystemVersion();
// The hardware model string ("x86_64" on this platform), or the model given
// by ORVEX_DEVICE_MODEL.
std::string GetDeviceModel();
// The generation number of a hardware model; 0 for models of no known family.
int DeviceGenerationOfModel(const std::string& model);
int GetDeviceGeneration();
// The screen density of a generation; -1 when unknown.
float DeviceDPIOfGeneration(int generation);
float GetDeviceDPI();
// The first rendering size for the player settings' target resolution.
void TargetResolutionSize(int targetResolution, int generation, int screenWidth, int screenHeight, int& width,
                          int& height);
std::string GetOperatingSystem();
std::string GetProcessorType();
int GetProcessorCount();
// Stops the process at once (an unhandled script exception on the main thread).
[[noreturn]] void AbortOnScriptException();

// Forgets the cached answers (tests).
void ResetDeviceInfoCaches();

} // namespace Orvex
