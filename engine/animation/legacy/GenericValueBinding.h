#pragma once

// Binding the animator's generic bindings (hashes of paths and field paths,
// a class ID, a script and a custom handler kind) to values on one game
// object: plain float and bool fields found through type trees and kept per
// class in lists sorted by the CRC-32 of the dotted field path, the game
// object's active flag, and values served by registered handlers.

#include "engine/animation/legacy/ClipCurves.h"

#include <cstdint>
#include <string>

namespace Orvex
{
class IAnimationBinding;
class Object;
class Transform;

struct BoundValue
{
    std::intptr_t target = 0; // field address, or the handler's word
    int kind = 0;             // 5 float, 6 bool, 7 game object active, 9 script reference, 20+ handler; 0 unbound
    IAnimationBinding* handler = nullptr;
    Object* targetObject = nullptr;
};

// CRC-32 (zlib's) of text.
std::uint32_t AnimationHash(const std::string& text);

// Fills a binding from texts: the path and field hashes, or a handler's code
// when a registered handler serves the attribute on that class.
void GenerateGenericBinding(const std::string& path, int classID, const std::string& attribute, bool isPPtrCurve,
                            GenericBinding& out);

// Value codes: 100001 boolean, 100002 float, a class ID for references, -1 unbound.
int BindGenericFloatBinding(const GenericBinding& binding, Transform& transform, BoundValue& out);
int BindGenericPPtrBinding(const GenericBinding& binding, Transform& transform, BoundValue& out);

float GetBoundFloat(const BoundValue& bound);
// True when the stored value changed (fields only).
bool SetBoundFloat(const BoundValue& bound, float value);
int GetBoundPPtr(const BoundValue& bound);
bool SetBoundPPtr(const BoundValue& bound, int instanceID);

// Drops the per-class field lists (at shutdown).
void ClearFieldBindingLists();

} // namespace Orvex
