#include "tests/support/engine/ConsoleCapture.h"

#include "engine/base/Log.h"
#include "engine/base/StringUtils.h"

#include <algorithm>
#include <mutex>

namespace engine_test
{
namespace
{

// The captures alive now and the hook that was in place before the first.
struct CaptureRegistry
{
    std::mutex mutex;
    std::vector<ConsoleCapture*> active;
    ConsolePrintHook previousHook = nullptr;
};

CaptureRegistry& Registry()
{
    static CaptureRegistry registry;
    return registry;
}

} // namespace

int ConsoleCapture::Hook(int level, const char* format, va_list args)
{
    const std::string text = FormatStringV(format, args);
    CaptureRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    for (ConsoleCapture* capture : registry.active)
    {
        capture->m_Text += text;
        capture->m_Levels.push_back(level);
    }
    return 0;
}

ConsoleCapture::ConsoleCapture()
{
    CaptureRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (registry.active.empty())
    {
        registry.previousHook = GetConsolePrintHook();
        SetConsolePrintHook(&ConsoleCapture::Hook);
    }
    registry.active.push_back(this);
}

ConsoleCapture::~ConsoleCapture()
{
    CaptureRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.active.erase(std::find(registry.active.begin(), registry.active.end(), this));
    if (registry.active.empty())
        SetConsolePrintHook(registry.previousHook);
}

std::string ConsoleCapture::Text() const
{
    std::lock_guard<std::mutex> lock(Registry().mutex);
    return m_Text;
}

std::vector<int> ConsoleCapture::Levels() const
{
    std::lock_guard<std::mutex> lock(Registry().mutex);
    return m_Levels;
}

int ConsoleCapture::Count(const std::string& text) const
{
    if (text.empty())
        return 0;
    const std::string all = Text();
    int count = 0;
    for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + text.size()))
        ++count;
    return count;
}

void ConsoleCapture::Clear()
{
    std::lock_guard<std::mutex> lock(Registry().mutex);
    m_Text.clear();
    m_Levels.clear();
}

} // namespace engine_test
