#pragma once

// What an animation curve needs to drive a value that is not a plain field:
// a binding object per (class ID, custom binding kind). The animation module
// evaluates curves and calls these.

#include <cstdint>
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

    // Handlers whose values need a word of their own (a blend-shape index, a
    // material slot, a packed property) override these; `word` is what
    // BindValue stored.
    virtual float GetBoundFloatValue(Object& target, std::intptr_t) const { return GetFloatValue(target); }
    virtual void SetBoundFloatValue(Object& target, std::intptr_t, float value) const { SetFloatValue(target, value); }
    virtual void SetBoundPPtrValue(Object& target, std::intptr_t, int instanceID) const
    {
        SetPPtrValue(target, instanceID);
    }
    virtual int GetBoundPPtrValue(Object& target, std::intptr_t) const { return GetPPtrValue(target); }
    // True when the handler serves the attribute; it may store its code for it.
    virtual bool GenerateBindingCode(const std::string& attribute, bool isPPtrCurve, std::uint32_t& attributeCode) const
    {
        (void)attributeCode;
        return GenerateBinding(attribute, isPPtrCurve);
    }
    // Resolves an attribute code on one object: 100001 boolean, 100002 float,
    // a class ID for object references, -1 unbound.
    virtual int BindValue(Object& target, std::uint32_t attributeCode, std::intptr_t& word) const
    {
        (void)target, (void)attributeCode, (void)word;
        return GetValueType();
    }
    virtual std::string PropertyPathToAttribute(Object&, const std::string&) const { return {}; }
    virtual std::string BoundValueToPropertyPath(Object&, std::intptr_t) const { return {}; }
};

// Value codes of bound values.
enum : int
{
    kBindingValueBool = 100001,
    kBindingValueFloat = 100002,
    kBindingUnbound = -1,
};

// Custom binding kinds.
enum : int
{
    kBindBlendShapeHandler = 20,
    kBindRendererMaterialSlot = 21,
    kBindRendererMaterialProperty = 22,
    kBindMonoBehaviour = 24,
    kBindCustomTypeCount = 25,
};

class AnimationBindingRegistry
{
public:
    void Register(int classID, int customKind, IAnimationBinding* binding);
    void Unregister(int classID, int customKind);
    IAnimationBinding* Find(int classID, int customKind) const;
    // The handler of a custom kind, whatever class it was registered for.
    IAnimationBinding* FindByKind(int customKind) const;

private:
    std::map<std::pair<int, int>, IAnimationBinding*> m_Bindings;
};

AnimationBindingRegistry& GetAnimationBindingRegistry();

} // namespace Orvex
