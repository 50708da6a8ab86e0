#pragma once

// Checks on what scripts hand to the application internal calls: file names
// that must stay inside the user-file folder of the data home, and URLs the
// system may open.

#include <string>

namespace Orvex
{
// The user-file folder joined with the file name, lexically normalised.
// False when the name is empty, absolute, names a folder or climbs out of the
// folder ("../x", "a/../../x"); `out` is then empty.
bool ScreenshotPathInDocuments(const std::string& fileName, std::string& out);

// True for http, https and mailto URLs (scheme compared ignoring ASCII case)
// without control characters.
bool IsOpenableURL(const std::string& url);

} // namespace Orvex
