#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace lang::analytics
{

struct Event
{
    int64_t time = 0; // milliseconds since 1970, advancing with the monotonic clock
    std::string name;
    std::map<std::string, std::string> parameters;
};

class Listener
{
public:
    virtual void onEvent(const Event& event) = 0;
    virtual ~Listener() = default;
};

// Hands a named event to every listener; does nothing without listeners.
// The channel is not locked: use it from one thread.
void log(const std::string& name, const std::map<std::string, std::string>& parameters);

void addListener(Listener* listener);
void removeListener(Listener* listener);

} // namespace lang::analytics
