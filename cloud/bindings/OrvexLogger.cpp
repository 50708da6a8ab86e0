#include "cloud/bindings/OrvexLogger.h"

#include <cstdio>

namespace Halvery::Orvex
{

Logger::Logger()
{
    lang::log::addListener(this);
}

Logger::~Logger()
{
    lang::log::removeListener(this);
}

void Logger::onLog(const lang::log::Entry& entry)
{
    const bool hasFile = entry.file != nullptr && entry.file[0] != '\0';
    if (hasFile && !entry.tag.empty())
        std::printf("%s[%s] (%s): %s\n%s", "", lang::log::levelName(entry.level), entry.tag.c_str(),
                    entry.message.c_str(), "");
    else if (hasFile)
        std::printf("%s[%s]: %s\n%s", "", lang::log::levelName(entry.level), entry.message.c_str(), "");
    else
        std::printf("%s%s%s", "", entry.message.c_str(), "");
    std::fflush(stdout);
}

} // namespace Halvery::Orvex
