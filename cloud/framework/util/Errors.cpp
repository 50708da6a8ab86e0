/*
 * Throws std::runtime_error with a fixed message or with one or two numbers put into its
 * placeholders.
 */
#include "cloud/framework/util/Errors.h"

#include <stdexcept>
#include <string>

// TEMPORARY until the framework exception lands.
namespace util {

namespace {
std::string fill(std::string s, const char* ph, double v)
{
    char buf[64];
    // A whole number such as 16 prints without a decimal point; %g keeps six significant digits.
    snprintf(buf, sizeof buf, "%g", v);
    auto at = s.find(ph);
    if (at != std::string::npos)
        s.replace(at, 3, buf);
    return s;
}
}

void throwError(const char* message) { throw std::runtime_error(message); }
void throwError(const char* format, double a0) { throw std::runtime_error(fill(format, "{0}", a0)); }
void throwError(const char* format, double a0, double a1)
{
    throw std::runtime_error(fill(fill(format, "{0}", a0), "{1}", a1));
}

} // namespace util
