#pragma once

#include "cloud/framework/lang/Exception.h"

namespace io
{

// File, path and stream failures.
class IOException : public lang::Exception
{
public:
    using lang::Exception::Exception;
};

} // namespace io
