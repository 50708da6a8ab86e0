#pragma once

// The engine's version text, one value for the whole build: printed at start,
// written into serialized files (and expected of files with objects), sent in
// the web requests' version header, reported to scripts and stored as the
// version of content this engine builds. A build setting.
#ifndef ORVEX_ENGINE_VERSION
#define ORVEX_ENGINE_VERSION "1.6.0"
#endif

namespace Orvex
{
inline const char* GetEngineVersionString()
{
    return ORVEX_ENGINE_VERSION;
}
} // namespace Orvex
