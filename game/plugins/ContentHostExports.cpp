// The content host's trust for the engine's web requests: the game's bundle
// downloads go through the engine's requests, not the cloud client's, so the
// certificate file the game is told to trust is handed to them as well.
// Certificates are checked either way; this only adds one to trust.

#include "engine/serialize/streaming/WWW.h"

#define GAME_PLUGIN_EXPORT extern "C" __attribute__((visibility("default"), used))

GAME_PLUGIN_EXPORT void _SetContentHostCAFile(const char* path)
{
    Orvex::SetWebRequestCAFile(path != nullptr ? path : "");
}
