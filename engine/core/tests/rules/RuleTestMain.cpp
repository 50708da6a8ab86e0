#include "engine/core/tests/rules/RuleTestClasses.h"

#include <gtest/gtest.h>

namespace Orvex
{
} // namespace Orvex

using namespace Orvex;

// The stand-ins must be recorded before the shared environment builds the class registry.
int main(int argc, char** argv)
{
    RegisterRuleTestClasses();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
