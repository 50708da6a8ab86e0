/*
 * Orders, collects and filters compile messages in a set whose comparison also decides which
 * messages count as duplicates.
 */
#include "engine/shaders/veltrace/ShaderErrors.h"

#include <tuple>

namespace Orvex::Veltrace
{
// False sorts before true, which puts errors ahead of warnings. The keep flag is not compared, so
// a duplicate differing only in keep is dropped and the first entry's flag stands.
bool ShaderErrorOrder::operator()(const ShaderError& a, const ShaderError& b) const
{
    return std::tie(a.warning, a.file, a.line, a.errorNumber, a.message, a.details) <
           std::tie(b.warning, b.file, b.line, b.errorNumber, b.message, b.details);
}

void ShaderErrors::Add(const std::string& message, int line, bool warning)
{
    ShaderError error;
    error.message = message;
    error.line = line;
    error.warning = warning;
    m_Errors.insert(error);
}

bool ShaderErrors::HasErrors() const
{
    for (const ShaderError& error : m_Errors)
        if (!error.warning)
            return true;
    return false;
}

void ShaderErrors::RemoveUnkept()
{
    for (auto it = m_Errors.begin(); it != m_Errors.end();)
        it = it->keep ? std::next(it) : m_Errors.erase(it);
}

} // namespace Orvex::Veltrace
