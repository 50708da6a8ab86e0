#pragma once

// Collects what the console channel prints (log entries included) while it
// lives. Captures may nest and overlap; each sees only what was printed
// during its own life, from any thread. The console hook in place before the
// first capture comes back when the last one ends. Captured text is not
// passed on to the log file.

#include <cstdarg>
#include <cstddef>
#include <string>
#include <vector>

namespace engine_test
{

class ConsoleCapture
{
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::string Text() const;
    // The printer level of every console call, in order.
    std::vector<int> Levels() const;
    bool Contains(const std::string& text) const { return Text().find(text) != std::string::npos; }
    // Occurrences that do not overlap.
    int Count(const std::string& text) const;
    // Forgets what was collected so far.
    void Clear();

private:
    // The console hook while any capture is alive.
    static int Hook(int level, const char* format, va_list args);

    std::string m_Text;
    std::vector<int> m_Levels;
};

} // namespace engine_test
