/*
 * Formats each console print into static buffers, which the static hook can reach without an
 * instance. All instances share them, so construction empties both before installing the hook.
 */
#pragma once

// Captures what the console channel prints while alive.

#include "engine/base/Log.h"

#include <cstdio>
#include <string>
#include <vector>

class LogCapture
{
public:
    LogCapture()
    {
        Text().clear();
        Levels().clear();
        SetConsolePrintHook(&LogCapture::Hook);
    }
    // Removes the hook without restoring an earlier one, so captures must not be nested.
    ~LogCapture() { SetConsolePrintHook(nullptr); }

    static std::string& Text()
    {
        static std::string text;
        return text;
    }
    static std::vector<int>& Levels()
    {
        static std::vector<int> levels;
        return levels;
    }
    bool Contains(const std::string& part) const { return Text().find(part) != std::string::npos; }

private:
    static int Hook(int level, const char* format, va_list args)
    {
        va_list copy;
        // Measuring consumes a va_list, so a copy is used and args stays valid for the second
        // pass.
        va_copy(copy, args);
        int needed = vsnprintf(nullptr, 0, format, copy);
        va_end(copy);
        std::string piece(static_cast<size_t>(needed > 0 ? needed : 0), '\0');
        vsnprintf(piece.data(), piece.size() + 1, format, args);
        Text() += piece;
        Levels().push_back(level);
        // Zero stops the text from going on to stdout.
        return 0;
    }
};
