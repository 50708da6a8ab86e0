#pragma once

// Drawing objects with another shader than their material's. A tag name
// ("RenderType") picks, per object, the replacement subshader whose tag value
// equals the one the object's own shader declares; objects without a match
// are left out. Every pass of the chosen subshader draws with the object's
// material properties, one object at a time: no batching, no lights.
// The item array is rebuilt for every call.

#include "engine/base/math/Matrix4x4.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
class Material;
class Shader;
struct QueuedRenderObject;
struct VisibleNode;

struct ReplacementDrawItem
{
    float distance = 0.0f;      // the queued sort distance, or the view-space z of the bounds centre
    int32_t subShaderIndex = 0; // of the replacement shader
    Material* material = nullptr;
    const VisibleNode* node = nullptr;
    Shader* shader = nullptr; // the replacement shader
    int32_t materialSlot = 0;
    int16_t sortingLayer = 0;
    int16_t sortingOrder = 0;
    uint16_t sortingOrderValue = 0;
};

// Tag names and values share the shader tag registry.
int GetShaderTagID(const std::string& name);
// The value of the tag on the shader's active subshader, or -1.
int GetShaderTagValue(const Shader& shader, int tagID);
// The first subshader whose tag has the value, or -1.
int FindSubShaderByTagValue(const Shader& shader, int tagID, int value);
// The replacement subshader an object of this shader draws with: 0 without
// tag (tagID -1), else the one matching the shader's tag value; -1 skips it.
int ChooseReplacementSubShader(const Shader* objectShader, const Shader& replacement, int tagID);

// A missing material draws with the default material; no item when the tag does not match.
void AddReplacementDrawItem(std::vector<ReplacementDrawItem>& items, Material* material, Shader& replacement, int tagID,
                            const VisibleNode& node, int materialSlot, float distance);
// Sorting layer, sorting order, subshader ascending; distance, sorting order value descending.
bool CompareReplacementItems(const ReplacementDrawItem& a, const ReplacementDrawItem& b);
void DrawReplacementItems(std::vector<ReplacementDrawItem>& items, const Matrix4x4f& viewMatrix);

// Queued records of a camera's render loop.
void RenderWithReplacement(const std::vector<QueuedRenderObject>& objects, Shader& replacement, const std::string& tag);
// Every material slot of every visible node.
void RenderNodesWithReplacement(const std::vector<VisibleNode>& nodes, Shader& replacement, const std::string& tag);

} // namespace Orvex
