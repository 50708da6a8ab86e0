/*
 * Both entry points turn their input into draw items, sort them and draw them in that order. They
 * differ in the distance: queued objects bring theirs, while visible nodes get one from the
 * current view matrix. The subshader is chosen while collecting, so objects without a match never
 * reach the sort. Items point at the caller's nodes and at the materials, which therefore have to
 * stay in place until drawing ends.
 */
#include "engine/render/ShaderReplacement.h"

#include "engine/gfx/GfxDevice.h"
#include "engine/render/CullResults.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderQueue.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/veltrace/RuntimeShader.h"
#include "engine/shaders/veltrace/TagRegistry.h"

#include <algorithm>

namespace Orvex
{
namespace
{
int TagIDOf(const std::string& tag)
{
    return tag.empty() ? -1 : GetShaderTagID(tag);
}

// Without a current camera the identity is used, so view-space z is then plain world z.
Matrix4x4f CurrentViewMatrix()
{
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (camera != nullptr)
        return camera->GetWorldToCameraMatrix();
    Matrix4x4f identity;
    identity.SetIdentity();
    return identity;
}

float ViewSpaceZ(const Matrix4x4f& view, const Vector3f& p)
{
    return view.Get(2, 0) * p.x + view.Get(2, 1) * p.y + view.Get(2, 2) * p.z + view.Get(2, 3);
}

void SortAndDraw(std::vector<ReplacementDrawItem>& items, const Matrix4x4f& view)
{
    std::sort(items.begin(), items.end(), CompareReplacementItems);
    DrawReplacementItems(items, view);
}
} // namespace

int GetShaderTagID(const std::string& name)
{
    return Veltrace::InternTag(name);
}

int GetShaderTagValue(const Shader& shader, int tagID)
{
    const Veltrace::RuntimeShader* runtime = shader.GetRuntimeShader();
    return runtime != nullptr ? runtime->FindTag(tagID, true) : -1;
}

int FindSubShaderByTagValue(const Shader& shader, int tagID, int value)
{
    return shader.FindSubShaderWithTag(tagID, value);
}

// The order of the checks matters: an unparsed replacement draws nothing even without a tag, and
// without a tag the object's shader is not looked at, so it may be null. A shader that lacks the
// tag stops here and is not matched by -1. If the object's value is 7 and the replacement's
// subshaders carry 4 and 7, the result is 1.
int ChooseReplacementSubShader(const Shader* objectShader, const Shader& replacement, int tagID)
{
    if (replacement.GetRuntimeShader() == nullptr)
        return -1;
    if (tagID < 0)
        return 0;
    if (objectShader == nullptr)
        return -1;
    const int value = GetShaderTagValue(*objectShader, tagID);
    if (value < 0)
        return -1;
    return FindSubShaderByTagValue(replacement, tagID, value);
}

void AddReplacementDrawItem(std::vector<ReplacementDrawItem>& items, Material* material, Shader& replacement, int tagID,
                            const VisibleNode& node, int materialSlot, float distance)
{
    // The default material also supplies the shader for the tag match, so a slot without a
    // material can still be left out.
    if (material == nullptr)
        material = Material::GetDefaultMaterial();
    if (material == nullptr)
        return;
    const int subShader = ChooseReplacementSubShader(material->GetShader(), replacement, tagID);
    if (subShader < 0)
        return;
    const BaseRenderer& renderer = *node.renderer;
    ReplacementDrawItem item;
    item.distance = distance;
    item.subShaderIndex = subShader;
    item.material = material;
    item.node = &node;
    item.shader = &replacement;
    item.materialSlot = materialSlot;
    item.sortingLayer = renderer.GetSortingLayer();
    item.sortingOrder = renderer.GetSortingOrderValue();
    item.sortingOrderValue = static_cast<uint16_t>(renderer.GetSortingOrder());
    items.push_back(item);
}

// Distance only orders items within one subshader: at equal layer and order, subshader 0 at
// distance 5 comes before subshader 1 at 50. Items equal in every key, such as two slots of one
// node with the same subshader, come out in no fixed order because std::sort is not stable.
bool CompareReplacementItems(const ReplacementDrawItem& a, const ReplacementDrawItem& b)
{
    if (a.sortingLayer != b.sortingLayer)
        return a.sortingLayer < b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder)
        return a.sortingOrder < b.sortingOrder;
    if (a.subShaderIndex != b.subShaderIndex)
        return a.subShaderIndex < b.subShaderIndex;
    if (a.distance != b.distance)
        return a.distance > b.distance;
    return a.sortingOrderValue > b.sortingOrderValue;
}

void DrawReplacementItems(std::vector<ReplacementDrawItem>& items, const Matrix4x4f& viewMatrix)
{
    GfxDevice& device = *GetGfxDevice();
    device.SetViewMatrix(viewMatrix);
    for (const ReplacementDrawItem& item : items)
    {
        device.SetInverseScale(1.0f);
        const Veltrace::RuntimeShader* runtime = item.shader->GetRuntimeShader();
        // Without a tag, ChooseReplacementSubShader returns 0 and does not check that a subshader
        // exists; with none, 0 >= 0 skips the item here.
        if (runtime == nullptr || item.subShaderIndex >= static_cast<int>(runtime->subShaders.size()))
            continue;
        const int passCount = runtime->subShaders[item.subShaderIndex]->passCount;
        BaseRenderer& renderer = *item.node->renderer;
        const TransformInfo& info = *item.node->transformInfo;
        for (int pass = 0; pass < passCount; ++pass)
        {
            // A null result skips this pass only; the later ones are still tried.
            const ChannelAssigns* channels = item.material->SetPassWithShader(pass, item.shader, item.subShaderIndex);
            if (channels == nullptr)
                continue;
            device.SetWorldMatrixAndType(info.worldMatrix, info.transformType);
            renderer.Render(renderer.GetSubsetIndex(item.materialSlot), *channels);
        }
    }
}

void RenderWithReplacement(const std::vector<QueuedRenderObject>& objects, Shader& replacement, const std::string& tag)
{
    const int tagID = TagIDOf(tag);
    std::vector<ReplacementDrawItem> items;
    // A starting guess, not a limit: 40 objects reserve room for 10 items and the vector grows
    // past that.
    items.reserve(objects.size() / 4);
    for (const QueuedRenderObject& object : objects)
        AddReplacementDrawItem(items, object.material, replacement, tagID, *object.node, object.materialSlot,
                               object.sortDistance);
    SortAndDraw(items, CurrentViewMatrix());
}

void RenderNodesWithReplacement(const std::vector<VisibleNode>& nodes, Shader& replacement, const std::string& tag)
{
    const int tagID = TagIDOf(tag);
    // Fetched once, so the distances and the drawing use the same matrix.
    const Matrix4x4f view = CurrentViewMatrix();
    std::vector<ReplacementDrawItem> items;
    items.reserve(nodes.size() / 4);
    for (const VisibleNode& node : nodes)
    {
        const float distance = ViewSpaceZ(view, node.transformInfo->worldAABB.m_Center);
        BaseRenderer& renderer = *node.renderer;
        const int materialCount = renderer.GetMaterialCount();
        for (int slot = 0; slot < materialCount; ++slot)
            AddReplacementDrawItem(items, renderer.GetMaterial(slot), replacement, tagID, node, slot, distance);
    }
    SortAndDraw(items, view);
}

} // namespace Orvex
