#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

// Logs at the call site's file, function and line.
#define LANG_LOG(tag, level, ...) ::lang::log::log((tag), __FILE__, __func__, __LINE__, (level), __VA_ARGS__)

namespace lang::log
{

enum Level : int
{
    AUDIT = 0,
    ERROR = 1,
    WARNING = 2,
    INFO = 3,
    DEBUG = 4,
    VERBOSE = 5,
};

struct Entry
{
    int64_t time = 0; // milliseconds since 1970, advancing with the monotonic clock
    const char* file = "";
    const char* function = "";
    int line = 0;
    int level = 0;
    std::string message;
    std::string tag;
};

// Receives every entry, on the thread that logged it.
class Listener
{
public:
    virtual void onLog(const Entry& entry) = 0;
    virtual ~Listener() = default;
};

// Formats the message (printf style) and hands the entry to every listener.
// Does nothing at all while no listener is registered.
void log(const std::string& tag, const char* file, const char* function, int line, int level, const char* format, ...)
    __attribute__((format(printf, 6, 7)));

// Formats with the shared buffer.
std::string vformat(const char* format, va_list arguments) __attribute__((format(printf, 1, 0)));

// Registration is not locked: add and remove listeners while no other
// thread logs. A listener is registered once however often it is added.
void addListener(Listener* listener);
void removeListener(Listener* listener);

// "AUDIT" ... "VERBOSE", or "UNKNOWN".
const char* levelName(int level);

namespace detail
{
// Size of the shared format buffer; 0 while logging is off.
std::size_t formatBufferSize();
} // namespace detail

} // namespace lang::log
