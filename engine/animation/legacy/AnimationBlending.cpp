// Sampling the playing states of an Animation and writing the blended result
// into the bound transforms and properties.

#include "engine/animation/legacy/Animation.h"
#include "engine/animation/legacy/AnimationClip.h"
#include "engine/core/object/ClassIDs.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
// Bits of m_ChangeFlags, each cleared by the method that does the work: RebuildBindings clears the
// first, SortStates the second.
constexpr int kRebindFlag = 1;
constexpr int kResortFlag = 2;
// Used three times: a state at or below it does not contribute, a weight total at or below it
// cancels the blend of a curve, and BlendAllStates zeroes normalised weights at or below it.
constexpr float kMinWeight = 0.0001f;

bool Contributes(const AnimationState& state)
{
    return state.GetClip() != nullptr && state.IsEnabled() && state.GetWeight() > kMinWeight;
}

// The curve a state plays for the bound curve at this index, or null when it has none. The type is
// erased, so the caller casts by bind kind: quaternion for rotation, vector for position and
// scale, float for the rest.
const void* CurveFor(AnimationState& state, std::size_t curve)
{
    std::vector<CurveMapEntry>* map = state.GetCurveMap();
    return map != nullptr && curve < map->size() ? (*map)[curve].curve : nullptr;
}

// T must match the type the curve was mapped with, because the cast is unchecked. Time is first
// folded into the curve's own range by its wrap modes, then evaluated.
template <class T>
T Sample(const void* curve, float time)
{
    const auto& c = *static_cast<const AnimationCurve<T>*>(curve);
    return c.EvaluateClamped(c.WrapTimeIntoRange(time));
}

Quaternionf NormalizedOrIdentity(Quaternionf q)
{
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // A sum this short has no usable direction, and dividing by its length would blow up or give
    // NaN, so identity stands in.
    if (length < 0.00001f)
        return Quaternionf(0, 0, 0, 1);
    return Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
}

template <class Key>
void AddCurveIDs(CurveIDLookup& lookup, std::vector<Key>& records, const char* attribute)
{
    for (Key& record : records)
        lookup.Insert(TransformCurveID(record, attribute));
}

// Second half of the binding: AddCurveIDs must have inserted the same record and attribute pairs
// before, or Find misses and the record stays unmapped.
template <class Key>
void MapCurves(const CurveIDLookup& lookup, std::vector<Key>& records, const char* attribute,
               std::vector<CurveMapEntry>& map)
{
    for (Key& record : records)
    {
        // Such a record was still inserted in the lookup, so its property may be bound, but this
        // state's entry stays null and the state has no say in it. ApplyRelativeStates also relies
        // on this when it reads key 0 without a check.
        if (record.curve.GetKeyCount() < 2)
            continue;
        const int index = lookup.Find(TransformCurveID(record, attribute));
        if (index >= 0)
            map[static_cast<std::size_t>(index)].curve = &record.curve;
    }
}
} // namespace

void Animation::ClearBoundCurves()
{
    m_BoundCurves.clear();
    // These are raw pointers too, so they go together with the curves; SampleAndApply would
    // otherwise notify transforms that may be gone.
    m_AnimatedTransforms.clear();
    m_ChannelMask = 0;
}

// Detects destroyed targets by looking up the instance ID and comparing the result with the
// remembered pointer, which is not dereferenced. One mismatch discards the whole binding, since
// the other curves may belong to the same lost objects.
void Animation::ValidateBindings()
{
    for (const BoundCurve& curve : m_BoundCurves)
    {
        if (curve.bindType == kBindUnbound)
            continue;
        if (InstanceIDToObjectNoLoad(curve.targetInstanceID) != curve.targetObject)
        {
            ClearBoundCurves();
            m_ChangeFlags |= kRebindFlag;
            // The loop cannot go on: ClearBoundCurves has just emptied the vector it walks.
            return;
        }
    }
}

// Works in two passes. The first gathers the curve IDs of every state's clip into one lookup and
// binds them; the second gives each state a map from bound curve to its own curve. A lookup index
// is used directly as a map position, so the lookup and m_BoundCurves must keep the same order.
void Animation::RebuildBindings()
{
    CurveIDLookup lookup;
    for (AnimationState* state : m_States)
    {
        AnimationClip* clip = state->GetClip();
        if (clip == nullptr)
            continue;
        AddCurveIDs(lookup, clip->GetRotationCurves(), "m_LocalRotation");
        AddCurveIDs(lookup, clip->GetPositionCurves(), "m_LocalPosition");
        AddCurveIDs(lookup, clip->GetScaleCurves(), "m_LocalScale");
        for (FloatCurve& record : clip->GetFloatCurves())
            lookup.Insert(FloatCurveID(record));
    }
    if (GetGameObjectPtr() != nullptr)
        BindCurves(lookup, *GetGameObject().QueryTransform(), m_BoundCurves, m_AnimatedTransforms, m_ChannelMask);
    for (AnimationState* state : m_States)
    {
        // The old map points into clip curves and is sized for the old binding, so it is replaced
        // even for a state without a clip.
        state->FreeCurveMap();
        state->AllocateCurveMap(m_BoundCurves.size());
        AnimationClip* clip = state->GetClip();
        if (clip == nullptr)
            continue;
        std::vector<CurveMapEntry>& map = *state->GetCurveMap();
        MapCurves(lookup, clip->GetRotationCurves(), "m_LocalRotation", map);
        MapCurves(lookup, clip->GetPositionCurves(), "m_LocalPosition", map);
        MapCurves(lookup, clip->GetScaleCurves(), "m_LocalScale", map);
        for (FloatCurve& record : clip->GetFloatCurves())
        {
            if (record.curve.GetKeyCount() < 2)
                continue;
            const int index = lookup.Find(FloatCurveID(record));
            if (index >= 0)
                map[static_cast<std::size_t>(index)].curve = &record.curve;
        }
    }
    // The state masks were computed from the old maps. A zero count makes CollectActiveStates see
    // a difference as soon as one state contributes, and so recompute them.
    m_ActiveCount = 0;
    m_ChangeFlags &= ~kRebindFlag;
}

// Highest layer first, with names only breaking ties. LayeredWeights depends on this: it treats
// neighbours of equal layer as one group and hands weight down from the front of the list.
void Animation::SortStates()
{
    std::sort(m_States.begin(), m_States.end(), [](const AnimationState* a, const AnimationState* b) {
        if (a->GetLayer() != b->GetLayer())
            return a->GetLayer() > b->GetLayer();
        return a->GetName() > b->GetName();
    });
    m_ActiveCount = 0;
    m_ChangeFlags &= ~kResortFlag;
}

void Animation::SampleAndApply()
{
    // Must come before the flag test, because it may raise the rebind flag itself; the rebuild
    // then happens in the same call, before anything is written through a stale target.
    ValidateBindings();
    if ((m_ChangeFlags & kRebindFlag) != 0)
        RebuildBindings();
    if ((m_ChangeFlags & kResortFlag) != 0)
        SortStates();
    if (m_BoundCurves.empty())
        return;
    if (!CollectActiveStates())
        BlendAllStates();
    else if (m_ActiveCount != 0)
        BlendActiveStates();
    // Runs after the weighted blend because it adds offsets to the values now in the targets; done
    // earlier, the blend would overwrite them.
    ApplyRelativeStates();
    // Positions and rotations are written straight into memory, so the transforms are told here,
    // once each, after both blends are finished. The mask is the same for every transform in the
    // list.
    const int mask = m_ChannelMask | (m_AnimatePhysics ? 0x10 : 0);
    for (Transform* transform : m_AnimatedTransforms)
        transform->SendTransformChanged(mask);
}

// Layered weights of the selected states (list order, highest layer first):
// a layer takes what the layers above left, in proportion to its states'
// weights, and the results are normalised. False when they sum to nothing.
template <class Selected>
bool LayeredWeights(AnimationState* const* states, std::size_t count, Selected selected, float* weights)
{
    // The share of the curve still unclaimed by the layers handled so far. Example: a state of
    // weight 0.25 on layer 1 over one of weight 1 on layer 0 takes 0.25 and leaves 0.75, which the
    // lower state takes in full.
    float remaining = 1, groupSum = 0, total = 0;
    int groupLayer = 0;
    std::size_t groupStart = 0;
    bool inGroup = false;
    auto closeGroup = [&](std::size_t end) {
        if (!inGroup)
            return;
        // Dividing by at least 1 scales an overfull layer down but does not raise a weak one. Two
        // states of weight 1 get 0.5 each and leave nothing below; a single state of 0.4 keeps 0.4
        // and passes 0.6 on.
        const float share = remaining / std::max(groupSum, 1.0f);
        for (std::size_t s = groupStart; s < end; ++s)
            weights[s] *= share;
        remaining = std::max(remaining - remaining * groupSum, 0.0f);
    };
    for (std::size_t s = 0; s < count; ++s)
    {
        const bool take = selected(s);
        // Unselected states get an explicit 0, so the scaling in closeGroup can run over them when
        // they lie inside a group. They also add nothing to groupSum, so a high layer that lacks
        // this curve takes nothing from the layers below.
        weights[s] = take ? states[s]->GetWeight() : 0.0f;
        if (!take)
            continue;
        if (!inGroup || states[s]->GetLayer() != groupLayer)
        {
            closeGroup(s);
            inGroup = true;
            groupLayer = states[s]->GetLayer();
            groupStart = s;
            groupSum = 0;
        }
        groupSum += states[s]->GetWeight();
    }
    closeGroup(count);
    for (std::size_t s = 0; s < count; ++s)
        total += weights[s];
    if (total <= kMinWeight)
        return false;
    // Makes the weights add up to 1 even if the layers left some over: a lone state of weight 0.4
    // ends at 1 and sets the value fully, with no mix of the previous one.
    for (std::size_t s = 0; s < count; ++s)
        weights[s] /= total;
    return true;
}

// Sums the weighted samples of one curve and writes the result by bind kind. pendingTarget carries
// the owner of the last float or bool field from call to call; the caller starts it at null and
// must notify the owner left in it after the last curve.
void Animation::ApplyBlend(std::size_t c, AnimationState* const* states, const float* weights, std::size_t count,
                           Object*& pendingTarget)
{
    BoundCurve& bound = m_BoundCurves[c];
    const std::uint32_t kind = BindKindOf(bound.bindType);
    Vector3f vector(0, 0, 0);
    Quaternionf rotation(0, 0, 0, 0);
    float value = 0;
    bool any = false;
    for (std::size_t s = 0; s < count; ++s)
    {
        const float w = weights[s];
        const void* curve = w > 0 ? CurveFor(*states[s], c) : nullptr;
        if (curve == nullptr)
            continue;
        any = true;
        const float time = states[s]->GetWrappedTime();
        if (kind == kBindTransformPosition || kind == kBindTransformScale)
        {
            const Vector3f v = Sample<Vector3f>(curve, time);
            vector = Vector3f(vector.x + w * v.x, vector.y + w * v.y, vector.z + w * v.z);
        }
        else if (kind == kBindTransformRotation)
        {
            const Quaternionf q = Sample<Quaternionf>(curve, time);
            const float dot = rotation.x * q.x + rotation.y * q.y + rotation.z * q.z + rotation.w * q.w;
            // A quaternion and its negative are the same rotation, so a sample pointing away from
            // the running sum is added negated; otherwise the two would cancel instead of
            // blending. The sum starts at zero, so the first sample has a dot of 0 and keeps its
            // sign.
            const float sw = dot < 0 ? -w : w;
            rotation =
                Quaternionf(rotation.x + sw * q.x, rotation.y + sw * q.y, rotation.z + sw * q.z, rotation.w + sw * q.w);
        }
        else
        {
            value += w * Sample<float>(curve, time);
        }
    }
    // With no sample the sums are still zero, and writing them would collapse the property; it
    // keeps its current value instead.
    if (!any)
        return;
    switch (kind)
    {
    case kBindTransformPosition:
        *static_cast<Vector3f*>(bound.target) = vector;
        break;
    case kBindTransformScale:
        static_cast<Transform*>(bound.targetObject)->SetLocalScale(vector);
        break;
    case kBindTransformRotation:
        *static_cast<Quaternionf*>(bound.target) = NormalizedOrIdentity(rotation);
        break;
    default:
        // Float and bool fields: the owner is told once per run of curves on it.
        if (kind == kBindFloat || kind == kBindBool)
        {
            // A different owner begins, so the previous one has all values of its run and can be
            // told now.
            if (pendingTarget != nullptr && pendingTarget != bound.targetObject)
                pendingTarget->AwakeAfterLoad(static_cast<AwakeFromLoadMode>(0));
            pendingTarget = bound.targetObject;
        }
        SetBoundFloatValue(bound, value);
        break;
    }
}

// Picks the contributing weighted states in list order and refreshes the per-curve masks only if
// the selection differs from the last one. On false, m_ActiveStates and the masks are left as they
// were, so they still match each other.
bool Animation::CollectActiveStates()
{
    AnimationState* candidates[32];
    int count = 0;
    bool changed = false;
    for (std::size_t i = 0; i < m_States.size(); ++i)
    {
        AnimationState* state = m_States[i];
        if (!Contributes(*state) || state->GetBlendMode() != kBlendWeighted)
            continue;
        changed = changed || m_ActiveStates[count] != state;
        candidates[count++] = state;
        // Full slots before the end of the list: the general path decides.
        if (count == 32)
        {
            // Any state after the 32nd candidate, playing or not, sends the call to
            // BlendAllStates. Only when that candidate is the last in the list do 32 slots
            // suffice.
            if (i + 1 < m_States.size())
                return false;
            break;
        }
    }
    // The count must be compared as well: if the last of three active states stops, the first two
    // slots still match and changed stays false.
    if (!changed && count == m_ActiveCount)
        return true;
    std::copy(candidates, candidates + count, m_ActiveStates);
    m_ActiveCount = count;
    for (std::size_t c = 0; c < m_BoundCurves.size(); ++c)
    {
        std::uint32_t mask = 0;
        for (int k = 0; k < count; ++k)
            if (CurveFor(*m_ActiveStates[k], c) != nullptr)
                mask |= 1u << k;
        // Bit k stands for m_ActiveStates[k], so masks are valid only for this exact selection and
        // order.
        m_BoundCurves[c].stateMask = mask;
    }
    return true;
}

// Curves animated by the same active states share one weight computation.
void Animation::BlendActiveStates()
{
    float weights[32];
    // Zero means no weights computed yet; it cannot clash with a real mask because curves with
    // mask 0 are skipped.
    std::uint32_t weightsMask = 0;
    bool weightsValid = false;
    Object* pendingTarget = nullptr;
    const std::size_t count = static_cast<std::size_t>(m_ActiveCount);
    for (std::size_t c = 0; c < m_BoundCurves.size(); ++c)
    {
        const std::uint32_t mask = m_BoundCurves[c].stateMask;
        if (mask == 0 || BindKindOf(m_BoundCurves[c].bindType) == kBindUnbound)
            continue;
        // Only the previous mask is remembered: masks 3, 3, 1, 3 cost three computations, not two.
        if (mask != weightsMask)
        {
            weightsMask = mask;
            weightsValid = LayeredWeights(m_ActiveStates, count, [&](std::size_t k) { return (mask >> k) & 1u; },
                                          weights);
        }
        if (weightsValid)
            ApplyBlend(c, m_ActiveStates, weights, count, pendingTarget);
    }
    if (pendingTarget != nullptr)
        pendingTarget->AwakeAfterLoad(static_cast<AwakeFromLoadMode>(0));
}

// More weighted states than active slots: weights per curve over the whole
// list; states left with a normalised weight of 0.0001 or less sit out.
void Animation::BlendAllStates()
{
    // One slot per state in the list, as the weights are indexed like m_States here and not like
    // the active slots.
    std::vector<float> weights(m_States.size());
    Object* pendingTarget = nullptr;
    for (std::size_t c = 0; c < m_BoundCurves.size(); ++c)
    {
        if (BindKindOf(m_BoundCurves[c].bindType) == kBindUnbound)
            continue;
        auto selected = [&](std::size_t s) {
            const AnimationState& state = *m_States[s];
            return Contributes(state) && state.GetBlendMode() == kBlendWeighted && CurveFor(*m_States[s], c);
        };
        if (!LayeredWeights(m_States.data(), m_States.size(), selected, weights.data()))
            continue;
        for (float& w : weights)
            if (w <= kMinWeight)
                w = 0;
        ApplyBlend(c, m_States.data(), weights.data(), m_States.size(), pendingTarget);
    }
    if (pendingTarget != nullptr)
        pendingTarget->AwakeAfterLoad(static_cast<AwakeFromLoadMode>(0));
}

// Adds each relative state's movement since its first key on top of the current transform values.
// Weights are capped at 1 but neither layered nor normalised, so several states add up. Float and
// other property curves are skipped.
void Animation::ApplyRelativeStates()
{
    std::vector<AnimationState*> relative;
    for (AnimationState* state : m_States)
        if (state->GetBlendMode() == kBlendRelative && Contributes(*state))
            relative.push_back(state);
    if (relative.empty())
        return;
    for (std::size_t c = 0; c < m_BoundCurves.size(); ++c)
    {
        BoundCurve& bound = m_BoundCurves[c];
        const std::uint32_t kind = BindKindOf(bound.bindType);
        if (kind != kBindTransformPosition && kind != kBindTransformRotation && kind != kBindTransformScale)
            continue;
        bool any = false;
        if (kind == kBindTransformRotation)
        {
            Quaternionf a = *static_cast<Quaternionf*>(bound.target);
            for (AnimationState* state : relative)
            {
                const void* curve = CurveFor(*state, c);
                if (curve == nullptr)
                    continue;
                any = true;
                const float w = std::min(state->GetWeight(), 1.0f);
                const auto& rc = *static_cast<const AnimationCurveQuat*>(curve);
                const Quaternionf first = rc.GetKey(0).value;
                const Quaternionf q = Sample<Quaternionf>(curve, state->GetWrappedTime());
                // The conjugate of the first key times the sample is the turn made since that key,
                // given unit keys.
                Quaternionf d = Quaternionf(-first.x, -first.y, -first.z, first.w) * q;
                if (d.w < 0)
                    d = Quaternionf(-d.x, -d.y, -d.z, -d.w);
                // Blends from identity towards that turn by w. A 90 degree turn about z, (0, 0,
                // 0.707, 0.707), at w 0.5 gives (0, 0, 0.354, 0.854), normalised to (0, 0, 0.383,
                // 0.924), which is 45 degrees.
                const Quaternionf s = NormalizedOrIdentity(Quaternionf(w * d.x, w * d.y, w * d.z, 1 + w * (d.w - 1)));
                // Multiplied on the right, so each turn applies in the frame left by the ones
                // before; with several states the list order affects the result.
                a = a * s;
            }
            if (any)
                *static_cast<Quaternionf*>(bound.target) = NormalizedOrIdentity(a);
            continue;
        }
        Vector3f sum = *static_cast<Vector3f*>(bound.target);
        for (AnimationState* state : relative)
        {
            const void* curve = CurveFor(*state, c);
            if (curve == nullptr)
                continue;
            any = true;
            const float w = std::min(state->GetWeight(), 1.0f);
            const Vector3f first = static_cast<const AnimationCurveVec3*>(curve)->GetKey(0).value;
            const Vector3f v = Sample<Vector3f>(curve, state->GetWrappedTime());
            // Example: current x 5, first key 2, sample 3 and weight 0.5 give 5 + 0.5 * (3 - 2) =
            // 5.5.
            sum = Vector3f(sum.x + w * (v.x - first.x), sum.y + w * (v.y - first.y), sum.z + w * (v.z - first.z));
        }
        if (!any)
            continue;
        if (kind == kBindTransformScale)
            static_cast<Transform*>(bound.targetObject)->SetLocalScale(sum);
        else
            *static_cast<Vector3f*>(bound.target) = sum;
    }
}

} // namespace Orvex
