#pragma once

// Prints every log line of the native client on standard output, as
// "[LEVEL] (tag): message\n", "[LEVEL]: message\n" without a tag, or the
// bare message (no line end) for an entry without a source file. Nothing
// is filtered. Registers itself for as long as it lives.

#include "cloud/framework/lang/Log.h"

namespace Halvery::Orvex
{

class Logger : public lang::log::Listener
{
public:
    Logger();
    ~Logger() override;
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    void onLog(const lang::log::Entry& entry) override;
};

} // namespace Halvery::Orvex
