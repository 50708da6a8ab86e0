#pragma once

// Lets animation curves switch script components on and off through their
// "m_Enabled" attribute.

#include "engine/scripting/AnimationBinding.h"

namespace Orvex
{
class MonoBehaviourPropertyBinding : public IAnimationBinding
{
public:
    // The engine's code of a boolean value.
    static constexpr int kBoolValueType = 100001;

    float GetFloatValue(Object& target) const override;
    // Runs the usual enable and disable notifications.
    void SetFloatValue(Object& target, float value) const override;
    bool GenerateBinding(const std::string& attribute, bool isPPtrCurve) const override;
    int GetValueType() const override { return kBoolValueType; }
};

// Creates the one binding and registers it for script components; called by
// the script component's class initialisation, undone at its clean-up.
void RegisterMonoBehaviourPropertyBinding();
void UnregisterMonoBehaviourPropertyBinding();

} // namespace Orvex
