/*
 * Formats printf-style messages and hands them to the registered listeners through one
 * process-wide channel. A log call returns at once when the channel is empty; otherwise it fills
 * an entry, formats the text through the shared buffer and dispatches the entry under the
 * channel's lock. The buffer is part of the channel's state, so it appears with the first listener
 * and goes with the last.
 */
#include "cloud/framework/lang/Log.h"

#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/ListenerSet.h"

#include <cstdio>
#include <set>
#include <vector>

namespace lang::log
{

namespace
{

// Exists while at least one listener is registered; the buffer is used
// under the channel's lock.
struct State
{
    std::set<Listener*> listeners;
    // Only grows while this state lives; a state made anew starts at 512 bytes again.
    std::vector<char> buffer = std::vector<char>(512, '\0');
};

lang::detail::ListenerSet<Listener, State> g_channel;

const char* const LEVEL_NAMES[] = {"AUDIT", "ERROR", "WARNING", "INFO", "DEBUG", "VERBOSE"};

std::string formatUnshared(const char* format, va_list arguments)
{
    // A formatting pass uses up its va_list, so measuring works on a copy and leaves the caller's
    // for the second pass.
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0)
        return "encoding error";
    std::string text(static_cast<std::size_t>(length), '\0');
    // The extra byte is the string's own terminator: a text of 3 characters is written with a size
    // of 4.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

std::string formatShared(std::vector<char>& buffer, const char* format, va_list arguments)
{
    va_list copy;
    va_copy(copy, arguments);
    int length = std::vsnprintf(buffer.data(), buffer.size(), format, copy);
    va_end(copy);
    if (length < 0)
        return "encoding error";
    // vsnprintf reports the full length even when it cuts the text. With 512 bytes, 511 characters
    // fit at once, while 512 need 513 bytes and a second pass.
    if (buffer.size() < static_cast<std::size_t>(length) + 1)
    {
        buffer.resize(static_cast<std::size_t>(length) + 1);
        length = std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
        if (length < 0)
            return "encoding error";
    }
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

} // namespace

void log(const std::string& tag, const char* file, const char* function, int line, int level, const char* format, ...)
{
    if (!g_channel.get())
        return;
    // Taken once, on the first call that finds a listener, and reused for every later entry.
    static const int64_t offset = epochOffsetMillis();

    Entry entry;
    entry.time = currentTimeMillis() + offset;
    entry.tag = tag;
    entry.file = file ? file : "";
    entry.function = function ? function : "";
    entry.line = line;
    entry.level = level;
    va_list arguments;
    va_start(arguments, format);
    entry.message = vformat(format, arguments);
    va_end(arguments);

    g_channel.dispatch([&entry](Listener* listener) { listener->onLog(entry); });
}

std::string vformat(const char* format, va_list arguments)
{
    // Logging is off: format without the shared buffer.
    if (!g_channel.get())
        return formatUnshared(format, arguments);
    // The state is tested again under the lock, because the last listener may have gone since the
    // check above.
    return g_channel.locked([&](State* state)
                            { return state ? formatShared(state->buffer, format, arguments)
                                           : formatUnshared(format, arguments); });
}

void addListener(Listener* listener)
{
    g_channel.add(listener);
}

void removeListener(Listener* listener)
{
    g_channel.remove(listener);
}

const char* levelName(int level)
{
    return level >= AUDIT && level <= VERBOSE ? LEVEL_NAMES[level] : "UNKNOWN";
}

namespace detail
{

std::size_t formatBufferSize()
{
    return g_channel.locked([](State* state) { return state ? state->buffer.size() : std::size_t(0); });
}

} // namespace detail

} // namespace lang::log
