/*
 * Declares the exception that reports a failed HTTP exchange to callers.
 */
#pragma once

#include "cloud/framework/lang/Exception.h"

namespace net
{

// Inherits the base constructors, so handlers for lang::Exception also catch it.
class HttpRequestException : public lang::Exception
{
public:
    using lang::Exception::Exception;
};

} // namespace net
