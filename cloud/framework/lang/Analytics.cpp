/*
 * Stamps named events with a time and dispatches them to the listeners registered in one shared
 * channel.
 */
#include "cloud/framework/lang/Analytics.h"

#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/ListenerSet.h"

namespace lang::analytics
{

namespace
{

lang::detail::ListenerSet<Listener> g_channel;

} // namespace

void log(const std::string& name, const std::map<std::string, std::string>& parameters)
{
    if (!g_channel.get())
        return;
    // Taken once, at the first event logged with a listener present, so later wall clock changes
    // do not shift or reorder event times.
    static const int64_t offset = epochOffsetMillis();

    Event event;
    event.time = currentTimeMillis() + offset;
    event.name = name;
    event.parameters = parameters;
    g_channel.dispatch([&event](Listener* listener) { listener->onEvent(event); });
}

void addListener(Listener* listener)
{
    g_channel.add(listener);
}

void removeListener(Listener* listener)
{
    g_channel.remove(listener);
}

} // namespace lang::analytics
