#pragma once

#include "engine/gfx/GlDispatch.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Orvex
{
// Stands between the device and the driver while it lives: every GL call of
// the dispatch table is written down as "Name(arg, arg)" and then passed on.
// Tests use it to see which calls the device issues. One at a time.
class GlCallRecorder
{
public:
    GlCallRecorder();
    ~GlCallRecorder();
    GlCallRecorder(const GlCallRecorder&) = delete;
    GlCallRecorder& operator=(const GlCallRecorder&) = delete;

    const std::vector<std::string>& Calls() const { return m_Calls; }
    void Clear() { m_Calls.clear(); }
    // Calls of the function `name`, whatever their arguments.
    size_t CountOf(std::string_view name) const;
    bool Contains(const std::string& call) const;

    // The text a call is recorded as: integers in decimal, floats as %g,
    // pointers as "ptr".
    template <typename... Args>
    static std::string Format(const char* name, Args... args)
    {
        std::string text = name;
        text += '(';
        bool first = true;
        ((text += (first ? "" : ", "), first = false, text += FormatArg(args)), ...);
        text += ')';
        return text;
    }

    void Record(std::string call) { m_Calls.push_back(std::move(call)); }

private:
    template <typename T>
    static std::string FormatArg(T value)
    {
        if constexpr (std::is_pointer_v<T>)
            return "ptr";
        else if constexpr (std::is_floating_point_v<T>)
            return FormatFloat(static_cast<double>(value));
        else
            return std::to_string(static_cast<long long>(value));
    }
    static std::string FormatFloat(double value);

    GlDispatch m_Forward;
    std::vector<std::string> m_Calls;
};

} // namespace Orvex
