// The channel page's messages: finding the call and parsing every argument
// form must stand any text the page sends.

#include "cloud/channel/ChannelBridge.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string message(reinterpret_cast<const char*>(data), size);
    channel::findBridgeCall(message);
    channel::parsePlaySoundCall(message);
    channel::parseLogDebugCall(message);
    channel::parseSetCurrentChannelCall(message);
    std::string name;
    std::map<std::string, std::string> parameters;
    channel::parseLogEventCall(message, name, parameters);
    channel::parseOpenVideoCall(message);
    channel::parseShareCall(message);
    channel::escapeScriptString(message);
    return 0;
}
