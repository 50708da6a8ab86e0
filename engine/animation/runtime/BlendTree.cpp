/*
 * Spreads a weight of 1 from the root of a blend tree down to its leaves. Each node turns its
 * parameters into child weights by one of four schemes, and these are multiplied by the node's own
 * weight and stored for the children, which are visited later in the same loop. Leaves that end up
 * with weight go into a caller-owned list, and their scaled clip lengths add up to the tree's
 * length. The scratch arrays are shared by all nodes and overwritten on every evaluation, so one
 * scratch serves one evaluation at a time. The counting functions at the end let a caller size the
 * list and match leaves to clips beforehand.
 */
#include "engine/animation/runtime/BlendTree.h"

#include "engine/animation/runtime/AnimationSet.h"
#include "engine/animation/runtime/ValueArrays.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
constexpr float kPi = 3.14159265358979323846f;

float Dot(const float2& a, const float2& b)
{
    return a.x * b.x + a.y * b.y;
}
float Length(const float2& a)
{
    return std::sqrt(Dot(a, a));
}
bool AtCentre(const float2& p)
{
    return p.x == 0.0f && p.y == 0.0f;
}

// Linear blend between the two thresholds around x, which have to be in ascending order. With
// thresholds 0, 1 and 3 and x = 2, child 0 gets 0 because threshold 1 is already below x, child 1
// gets (2 - 3) / (1 - 3) = 0.5 and child 2 gets (2 - 1) / (3 - 1) = 0.5.
void Weights1D(const float* t, std::uint32_t n, float* w, float x)
{
    // Outside the range the first or last child takes the full weight. This reads t[0], so n must
    // be at least 1.
    x = std::clamp(x, t[0], t[n - 1]);
    for (std::uint32_t i = 0; i < n; ++i)
    {
        if (x >= t[i])
        {
            if (i == n - 1)
                w[i] = 1.0f;
            else if (t[i + 1] < x)
                w[i] = 0.0f;
            else
                w[i] = t[i] == t[i + 1] ? t[i] : (x - t[i + 1]) / (t[i] - t[i + 1]);
        }
        else if (i == 0)
            w[i] = 1.0f;
        else if (t[i - 1] > x)
            w[i] = 0.0f;
        else
            w[i] = t[i] == t[i - 1] ? t[i] : (x - t[i - 1]) / (t[i] - t[i - 1]);
    }
}

// Blends the nearest child direction on each side of the input with a child at the origin, or with
// an even share of all children when none sits there.
void WeightsSimpleDirectional(const float2* p, std::uint32_t n, float* w, float2 input)
{
    std::fill(w, w + n, 0.0f);
    if (n == 1)
    {
        w[0] = 1.0f;
        return;
    }
    std::int32_t centre = -1;
    for (std::uint32_t i = 0; i < n && centre < 0; ++i)
        if (AtCentre(p[i]))
            centre = static_cast<std::int32_t>(i);
    // A zero input has no direction to compare with, so it is settled before the search.
    if (AtCentre(input))
    {
        if (centre >= 0)
            w[centre] = 1.0f;
        else
            std::fill(w, w + n, 1.0f / static_cast<float>(n));
        return;
    }
    std::int32_t a = -1, b = -1;
    float bestA = -100000.0f, bestB = -100000.0f;
    for (std::uint32_t i = 0; i < n; ++i)
    {
        if (AtCentre(p[i]))
        {
            // Returns with all weights still zero.
            if (static_cast<std::int32_t>(i) != centre)
                return; // a second centre child
            continue;
        }
        const float len = Length(p[i]);
        const float2 dir{p[i].x / len, p[i].y / len};
        const float dot = Dot(input, dir);
        // Positive when the input lies counterclockwise of the child. The best child on that side
        // becomes a and the best on the other becomes b; a child exactly in line with the input
        // counts for b.
        const float side = input.y * dir.x - input.x * dir.y;
        if (side > 0.0f)
        {
            if (dot > bestA)
                bestA = dot, a = static_cast<std::int32_t>(i);
        }
        else if (dot > bestB)
            bestB = dot, b = static_cast<std::int32_t>(i);
    }
    // The centre's share. It stays 1 if one side has no child, so the directional children then
    // get nothing of their own.
    float c = 1.0f;
    if (a >= 0 && b >= 0)
    {
        // input = wa·pA + wb·pB
        const float2 pa = p[a], pb = p[b];
        // Solves the two equations by Cramer's rule. With pA = (1, 0), pB = (0, 1) and input
        // (0.25, 0.5), det is 1, wa is 0.25, wb is 0.5 and the centre keeps 0.25. A zero
        // determinant means both children lie on one line through the origin, and the centre then
        // takes everything.
        const float det = pa.x * pb.y - pb.x * pa.y;
        float wa = det != 0.0f ? (input.x * pb.y - pb.x * input.y) / det : 0.0f;
        float wb = det != 0.0f ? (pa.x * input.y - input.x * pa.y) / det : 0.0f;
        c = 1.0f - wa - wb;
        // The input lies beyond the line from A to B, so the two weights are scaled to sum to 1.
        // For the children above, input (1, 2) gives 1 and 2, which become 1/3 and 2/3.
        if (c < 0.0f)
        {
            c = 0.0f;
            const float sum = wa + wb;
            wa /= sum;
            wb /= sum;
        }
        else if (c > 1.0f)
        {
            wa = wb = 0.0f;
            c = 1.0f;
        }
        w[a] = wa;
        w[b] = wb;
    }
    // Handing out the rest keeps the sum at 1; without a centre child it is split evenly on top of
    // wa and wb.
    if (centre >= 0)
        w[centre] = c;
    else
        for (std::uint32_t i = 0; i < n; ++i)
            w[i] += c / static_cast<float>(n);
}

// Each child starts at 1 and is cut down by the neighbour that claims most of the input's
// position. At the child's own position v is zero, so no neighbour reduces it.
void WeightsFreeformCartesian(const Blend2dDataConstant& data, std::uint32_t n, float* w, float2 input)
{
    float sum = 0.0f;
    for (std::uint32_t i = 0; i < n; ++i)
    {
        const float2 v{input.x - data.m_ChildPositionArray[i].x, input.y - data.m_ChildPositionArray[i].y};
        float value = 1.0f;
        const MotionNeighborList& neighbours = data.m_ChildNeighborListArray[i];
        for (std::uint32_t k = 0; k < neighbours.m_Count; ++k)
        {
            const std::uint32_t j = neighbours.m_NeighborArray[k];
            if (j == i)
                continue;
            // The pair tables hold n by n entries, indexed by the weighted child i plus n times
            // the neighbour j. Swapping the two would read the entry for the opposite direction.
            const float h = 1.0f - data.m_ChildPairAvgMagInvArray[i + j * n] *
                                       Dot(v, data.m_ChildPairVectorArray[i + j * n]);
            // Once a neighbour rules this child out the others can't bring it back, so the loop
            // stops.
            if (h < 0.0f)
            {
                value = 0.0f;
                break;
            }
            value = std::min(value, h);
        }
        w[i] = value;
        sum += value;
    }
    for (std::uint32_t i = 0; i < n; ++i)
        w[i] /= sum;
}

// Works like the cartesian scheme, but measures in angle and magnitude instead of x and y. The
// first loop has to finish before the second starts, because a child at the origin reads its
// neighbours' angles from the scratch points.
void WeightsFreeformDirectional(const Blend2dDataConstant& data, std::uint32_t n, float* w, float2 input,
                                BlendTreeScratch& scratch)
{
    const float2* p = data.m_ChildPositionArray.Get();
    const float r = Length(input);
    float2* q = scratch.points;
    for (std::uint32_t i = 0; i < n; ++i)
    {
        float angle = 0.0f;
        if (!AtCentre(input) && !AtCentre(p[i]))
        {
            // Rounding can push the quotient just past 1 or -1, where acos would return NaN.
            const float cosine = std::clamp(Dot(input, p[i]) / (r * Length(p[i])), -1.0f, 1.0f);
            angle = std::acos(cosine);
            // Gives the angle a sign, positive when the input is counterclockwise of the child, to
            // match against the signed use of the pair angle below.
            if (input.y * p[i].x - input.x * p[i].y < 0.0f)
                angle = -angle;
        }
        q[i] = {angle, r - data.m_ChildMagnitudeArray[i]};
    }
    float sum = 0.0f;
    for (std::uint32_t i = 0; i < n; ++i)
    {
        float value = 1.0f - std::trunc(std::fabs(q[i].x)) / kPi;
        const MotionNeighborList& neighbours = data.m_ChildNeighborListArray[i];
        for (std::uint32_t k = 0; k < neighbours.m_Count; ++k)
        {
            const std::uint32_t j = neighbours.m_NeighborArray[k];
            if (j == i)
                continue;
            const float2 pair = data.m_ChildPairVectorArray[i + j * n];
            float g = pair.x;
            const float m = pair.y;
            const float s = data.m_ChildPairAvgMagInvArray[i + j * n];
            const float d = q[i].y;
            float a = q[i].x;
            // A point at the origin has no direction, so its angle is replaced. If child i is
            // there, the neighbour's angle to the input stands in for the pair angle; if the
            // neighbour is there, child i's own angle does. With the input at the origin, the
            // input's angle is set to the pair angle.
            if (AtCentre(p[i]))
                g = q[j].x;
            else if (AtCentre(p[j]))
                g = a;
            else if (g == 0.0f || AtCentre(input))
                a = g;
            const float h = 1.0f - (d * s * m + a * g) / (g * g + m * m);
            if (h <= 0.0f)
            {
                value = 0.0f;
                break;
            }
            value = std::min(value, h);
        }
        w[i] = value;
        sum += value;
    }
    // If all children were ruled out the sum is zero, and even weights replace the division.
    for (std::uint32_t i = 0; i < n; ++i)
        w[i] = sum > 0.0f ? w[i] / sum : 1.0f / static_cast<float>(n);
}

// Succeeds only for a known parameter of float type whose slot lies inside the value array. On
// failure value is not written, so callers must check the result.
bool ParameterValue(const BlendTreeArguments& input, std::uint32_t id, float& value)
{
    const std::int32_t index = FindValueIndex(input.values, id);
    if (index < 0 || !input.parameters)
        return false;
    const ValueConstant& entry = input.values->m_ValueArray[index];
    if (entry.m_Type != kValueFloat || entry.m_Index >= input.parameters->m_FloatCount)
        return false;
    value = input.parameters->m_FloatValues[entry.m_Index];
    return true;
}

std::uint32_t MaxActive(const BlendTreeConstant& tree, std::uint32_t n)
{
    const BlendTreeNodeConstant& node = *tree.m_NodeArray[n];
    std::uint32_t count = node.IsLeaf() ? 1 : 0;
    if (node.m_BlendType != kBlendSimple1D)
    {
        for (std::uint32_t c = 0; c < node.m_ChildCount; ++c)
            count += MaxActive(tree, node.m_ChildIndices[c]);
        return count;
    }
    // A 1D node gives weight to at most two neighbouring children, so the largest sum of an
    // adjacent pair is enough. Child counts 1, 3 and 2 give 1, 4 and 5, so the result is 5, where
    // the other node types would count 6.
    std::uint32_t best = 0, previous = 0;
    for (std::uint32_t c = 0; c < node.m_ChildCount; ++c)
    {
        const std::uint32_t current = MaxActive(tree, node.m_ChildIndices[c]);
        best = std::max(best, previous + current);
        previous = current;
    }
    return count + best;
}
} // namespace

BlendTreeLeafResult* CreateBlendTreeLeafResult(std::uint32_t capacity, kinemora::memory::Allocator& allocator)
{
    BlendTreeLeafResult* result = allocator.Construct<BlendTreeLeafResult>();
    if (!result)
        return nullptr;
    result->leaves = allocator.ConstructArray<BlendTreeLeaf>(capacity);
    // If the array could not be allocated the capacity is 0, which makes EvaluateBlendTree append
    // nothing and never touch the null array.
    result->capacity = result->leaves ? capacity : 0;
    return result;
}

void DestroyBlendTreeLeafResult(BlendTreeLeafResult* result, kinemora::memory::Allocator& allocator)
{
    if (!result)
        return;
    if (result->leaves)
        allocator.Deallocate(result->leaves);
    allocator.Deallocate(result);
}

// Children are nodes of the same tree, so arrays as long as the node count also hold the child
// weights of its widest node. For several trees, pass the largest count.
BlendTreeScratch* CreateBlendTreeScratch(std::uint32_t nodeCount, kinemora::memory::Allocator& allocator)
{
    BlendTreeScratch* scratch = allocator.Construct<BlendTreeScratch>();
    if (!scratch)
        return nullptr;
    scratch->nodeWeights = allocator.ConstructArray<float>(nodeCount);
    scratch->childWeights = allocator.ConstructArray<float>(nodeCount);
    scratch->angles = allocator.ConstructArray<float>(nodeCount);
    scratch->points = allocator.ConstructArray<float2>(nodeCount);
    return scratch;
}

void DestroyBlendTreeScratch(BlendTreeScratch* scratch, kinemora::memory::Allocator& allocator)
{
    if (!scratch)
        return;
    // Skips arrays that are null, so a partly allocated scratch can be passed. The record goes
    // last because it holds the pointers.
    for (void* p : {static_cast<void*>(scratch->nodeWeights), static_cast<void*>(scratch->childWeights),
                    static_cast<void*>(scratch->angles), static_cast<void*>(scratch->points)})
        if (p)
            allocator.Deallocate(p);
    allocator.Deallocate(scratch);
}

void ComputeBlendNodeWeights(const BlendTreeNodeConstant& node, BlendTreeScratch& scratch, float* w, float x, float y)
{
    const std::uint32_t n = node.m_ChildCount;
    // The weight functions read the first threshold or divide by n, so they rely on n being at
    // least 1.
    if (n == 0)
        return;
    switch (node.m_BlendType)
    {
    case kBlendSimple1D: Weights1D(node.m_Blend1dData->m_ChildThresholdArray.Get(), n, w, x); break;
    case kBlendSimpleDirectional2D:
        WeightsSimpleDirectional(node.m_Blend2dData->m_ChildPositionArray.Get(), n, w, {x, y});
        break;
    case kBlendFreeformDirectional2D: WeightsFreeformDirectional(*node.m_Blend2dData, n, w, {x, y}, scratch); break;
    case kBlendFreeformCartesian2D: WeightsFreeformCartesian(*node.m_Blend2dData, n, w, {x, y}); break;
    default: break;
    }
}

void EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeArguments& input, BlendTreeLeafResult& output,
                       BlendTreeScratch& scratch, const AnimationSetClip* clips, std::uint32_t clipCount,
                       std::uint32_t leafIndexOffset)
{
    // Marking all entries first means the list ends right after the last appended leaf. A
    // completely filled list has no -1, so readers also have to stop at the capacity.
    for (std::uint32_t i = 0; i < output.capacity; ++i)
        output.leaves[i].clipID = -1;
    output.length = 0.0f;
    std::uint32_t appended = 0, leaf = 0;
    if (tree.m_NodeCount)
    {
        std::fill(scratch.nodeWeights, scratch.nodeWeights + tree.m_NodeCount, 0.0f);
        scratch.nodeWeights[0] = 1.0f;
    }
    // One forward pass is enough only if parents come before their children in the node array. A
    // child placed earlier would be visited while its weight is still zero.
    for (std::uint32_t i = 0; i < tree.m_NodeCount; ++i)
    {
        const BlendTreeNodeConstant& node = *tree.m_NodeArray[i];
        const float weight = scratch.nodeWeights[i];
        if (node.IsLeaf())
        {
            if (weight > 0.0f && appended < output.capacity)
            {
                const std::uint32_t entry = leafIndexOffset + leaf;
                const float length = clips && entry < clipCount ? clips[entry].GetLength() : 0.0f;
                // A negative duration plays the clip in reverse and still adds its absolute
                // length. Leaves of weight 0.25 and 0.75, clip lengths 2 and 4 and durations 1 and
                // -1 give 0.5 + 3 = 3.5, with the second one reversed.
                const float scaled = length * node.m_Duration;
                output.leaves[appended++] = {weight, static_cast<std::int32_t>(node.m_ClipID),
                                             static_cast<std::uint8_t>(scaled < 0.0f), node.m_Mirror,
                                             node.m_CycleOffset};
                output.length += std::fabs(scaled) * weight;
            }
            // Counts leaves without weight too, so the number keeps matching the leaf's place in
            // the clip table.
            ++leaf;
        }
        if (node.m_ChildCount == 0)
            continue;
        float x = 0.0f, y = 0.0f;
        // A 1D node needs only the first parameter. If a needed one is missing, the children get
        // zero weight and the whole branch stays silent.
        const bool found = ParameterValue(input, node.m_BlendEventID, x) &&
                           (node.m_BlendType == kBlendSimple1D || ParameterValue(input, node.m_BlendEventYID, y));
        if (found)
            ComputeBlendNodeWeights(node, scratch, scratch.childWeights, x, y);
        else
            std::fill(scratch.childWeights, scratch.childWeights + node.m_ChildCount, 0.0f);
        // The child weights are used up here, before the next node overwrites the shared array. A
        // child with 0.4 under a node of weight 0.5 ends up with 0.2.
        for (std::uint32_t c = 0; c < node.m_ChildCount; ++c)
            scratch.nodeWeights[node.m_ChildIndices[c]] = scratch.childWeights[c] * weight;
    }
    // Gives a tree that plays nothing a length of 1 instead of 0.
    if (appended == 0)
        output.length = 1.0f;
}

std::uint32_t GetBlendTreeLeafCount(const BlendTreeConstant& tree)
{
    std::uint32_t count = 0;
    for (std::uint32_t i = 0; i < tree.m_NodeCount; ++i)
        count += tree.m_NodeArray[i]->IsLeaf() ? 1 : 0;
    return count;
}

// Writes the ids in the node order that EvaluateBlendTree numbers leaves in, so ids[k] belongs to
// leaf k. The array needs room for GetBlendTreeLeafCount entries.
void GetBlendTreeLeafClipIDs(const BlendTreeConstant& tree, std::uint32_t* ids)
{
    for (std::uint32_t i = 0; i < tree.m_NodeCount; ++i)
        if (tree.m_NodeArray[i]->IsLeaf())
            *ids++ = tree.m_NodeArray[i]->m_ClipID;
}

// Suits the capacity of a leaf result: the walk starts at node 0, the root, and an empty tree
// gives 0.
std::uint32_t GetMaxActiveLeafCount(const BlendTreeConstant& tree)
{
    return tree.m_NodeCount ? MaxActive(tree, 0) : 0;
}

BlendTreeConstant* CreateSingleClipBlendTree(std::uint32_t clipID, kinemora::memory::Allocator& allocator)
{
    BlendTreeConstant* tree = allocator.Construct<BlendTreeConstant>();
    auto* nodes = allocator.ConstructArray<OffsetPtr<BlendTreeNodeConstant>>(1);
    auto* node = allocator.Construct<BlendTreeNodeConstant>();
    if (!tree || !nodes || !node)
        return nullptr;
    node->m_ClipID = clipID;
    // The duration multiplies the clip's length, so 1 keeps it unchanged and plays forwards.
    node->m_Duration = 1.0f;
    nodes[0] = node;
    tree->m_NodeArray = nodes;
    tree->m_NodeCount = 1;
    return tree;
}

} // namespace Orvex
