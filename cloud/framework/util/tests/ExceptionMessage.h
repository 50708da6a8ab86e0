#pragma once

#include <exception>
#include <string>

// The message of what `f` throws, or a marker when it throws nothing.
template <class F>
std::string exceptionMessage(F&& f)
{
    try
    {
        f();
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    return "<no exception>";
}
