/*
 * Runs the NUnit runner with one native function, `Add`, registered for managed code to call by
 * name.
 */
#include "tests/support/monotest/MonoTestHost.h"

#include <array>

namespace
{

int Add(int a, int b)
{
    return a + b;
}

const std::array kCalls = {
    monotest::InternalCall{"MonoTest.Native::Add", reinterpret_cast<const void*>(&Add)},
};

} // namespace

int main(int argc, char** argv)
{
    return monotest::ExitStatusFor(monotest::RunNUnit(argc, argv, kCalls));
}
