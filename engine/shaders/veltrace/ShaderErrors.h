#pragma once

// The messages of one shader compile: parse and build errors and warnings
// with the scanner's line, kept ordered (errors first) and without doubles.

#include <set>
#include <string>

namespace Orvex::Veltrace
{
struct ShaderError
{
    std::string message;
    std::string details;
    std::string file;
    int errorNumber = -1;
    int line = 0;
    bool warning = false;
    bool keep = false;
};

struct ShaderErrorOrder
{
    bool operator()(const ShaderError& a, const ShaderError& b) const;
};

class ShaderErrors
{
public:
    using Set = std::set<ShaderError, ShaderErrorOrder>;

    void Add(const std::string& message, int line, bool warning);
    void Add(const ShaderError& error) { m_Errors.insert(error); }
    bool HasErrors() const;
    // Drops every entry without the keep flag (start of a compile).
    void RemoveUnkept();
    void Clear() { m_Errors.clear(); }
    const Set& Entries() const { return m_Errors; }
    bool Empty() const { return m_Errors.empty(); }

private:
    Set m_Errors;
};

} // namespace Orvex::Veltrace
