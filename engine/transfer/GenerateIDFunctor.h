#pragma once

namespace Orvex
{
// Visited with every object reference by a remapping transfer; returns the
// instance ID to store back (when the transfer writes back).
class GenerateIDFunctor
{
public:
    virtual int GenerateInstanceID(int instanceID, int metaFlags) = 0;
    virtual ~GenerateIDFunctor() = default;
};

} // namespace Orvex
