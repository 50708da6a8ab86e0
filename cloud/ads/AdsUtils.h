#pragma once

// Small helpers shared by the ads module: the strict decimal parse of ad
// parameters, a prefix test, screen density, the device facts that ad
// requests carry, URL argument parsing and the one door through which ad
// links leave the application.

#include <map>
#include <optional>
#include <string>

namespace tmv::ads
{

// Base-10 parse of the whole text (leading white space and a sign as strtol
// takes them); 0 when anything is left over or the text is empty.
int parseInt(const std::string& text);
bool startsWith(const std::string& text, const std::string& prefix);

// 160 times the main screen's scale, truncated; 160 without a scale.
int getScreenDpi();
// getScreenDpi() / 160.
float getDensityScale();

// Device facts (platform/ads and platform/views). The first three may be
// read on any thread; the others on the main thread.
bool isAdvertisingTrackingEnabled();
std::string getAdvertisingIdentifier(); // empty: none is sent
std::string getBundleIdentifier();
// navigator.userAgent of a fresh page engine; empty when it gives none.
std::string getUserAgent();
// "cellular", "wifi" or empty.
std::string getNetworkType();
// The game's screen in pixels; in landscape the width is the longer side.
// It is the engine's screen once the scripts have told it (in a desktop
// window the game's view, not the display); until then the main screen's.
int getScreenWidthPixels();
int getScreenHeightPixels();
// The engine's screen in pixels; a side not above zero forgets it.
void setGameScreenPixels(int width, int height);

// The device's interface idiom is the pad's (read once and kept).
bool interfaceIdiomIsIpad();

// "halverydata/images/ads/<name>": an image of the application bundle.
std::string pathToImage(const std::string& name);
// A text that begins with "/" becomes a file URL; others stay as they are.
std::string stringToURL(const std::string& text);
// The name/value pairs after the first "?", split at "&" and at each
// pair's first "="; pieces without "=" are skipped, nothing is decoded, a
// later name replaces an earlier one. No value without "?" or with nothing
// after it.
std::optional<std::map<std::string, std::string>> parseArgsFromURL(const std::string& text);

// "http:" or "https:" in any letter case.
bool isWebAddress(const std::string& url);
// Hands an ad's address to the system launcher, except "file:" and
// "javascript:" addresses, which are refused with one log line under `tag`.
// True when the system took it.
bool openOutside(const std::string& url, const char* tag);

} // namespace tmv::ads
