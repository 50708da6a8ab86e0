#include "engine/animation/animator/Animator.h"

#include "engine/animation/AnimationId.h"
#include "engine/animation/animator/AnimatorManager.h"
#include "engine/animation/controller/AnimatorController.h"
#include "engine/animation/runtime/AvatarPass.h"
#include "engine/animation/runtime/ControllerEvaluation.h"
#include "engine/animation/runtime/ValueArrays.h"
#include "engine/base/Log.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace Orvex
{
template <class TransferFunction>
void Animator::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Avatar, "m_Avatar");
    transfer.Transfer(m_Controller, "m_Controller");
    transfer.Transfer(m_CullingMode, "m_CullingMode");
    transfer.Transfer(m_UpdateMode, "m_UpdateMode");
    transfer.Transfer(m_ApplyRootMotion, "m_ApplyRootMotion", kMetaBitwiseDiff);
    transfer.Align();
    transfer.Transfer(m_HasTransformHierarchy, "m_HasTransformHierarchy", kMetaBitwiseDiff);
    transfer.Transfer(m_AllowConstantClipSamplingOptimization, "m_AllowConstantClipSamplingOptimization");
}

ORVEX_IMPLEMENT_CLASS(Animator)

Animator::Animator(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Animator::~Animator()
{
    ClearObject();
}

void Animator::Reset()
{
    Super::Reset();
    m_CullingMode = 0;
    m_UpdateMode = kUpdateNormal;
    m_ApplyRootMotion = true;
    m_HasTransformHierarchy = true;
}

void Animator::InitializeClass()
{
    CreateAnimatorManager();
    RegisterMessageHandler<Animator, &Animator::OnDidModify>(kDidModifyAnimatorController);
    RegisterMessageHandler<Animator, &Animator::OnDidModify>(kDidModifyMotion);
    RegisterMessageHandler<Animator, &Animator::OnDidModify>(kDidModifyAvatar);
    RegisterMessageHandler<Animator, &Animator::OnTransformChanged>(kTransformChanged, kMessageInt);
}

void Animator::CleanupClass()
{
    DestroyAnimatorManager();
}

void Animator::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // A load that changed the update mode moves the animator to the other list.
    const bool inMatchingList = m_UpdateMode == kUpdatePhysics ? m_PhysicsListIndex != -1
                                : m_UpdateMode == kUpdateNormal || m_UpdateMode == kUpdateUnscaled
                                    ? m_NormalListIndex != -1
                                    : false;
    if (!inMatchingList)
        RemoveFromManager();
    InitializeMemories();
    Reregister();
}

void Animator::Reregister()
{
    const bool wanted = m_Controller.GetInstanceID() != 0 && IsAddedToManager();
    const bool registered = m_NormalListIndex != -1 || m_PhysicsListIndex != -1;
    if (wanted && !registered)
        AddToManager();
    else if (registered && !wanted)
        RemoveFromManager();
}

void Animator::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    ClearObject();
}

void Animator::AddToManager()
{
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->Add(*this);
}

void Animator::RemoveFromManager()
{
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->Remove(*this);
}

RuntimeAnimatorController* Animator::GetController() const
{
    return m_Controller.Get();
}

void Animator::SetController(RuntimeAnimatorController* controller)
{
    const int id = controller ? controller->GetInstanceID() : 0;
    if (id == m_Controller.GetInstanceID())
        return;
    m_Controller = controller;
    InitializeMemories();
    Reregister();
}

void Animator::ChangeUpdateMode(int mode)
{
    if (mode == m_UpdateMode)
        return;
    const bool registered = m_NormalListIndex != -1 || m_PhysicsListIndex != -1;
    if (registered)
        RemoveFromManager();
    m_UpdateMode = mode;
    if (registered)
        AddToManager();
}

void Animator::OnDidModify()
{
    ClearObject();
}

void Animator::OnTransformChanged(MessageData& data)
{
    if (!IsValid())
        return;
    Transform* transform = QueryTransform();
    if (!transform)
        return;
    const int mask = static_cast<int>(data.data);
    if (mask & 1)
    {
        const Vector3f p = transform->GetPosition();
        m_State->m_AvatarX.t = {p.x, p.y, p.z, 0.0f};
    }
    if (mask & 2)
    {
        const Quaternionf q = transform->GetRotation();
        m_State->m_AvatarX.q = {q.x, q.y, q.z, q.w};
    }
    if (mask & 8)
    {
        const Vector3f s = transform->GetWorldScaleLossy();
        m_State->m_AvatarX.s = {s.x, s.y, s.z, 1.0f};
    }
}

// Memories

bool Animator::IsValid() const
{
    return m_State != nullptr && !m_State->m_ControllerMemory.IsNull();
}

void Animator::ClearObject()
{
    // The records all live in the chain of blocks: one reset frees them.
    m_Input = nullptr;
    m_Output = nullptr;
    m_State = nullptr;
    m_Scratch = nullptr;
    m_Caches = nullptr;
    m_Defaults = nullptr;
    m_AvatarConstant = nullptr;
    m_ControllerConstant = nullptr;
    m_SetBindings = nullptr;
    m_Bindings = ControllerBindings();
    m_EvaluationBindings = ControllerEvaluationBindings();
    m_LayerRootMotion.clear();
    m_Allocator.Reset();
}

void Animator::InitializeMemories()
{
    if (!IsActiveInHierarchy())
        return;
    ClearObject();
    Transform* root = QueryTransform();
    if (!root)
        return;

    // Generic only: an empty avatar (no skeleton, no human) owned by the animator.
    m_AvatarConstant = m_Allocator.Construct<AvatarConstant>();
    m_State = CreateAnimatorRuntimeState(m_Allocator);
    m_Scratch = CreateAnimatorScratch(*m_AvatarConstant, m_Allocator);
    const Vector3f p = root->GetPosition();
    const Quaternionf q = root->GetRotation();
    const Vector3f s = root->GetWorldScaleLossy();
    m_State->m_AvatarX.t = {p.x, p.y, p.z, 0.0f};
    m_State->m_AvatarX.q = {q.x, q.y, q.z, q.w};
    m_State->m_AvatarX.s = {s.x, s.y, s.z, 1.0f};

    RuntimeAnimatorController* controller = m_Controller.Get();
    const ControllerConstant* constant = controller ? controller->GetControllerConstant() : nullptr;
    const AnimationSetBindings* setBindings = controller ? controller->GetAnimationSetBindings() : nullptr;
    if (!constant || !setBindings || !setBindings->set || !setBindings->set->genericValues)
    {
        m_Output = CreateAnimatorFrameOutput(*m_AvatarConstant, m_HasTransformHierarchy, nullptr, m_Allocator);
        m_Input = CreateAnimatorFrameInput(0, m_Allocator);
        return;
    }
    m_ControllerConstant = constant;
    m_SetBindings = setBindings;
    const AnimationSetCore& set = *setBindings->set;
    const ValueArrayConstant& bound = *set.genericValues;

    m_Bindings = CreateControllerBindingsFromHierarchy(*setBindings, *root, m_AllowConstantClipSamplingOptimization);
    m_Defaults = CreateValueArray(bound, m_Allocator);
    ReadTransformDefaults(m_Bindings, *setBindings, *m_Defaults);

    m_Input = CreateAnimatorFrameInput(constant->m_LayerCount, m_Allocator);
    m_Output = CreateAnimatorFrameOutput(*m_AvatarConstant, m_HasTransformHierarchy, &bound, m_Allocator);
    m_Caches = ClipCacheSet::Create(set, false, m_Allocator);
    m_State->m_ControllerMemory = CreateControllerMemory(*constant, *m_AvatarConstant, bound, m_Allocator);
    m_Scratch->controller =
        CreateControllerScratch(*constant, *m_AvatarConstant, set.largestBlendStateCount, bound, m_Allocator);
    m_LayerRootMotion.assign(constant->m_LayerCount, 1);
    m_EvaluationBindings = {&bound, m_Defaults, nullptr, m_LayerRootMotion.data(), m_AvatarConstant, constant, &set};
}

// Frame steps

void Animator::Prepare(float deltaTime)
{
    m_Input->deltaTime = deltaTime * m_Speed;
    m_DeltaPosition = Vector3f(0, 0, 0);
    EvaluateStateMachines(*m_AvatarConstant, *m_Input, *m_Output, *m_State, *m_Scratch, m_ControllerConstant,
                          *m_SetBindings->set);
    EvaluateLayers(m_EvaluationBindings, *m_Input, *m_Output, *m_State, *m_Scratch, *m_Caches);
    const bool human = IsHumanAvatar(*m_AvatarConstant);
    if (human || m_AvatarConstant->m_RootMotionBoneIndex != -1)
    {
        const float4 before = m_State->m_AvatarX.t;
        AccumulateAvatarX(*m_AvatarConstant, *m_Input, *m_Output, *m_State, *m_Scratch);
        const float4 after = m_State->m_AvatarX.t;
        m_DeltaPosition = Vector3f(after.x - before.x, after.y - before.y, after.z - before.z);
    }
}

void Animator::ApplyRootMotion()
{
    Transform* transform = QueryTransform();
    if (!transform)
        return;
    const bool rootMotion = IsHumanAvatar(*m_AvatarConstant) || m_AvatarConstant->m_RootMotionBoneIndex != -1;
    if (rootMotion && m_ApplyRootMotion)
    {
        const xform& x = m_State->m_AvatarX;
        const float4 q = QuatNormalize(x.q);
        transform->SetPositionAndRotation(Vector3f(x.t.x, x.t.y, x.t.z), Quaternionf(q.x, q.y, q.z, q.w));
    }
    else if (m_Output->values)
    {
        // The root's own curves, written only when the controller animates it.
        if (m_Bindings.rootIndex[0] != -1 || m_Bindings.rootIndex[1] != -1 || m_Bindings.rootIndex[2] != -1)
        {
            ControllerBindings rootOnly = m_Bindings;
            for (Transform*& bound : rootOnly.transforms)
                if (bound != transform)
                    bound = nullptr;
            WriteTransformValues(rootOnly, *m_SetBindings, *m_Output->values, nullptr);
        }
    }
    const Vector3f p = transform->GetPosition();
    const Quaternionf q = transform->GetRotation();
    m_State->m_AvatarX.t = {p.x, p.y, p.z, 0.0f};
    m_State->m_AvatarX.q = {q.x, q.y, q.z, q.w};
}

void Animator::Evaluate()
{
    if (m_Output->values && IsActiveInHierarchy())
        WriteTransformValues(m_Bindings, *m_SetBindings, *m_Output->values, QueryTransform());
}

void Animator::UpdateAnimators(Animator* const* animators, std::size_t count, float deltaTime, bool prepare,
                               bool evaluate, float unscaledDeltaTime)
{
    std::vector<Animator*> valid;
    valid.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        Animator* animator = animators[i];
        if (!animator->IsValid())
            animator->InitializeMemories();
        if (animator->IsValid())
            valid.push_back(animator);
    }
    if (prepare)
    {
        for (Animator* animator : valid)
            animator->Prepare(animator->m_UpdateMode == kUpdateUnscaled ? unscaledDeltaTime : deltaTime);
        for (Animator* animator : valid)
            animator->ApplyRootMotion();
    }
    if (evaluate)
        for (Animator* animator : valid)
        {
            animator->Evaluate();
            if (deltaTime != 0.0f)
                animator->m_State->m_FirstEval = false;
        }
}

// Parameters and states

std::int32_t Animator::StringToHash(const char* name)
{
    return name ? static_cast<std::int32_t>(ComputeAnimationId(name)) : 0;
}

int Animator::LookUpParameter(std::int32_t id, bool write, const ValueConstant*& entry) const
{
    entry = nullptr;
    if (!IsValid())
        return kAnimatorNotValid;
    const std::int32_t index = FindValueIndex(m_ControllerConstant->m_Values.Get(), static_cast<std::uint32_t>(id));
    if (index < 0)
        return kParameterDoesNotExist;
    const AnimationSetCore& set = *m_SetBindings->set;
    if (write && static_cast<std::uint32_t>(index) < set.parameterCount && set.parameterMap[index] != -1)
        return kParameterControlledByCurve;
    entry = &m_ControllerConstant->m_Values->m_ValueArray[index];
    return kParameterOk;
}

namespace
{
bool IsBoolType(std::uint32_t type)
{
    return type == kValueBool || type == kValueTrigger;
}
} // namespace

int Animator::SetFloat(std::int32_t id, float value)
{
    const ValueConstant* entry;
    if (const int code = LookUpParameter(id, true, entry))
        return code;
    if (entry->m_Type != kValueFloat)
        return kParameterTypeMismatch;
    m_State->m_ControllerMemory->m_Values->m_FloatValues[entry->m_Index] = value;
    return kParameterOk;
}

int Animator::GetFloat(std::int32_t id, float& value)
{
    value = 0.0f;
    const ValueConstant* entry;
    if (const int code = LookUpParameter(id, false, entry))
        return code;
    if (entry->m_Type != kValueFloat)
        return kParameterTypeMismatch;
    value = m_State->m_ControllerMemory->m_Values->m_FloatValues[entry->m_Index];
    return kParameterOk;
}

int Animator::SetBool(std::int32_t id, bool value)
{
    const ValueConstant* entry;
    if (const int code = LookUpParameter(id, true, entry))
        return code;
    if (!IsBoolType(entry->m_Type))
        return kParameterTypeMismatch;
    m_State->m_ControllerMemory->m_Values->m_BoolValues[entry->m_Index] = value;
    return kParameterOk;
}

int Animator::GetBool(std::int32_t id, bool& value)
{
    value = false;
    const ValueConstant* entry;
    if (const int code = LookUpParameter(id, false, entry))
        return code;
    if (!IsBoolType(entry->m_Type))
        return kParameterTypeMismatch;
    value = m_State->m_ControllerMemory->m_Values->m_BoolValues[entry->m_Index];
    return kParameterOk;
}

int Animator::GetLayerCount() const
{
    return IsValid() ? static_cast<int>(m_ControllerConstant->m_LayerCount) : 0;
}

bool Animator::ValidateLayerIndex(int layer) const
{
    if (!IsValid())
        return false;
    if (layer < 0 || layer >= static_cast<int>(m_ControllerConstant->m_LayerCount))
    {
        ErrorString("Invalid Layer Index");
        return false;
    }
    return true;
}

void Animator::GotoState(int layer, std::int32_t stateID, float normalizedTime, float transitionDuration,
                         float transitionTime)
{
    if (!IsValid())
        return;
    const ControllerConstant& controller = *m_ControllerConstant;
    const std::uint32_t id = static_cast<std::uint32_t>(stateID);
    if (layer == -1)
    {
        if (stateID == 0)
            layer = 0;
        for (std::uint32_t l = 0; layer == -1 && l < controller.m_LayerCount; ++l)
        {
            const LayerConstant& candidate = *controller.m_LayerArray[l];
            if (candidate.m_StateMachineMotionSetIndex != 0 ||
                candidate.m_StateMachineIndex >= controller.m_StateMachineCount)
                continue;
            const StateMachineConstant& machine = *controller.m_StateMachineArray[candidate.m_StateMachineIndex];
            for (std::uint32_t s = 0; s < machine.m_StateCount; ++s)
            {
                const StateConstant& state = *machine.m_StateConstantArray[s];
                if (state.m_PathID == id || state.m_NameID == id)
                {
                    layer = static_cast<int>(l);
                    break;
                }
            }
        }
        if (layer == -1)
            ErrorString("Animator.GotoState: State could not be found");
    }
    if (!ValidateLayerIndex(layer))
        return;
    const LayerConstant& target = *controller.m_LayerArray[layer];
    if (target.m_StateMachineIndex == kNoIndex)
        return;
    if (target.m_StateMachineIndex >= controller.m_StateMachineCount)
    {
        ErrorString("Animator.GotoState: Cannot find statemachine");
        return;
    }
    if (target.m_StateMachineMotionSetIndex != 0)
    {
        ErrorString("Calling Animator.GotoState on Synchronize layer");
        return;
    }
    if (normalizedTime == -std::numeric_limits<float>::infinity())
    {
        AnimatorStateInfo info;
        if (GetAnimatorStateInfo(layer, true, info) &&
            (info.pathHash == stateID || info.nameHash == stateID))
            return;
        normalizedTime = 0.0f;
    }
    m_State->m_ControllerMemory->m_StateMachineMemory[target.m_StateMachineIndex]->m_ActiveGotoState = true;
    GotoStateRequest& request = m_Input->requests[layer];
    request.stateID = id;
    request.normalizedTime = normalizedTime;
    request.transitionDuration = transitionDuration;
    request.transitionTime = transitionTime;
}

bool Animator::GetAnimatorStateInfo(int layer, bool current, AnimatorStateInfo& info) const
{
    if (!ValidateLayerIndex(layer))
        return false;
    const ControllerConstant& controller = *m_ControllerConstant;
    const LayerConstant& target = *controller.m_LayerArray[layer];
    if (target.m_StateMachineIndex >= controller.m_StateMachineCount)
        return false;
    const StateMachineConstant& machine = *controller.m_StateMachineArray[target.m_StateMachineIndex];
    const StateMachineMemory& memory = *m_State->m_ControllerMemory->m_StateMachineMemory[target.m_StateMachineIndex];
    if (!current && !memory.m_InTransition)
        return false;
    const std::uint32_t index = current ? memory.m_CurrentStateIndex : memory.m_NextStateIndex;
    if (index >= machine.m_StateCount)
        return false;
    const StateConstant& state = *machine.m_StateConstantArray[index];
    info = AnimatorStateInfo();
    info.nameHash = static_cast<std::int32_t>(state.m_NameID);
    info.pathHash = static_cast<std::int32_t>(state.m_PathID);
    info.tagHash = static_cast<std::int32_t>(state.m_TagID);
    info.loop = state.m_Loop ? 1 : 0;
    info.normalizedTime = current ? memory.m_CurrentStatePreviousTime : memory.m_NextStatePreviousTime;
    info.length = current ? memory.m_CurrentStateDuration : memory.m_NextStateDuration;
    return true;
}

bool Animator::IsInTransition(int layer) const
{
    if (!ValidateLayerIndex(layer))
        return false;
    const LayerConstant& target = *m_ControllerConstant->m_LayerArray[layer];
    if (target.m_StateMachineIndex >= m_ControllerConstant->m_StateMachineCount)
        return false;
    return m_State->m_ControllerMemory->m_StateMachineMemory[target.m_StateMachineIndex]->m_InTransition;
}

} // namespace Orvex
