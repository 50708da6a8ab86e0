#pragma once

#include "cloud/framework/lang/Format.h"

#include <exception>
#include <string>

namespace lang
{

// Root of the framework's exceptions. The message is rendered once, when the
// exception is built, so a malformed template throws FormatException instead.
// Text that comes from outside belongs in an argument, never in the template.
class Throwable : public std::exception
{
public:
    explicit Throwable(const Format& format) : m_format(format), m_message(format.toString()) {}

    const char* what() const noexcept override { return m_message.c_str(); }
    const Format& getFormat() const { return m_format; }

private:
    Format m_format;
    std::string m_message;
};

// General framework failures: threads, signals, sockets.
class Exception : public Throwable
{
public:
    using Throwable::Throwable;
};

class FormatException : public Exception
{
public:
    using Exception::Exception;
};

// Thrown by a thread body to end its thread quietly.
class ThreadInterruptedException : public Exception
{
public:
    using Exception::Exception;
};

} // namespace lang
