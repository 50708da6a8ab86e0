#pragma once

// What an animation curve needs to drive a value that is not a plain field:
// a binding object per (class ID, custom binding kind). The animation module
// evaluates curves and calls these.

#include <map>
#include <string>
#include <utility>

namespace Orvex
{
class Object;

class IAnimationBinding
{
public:
    virtual ~IAnimationBinding() = default;
    virtual float GetFloatValue(Object& target) const = 0;
    virtual void SetFloatValue(Object& target, float value) const = 0;
    // An object-reference curve's value changed.
    virtual void SetPPtrValue(Object&, int) const {}
    virtual int GetPPtrValue(Object&) const { return 0; }
    // True when this binding drives the attribute.
    virtual bool GenerateBinding(const std::string& attribute, bool isPPtrCurve) const = 0;
    // The engine's code of the bound value's type.
    virtual int GetValueType() const = 0;
};

// Custom binding kinds.
enum : int
{
    kBindMonoBehaviour = 24,
};

class AnimationBindingRegistry
{
public:
    void Register(int classID, int customKind, IAnimationBinding* binding);
    void Unregister(int classID, int customKind);
    IAnimationBinding* Find(int classID, int customKind) const;

private:
    std::map<std::pair<int, int>, IAnimationBinding*> m_Bindings;
};

AnimationBindingRegistry& GetAnimationBindingRegistry();

} // namespace Orvex
