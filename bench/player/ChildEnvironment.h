#pragma once

// What a bench hands the player it starts: its own environment with some
// variables set anew and some left out, and the strings as the null-ended
// pointer lists that posix_spawn takes.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h> // environ

namespace bench_player
{
inline std::vector<std::string> EnvironmentWith(const std::vector<std::pair<std::string, std::string>>& set,
                                                const std::vector<std::string>& leftOut = {})
{
    const auto named = [](std::string_view variable, const std::string& name)
    { return variable.starts_with(name) && variable.substr(name.size()).starts_with('='); };
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string_view variable(*entry);
        bool replaced = false;
        for (const auto& [name, value] : set)
            replaced = replaced || named(variable, name);
        for (const std::string& name : leftOut)
            replaced = replaced || named(variable, name);
        if (!replaced)
            environment.emplace_back(variable);
    }
    for (const auto& [name, value] : set)
        environment.push_back(name + "=" + value);
    return environment;
}

// Points into the strings, which must outlive the list.
inline std::vector<char*> NullEnded(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& entry : strings)
        pointers.push_back(entry.data());
    pointers.push_back(nullptr);
    return pointers;
}
} // namespace bench_player
