#include "cloud/framework/lang/Analytics.h"

#include "cloud/framework/lang/Clock.h"

#include <set>

namespace lang::analytics
{

namespace
{

// Exists while at least one listener is registered.
std::set<Listener*>* g_listeners = nullptr;

} // namespace

void log(const std::string& name, const std::map<std::string, std::string>& parameters)
{
    if (!g_listeners)
        return;
    static const int64_t offset = epochOffsetMillis();

    Event event;
    event.time = currentTimeMillis() + offset;
    event.name = name;
    event.parameters = parameters;
    for (Listener* listener : *g_listeners)
        listener->onEvent(event);
}

void addListener(Listener* listener)
{
    if (!g_listeners)
        g_listeners = new std::set<Listener*>;
    g_listeners->insert(listener);
}

void removeListener(Listener* listener)
{
    if (!g_listeners)
        return;
    g_listeners->erase(listener);
    if (g_listeners->empty())
    {
        delete g_listeners;
        g_listeners = nullptr;
    }
}

} // namespace lang::analytics
