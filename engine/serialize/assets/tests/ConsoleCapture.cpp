/*
 * Routes console printing through one global pointer to the living ConsoleCapture, so two captures
 * must not overlap.
 */
#include "engine/serialize/assets/tests/ConsoleCapture.h"

#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace
{
ConsoleCapture* g_Console = nullptr;

int CapturePrint(int, const char* format, va_list args)
{
    if (g_Console == nullptr)
        return 0;
    // Longer messages are cut to 1023 characters, though the full length is returned.
    char buffer[1024];
    const int written = std::vsnprintf(buffer, sizeof(buffer), format, args);
    g_Console->Append(buffer);
    return written;
}
} // namespace

ConsoleCapture::ConsoleCapture()
{
    g_Console = this;
    SetConsolePrintHook(&CapturePrint);
}

ConsoleCapture::~ConsoleCapture()
{
    SetConsolePrintHook(nullptr);
    g_Console = nullptr;
}
