// The analytics adapter's functions, called by the scripts' wrapper by name.
// Every text is UTF-8; a missing text counts as empty.

#include "game/plugins/analytics/AnalyticsAdapter.h"

#include <string>

namespace
{
std::string Text(const char* text)
{
    // Building a std::string from a null pointer is undefined behaviour, so null becomes "" before
    // the adapter sees it.
    return text != nullptr ? text : "";
}

game_plugins::AnalyticsAdapter& Adapter()
{
    return game_plugins::AnalyticsAdapter::Shared();
}
} // namespace

// extern "C" keeps the names unmangled so that they can be found by name; default visibility
// exports them, and used stops the compiler from dropping a function it sees no caller for.
#define GAME_PLUGIN_EXPORT extern "C" __attribute__((visibility("default"), used))

GAME_PLUGIN_EXPORT void _FlurryInit(const char* apiKey)
{
    Adapter().Init(Text(apiKey));
}

GAME_PLUGIN_EXPORT void _LogEvent(const char* name)
{
    Adapter().LogEvent(Text(name));
}

GAME_PLUGIN_EXPORT void _LogEventWithParameters(const char* name, const char* packed)
{
    // A null text unpacks to an empty map, and the event is still logged, with 0 parameters.
    Adapter().LogEvent(Text(name), game_plugins::UnpackAnalyticsParameters(Text(packed)));
}

GAME_PLUGIN_EXPORT void _LogTimedEvent(const char* name)
{
    Adapter().LogTimedEvent(Text(name), {});
}

GAME_PLUGIN_EXPORT void _EndTimedEvent(const char* name)
{
    // With the empty map passed here, the logged end event carries its duration alone.
    Adapter().EndTimedEvent(Text(name), {});
}

GAME_PLUGIN_EXPORT void _LogTimedEventWithParameters(const char* name, const char* packed)
{
    Adapter().LogTimedEvent(Text(name), game_plugins::UnpackAnalyticsParameters(Text(packed)));
}

GAME_PLUGIN_EXPORT void _EndTimedEventWithParameters(const char* name, const char* packed)
{
    Adapter().EndTimedEvent(Text(name), game_plugins::UnpackAnalyticsParameters(Text(packed)));
}

GAME_PLUGIN_EXPORT void _SetGender(const char* gender)
{
    Adapter().SetGender(Text(gender));
}

GAME_PLUGIN_EXPORT void _SetAge(int age)
{
    Adapter().SetAge(age);
}
