/*
 * Plays a controller on an avatar through a set of records reached from m_State, m_Input, m_Output
 * and m_Scratch. InitializeMemories builds them from the assets and ClearObject drops them
 * together, which can happen inside a script or event handler, so UpdateAnimators asks IsValid
 * again between its steps. That function is the frame: state machines and layers run in jobs,
 * events and root motion follow on the calling thread, then come the avatar pass, IK and the
 * writing of poses. Parameter and state calls change the records between frames, and the recorder
 * can replace m_State by a copy of an earlier frame.
 */
#include "engine/animation/animator/Animator.h"

#include "engine/animation/AnimationId.h"
#include "engine/animation/SkeletonPose.h"
#include "engine/animation/animator/AnimatorManager.h"
#include "engine/animation/animator/AvatarRootSearch.h"
#include "engine/animation/animator/KinemoraAnimation.h"
#include "engine/animation/controller/AnimatorController.h"
#include "engine/animation/controller/Avatar.h"
#include "engine/animation/legacy/AnimationClip.h"
#include "engine/animation/legacy/SampleAnimation.h"
#include "engine/animation/runtime/AvatarPass.h"
#include "engine/animation/runtime/ControllerEvaluation.h"
#include "engine/animation/runtime/SingleClipController.h"
#include "engine/animation/runtime/ValueArrays.h"
#include "engine/base/JobScheduler.h"
#include "engine/base/Log.h"
#include "engine/core/GlobalModeFlag.h"
#include "engine/core/messages/AnimatorMoveInfo.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/mesh/Renderer.h"
#include "engine/player/InstalledInterfaces.h"
#include "engine/player/TimeManager.h"

#include <algorithm>

#include <cmath>
#include <cstring>
#include <limits>

namespace Orvex
{
// The calls run in stored order, so moving or inserting a field changes the serialized layout.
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

Animator::Animator(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
}

Animator::~Animator()
{
    // The renderers hold this pointer as callback data, so they must let go of it before the
    // object disappears.
    WatchCullingRenderers(false);
    ClearObject();
}

void Animator::Reset()
{
    Super::Reset();
    // With mode 0, IsVisible returns true without looking at a renderer.
    m_CullingMode = 0;
    m_UpdateMode = kUpdateNormal;
    m_ApplyRootMotion = true;
    m_HasTransformHierarchy = true;
}

void Animator::InitializeClass()
{
    // The manager comes first because AddToManager silently does nothing without one. CleanupClass
    // undoes these two steps in reverse order.
    CreateAnimatorManager();
    InstallKinemoraAnimation();
    // Controller, motion and avatar changes share one handler because the records depend on all
    // three kinds of asset.
    RegisterMessageHandler<Animator, &Animator::OnDidModify>(kDidModifyAnimatorController);
    RegisterMessageHandler<Animator, &Animator::OnDidModify>(kDidModifyMotion);
    RegisterMessageHandler<Animator, &Animator::OnDidModify>(kDidModifyAvatar);
    RegisterMessageHandler<Animator, &Animator::OnTransformChanged>(kTransformChanged, kMessageInt);
    RegisterMessageHandler<Animator, &Animator::OnDidAddComponent>(kDidAddComponent, kComponentClassID);
}

void Animator::CleanupClass()
{
    RemoveKinemoraAnimation();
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
    // This has to happen before Reregister, which would see a registered and wanted animator and
    // leave it in its old list.
    if (!inMatchingList)
        RemoveFromManager();
    InitializeMemories();
    InitializeVisibilityCulling();
    Reregister();
}

// Brings list membership in line with what is wanted and does nothing when the two already agree,
// so it can follow any change. The controller's instance ID is tested rather than the object, so a
// reference that does not resolve still counts as a controller.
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
    // The list is cleared after this call, because callbacks are removed by walking it.
    WatchCullingRenderers(false);
    m_CullingRenderers.clear();
    m_Visible = false;
}

void Animator::AddToManager()
{
    // Deactivation dropped the culling renderers.
    if (m_CullingRenderers.empty())
        InitializeVisibilityCulling();
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->Add(*this);
}

void Animator::RemoveFromManager()
{
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->Remove(*this);
}

Avatar* Animator::GetAvatar() const
{
    return m_Avatar.Get();
}

void Animator::SetAvatar(Avatar* avatar)
{
    const int id = avatar ? avatar->GetInstanceID() : 0;
    // Setting the same avatar again must not rebuild the records, as that would lose the current
    // states and parameter values.
    if (id == m_Avatar.GetInstanceID())
        return;
    m_Avatar = avatar;
    // Returns at once while the object is inactive; the records are then built by a later awake or
    // update.
    InitializeMemories();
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
    InitializeVisibilityCulling();
    // A first controller puts the animator on a manager list, and clearing the controller takes it
    // off.
    Reregister();
}

void Animator::SetCullingMode(int mode)
{
    if (mode == m_CullingMode)
        return;
    m_CullingMode = mode;
    InitializeVisibilityCulling();
}

namespace
{
// Walks the whole subtree depth first and takes at most one renderer per game object. Instance IDs
// are stored instead of pointers, so a renderer that has since been destroyed shows up as a failed
// lookup.
void CollectRenderers(const Transform& transform, std::vector<int>& out)
{
    if (const GameObject* gameObject = transform.GetGameObjectPtr())
        if (const Component* renderer = gameObject->QueryComponentDerivedFrom(kRendererClassID))
            out.push_back(renderer->GetInstanceID());
    for (int c = 0; c < transform.GetChildrenCount(); ++c)
        if (const Transform* child = transform.GetChild(c))
            CollectRenderers(*child, out);
}
} // namespace

void Animator::InitializeVisibilityCulling()
{
    if (!IsActiveInHierarchy())
        return;
    // The old renderers are released while the list still names them; the list is emptied just
    // after.
    WatchCullingRenderers(false);
    m_CullingRenderers.clear();
    // Only mode 1 depends on renderers. Other modes leave the list empty and m_Visible untouched.
    if (m_CullingMode != 1)
        return;
    if (const Transform* transform = QueryTransform())
        CollectRenderers(*transform, m_CullingRenderers);
    WatchCullingRenderers(true);
    // Assigned directly, not through SetVisible, so rebuilding the list does not set off an extra
    // evaluation.
    m_Visible = IsVisible();
}

// Adds or removes this animator's callback on each listed renderer that still exists, without
// loading any. The check for an existing callback keeps one event from arriving twice after
// repeated calls.
void Animator::WatchCullingRenderers(bool watch)
{
    for (const int id : m_CullingRenderers)
        if (Object* renderer = InstanceIDToObjectNoLoad(id))
        {
            if (watch && !Orvex::HasEventCallback(*renderer, &Animator::OnRendererEvent, this))
                Orvex::AddEventCallback(*renderer, &Animator::OnRendererEvent, this);
            else if (!watch)
                Orvex::RemoveEventCallback(*renderer, &Animator::OnRendererEvent, this);
        }
}

void Animator::OnRendererEvent(void* userData, Object* sender, int event)
{
    auto& animator = *static_cast<Animator*>(userData);
    if (event == kObjectWillBeDestroyedEvent)
    {
        // The renderer takes its callback list with it.
        std::erase(animator.m_CullingRenderers, sender->GetInstanceID());
        // Refreshes the flag without going through SetVisible, so the destruction of a renderer
        // does not start an evaluation.
        animator.m_Visible = animator.IsVisible();
        return;
    }
    // Event 0 counts as visible without a further look. For other events the remaining renderers
    // are asked, so one renderer going out of sight does not hide an animator that another still
    // shows.
    animator.SetVisible(event == 0 || animator.IsVisible());
}

void Animator::SetVisible(bool visible)
{
    const bool wasVisible = m_Visible;
    m_Visible = visible;
    // Only the change from hidden to seen goes further, and only with a nonzero global mode flag;
    // in the other cases storing the flag is enough.
    if (!visible || wasVisible || GetGlobalModeFlag() == 0)
        return;
    // Newly seen: brought up to date before it is drawn.
    const TimeManager* time = GetTimeManager();
    const float deltaTime = time ? time->GetDeltaTime() : 0.0f;
    const bool listed = m_NormalListIndex != -1 || m_PhysicsListIndex != -1;
    if (!listed || deltaTime == 0.0f || !IsValid())
        return;
    // The old flag is passed on as the prepare argument: an animator that has not yet had its
    // first evaluation also advances its state machines here, while one that has been running
    // culled just gets its pose computed. m_FirstEval is raised for this extra evaluation and,
    // since deltaTime is not 0, lowered again at the end of UpdateAnimators.
    const bool firstEval = m_State->m_FirstEval;
    m_State->m_FirstEval = true;
    // Hides the outdated global pose from GetGlobalSkeletonPose until WriteOutput has filled it
    // again.
    m_State->m_SkeletonPoseOutputReady = false;
    Animator* self = this;
    UpdateAnimators(&self, 1, deltaTime, firstEval, true, 0.0f);
}

bool Animator::IsVisible() const
{
    if (m_CullingMode != 1)
        return true;
    for (const int id : m_CullingRenderers)
        if (Object* object = CheckReferenceClass(InstanceIDToObjectNoLoad(id), kRendererClassID))
            if (static_cast<const Renderer*>(object)->IsVisible())
                return true;
    // Mode 1 with no renderers ends here as well, so such an animator counts as culled.
    return false;
}

void Animator::OnDidAddComponent(MessageData& data)
{
    const Component* added = data.GetObject<Component>();
    // The whole list is rebuilt, which also starts watching the new renderer.
    if (added && added->IsDerivedFrom(kRendererClassID))
        InitializeVisibilityCulling();
}

void Animator::ChangeUpdateMode(int mode)
{
    if (mode == m_UpdateMode)
        return;
    // The animator leaves its list under the old mode and returns under the new one, because the
    // list it belongs to follows from m_UpdateMode. One that was not registered stays
    // unregistered.
    const bool registered = m_NormalListIndex != -1 || m_PhysicsListIndex != -1;
    if (registered)
        RemoveFromManager();
    m_UpdateMode = mode;
    if (registered)
        AddToManager();
}

// Only tears the records down. UpdateAnimators finds the animator invalid and rebuilds it, so
// several asset changes in a row cost a single rebuild.
void Animator::OnDidModify()
{
    ClearObject();
}

// Keeps m_AvatarX in step when something else moves the object. The mask picks the parts to
// refresh: bit 1 is position, bit 2 rotation and bit 8 scale, so a mask of 3 updates the first two
// and keeps the stored scale.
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

void Animator::AddEventCallback(EventCallback callback, void* userData)
{
    // Duplicates are accepted: a pair added twice is called twice, while one RemoveEventCallback
    // erases both.
    m_EventCallbacks.emplace_back(callback, userData);
}

void Animator::RemoveEventCallback(EventCallback callback, void* userData)
{
    const auto entry = std::make_pair(callback, userData);
    m_EventCallbacks.erase(std::remove(m_EventCallbacks.begin(), m_EventCallbacks.end(), entry),
                           m_EventCallbacks.end());
}

// Memories

bool Animator::IsValid() const
{
    // An animator without a usable controller has a state but no controller memory and so is not
    // valid. Callers take true to mean that the input, output, scratch, controller constant and
    // set bindings exist too, because InitializeMemories creates them along with the controller
    // memory.
    return m_State != nullptr && !m_State->m_ControllerMemory.IsNull();
}

// Goes by the IDs noted when the links were made, because by now the setters may have put other
// assets into m_Avatar and m_Controller. An asset that is no longer loaded is skipped.
void Animator::UnlinkAssets()
{
    if (Object* avatar = CheckReferenceClass(InstanceIDToObjectNoLoad(m_LinkedAvatar), kAvatarClassID))
        static_cast<Avatar*>(avatar)->GetUsers().Remove(*this);
    if (Object* controller =
            CheckReferenceClass(InstanceIDToObjectNoLoad(m_LinkedController), kRuntimeAnimatorControllerClassID))
        static_cast<RuntimeAnimatorController*>(controller)->GetUsers().Remove(*this);
    m_LinkedAvatar = m_LinkedController = 0;
}

void Animator::ClearObject()
{
    // Renderers bound to the skeleton drop their indices (a copy: they unregister while told).
    const std::vector<std::pair<EventCallback, void*>> callbacks = m_EventCallbacks;
    // The listeners are told before any record is dropped.
    for (const auto& [callback, userData] : callbacks)
        callback(userData, IAnimation::kSkeletonChangedEvent);
    UnlinkAssets();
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
    m_GlobalPose = nullptr;
    m_Bindings.reset();
    // Holds raw pointers into the blocks and vectors released here, so it must be emptied along
    // with them.
    m_EvaluationBindings = ControllerEvaluationBindings();
    m_LayerRootMotion.clear();
    m_SkeletonTransforms.clear();
    m_SkeletonBindings.clear();
    m_Allocator.Reset();
    // The recorder's copy comes from the heap, not from the chain of blocks, and needs its own
    // release. m_State may have pointed at it, which is why it is nulled first.
    if (m_FlatState)
    {
        kinemora::memory::KinemoraAllocator().Deallocate(m_FlatState);
        m_FlatState = nullptr;
        m_FlatStateSize = 0;
    }
}

// Falls back to the animator's own transform when there is no avatar, no asset or an empty
// skeleton, or when the search finds nothing. The result is null only if the object has no
// transform.
Transform* Animator::GetAvatarRoot() const
{
    Transform* self = QueryTransform();
    const Avatar* avatar = m_Avatar.Get();
    const AvatarConstant* constant = avatar ? avatar->GetAsset() : nullptr;
    const Skeleton* skeleton = constant ? constant->m_AvatarSkeleton.Get() : nullptr;
    if (!self || !skeleton || skeleton->m_Count == 0)
        return self;
    Transform* root = FindAvatarRoot(*skeleton, constant->m_SkeletonNameIDArray.Get(), *self, m_HasTransformHierarchy);
    return root ? root : self;
}

const AvatarConstant* Animator::GetAvatarConstant()
{
    // Builds the records on the first request; the result stays null if InitializeMemories cannot
    // run, for example on an inactive object.
    if (!m_State)
        InitializeMemories();
    return m_AvatarConstant;
}

const SkeletonPose* Animator::GetGlobalSkeletonPose() const
{
    // Also null with a transform hierarchy, where BindSkeleton makes no global pose and the bones
    // themselves hold the result.
    return m_AvatarConstant && m_State && m_State->m_SkeletonPoseOutputReady ? m_GlobalPose : nullptr;
}

namespace
{
// The transform below root of each skeleton node (by path hash), null where none has its path.
std::vector<Transform*> MapSkeletonTransforms(const Skeleton& skeleton, Transform& root)
{
    std::vector<TransformPathEntry> entries;
    CollectTransformPathHashes(root, entries);
    std::vector<Transform*> transforms(skeleton.m_Count, nullptr);
    // The first transform with a matching hash wins. Each node scans the whole list, so the cost
    // grows with nodes times transforms.
    for (std::uint32_t n = 0; n < skeleton.m_Count; ++n)
        for (const TransformPathEntry& entry : entries)
            if (entry.pathHash == skeleton.m_ID[n])
            {
                transforms[n] = entry.transform;
                break;
            }
    return transforms;
}

// Every bound bone but the skeleton's root takes its local pose (normalised rotation).
void WriteSkeletonPose(const SkeletonPose& pose, const std::vector<Transform*>& transforms)
{
    // Stops at the shorter of the two lists, so bones beyond the pose keep the values they have.
    for (std::size_t n = 1; n < transforms.size() && n < pose.m_Count; ++n)
        if (Transform* bone = transforms[n])
        {
            const xform& x = pose.m_X[n];
            const float4 q = QuatNormalize(x.q);
            bone->SetLocalPositionIfChanged(Vector3f(x.t.x, x.t.y, x.t.z));
            bone->SetLocalRotationIfChanged(Quaternionf(q.x, q.y, q.z, q.w));
            bone->SendPendingChanges();
        }
}
} // namespace

// Prepares one of two targets for the pose: the bones' transforms when the hierarchy exists,
// otherwise a global pose in the chain of blocks. WriteOutput branches on the same flag.
void Animator::BindSkeleton(Transform& root)
{
    const Skeleton* skeleton = m_AvatarConstant->m_AvatarSkeleton.Get();
    if (!skeleton)
        return;
    if (m_HasTransformHierarchy)
        m_SkeletonTransforms = MapSkeletonTransforms(*skeleton, root);
    else
        m_GlobalPose = CreateSkeletonPose(*skeleton, m_Allocator);
}

namespace
{
// Per avatar node the position, rotation and scale value the set's transform bindings give it, or -1.
std::vector<std::int32_t> SkeletonValueSlots(const Skeleton& skeleton, const AnimationSetBindings& set)
{
    // Node n's channel c sits at 3 * n + c, so the rotation of node 2 is slot 7.
    std::vector<std::int32_t> slots(3 * static_cast<std::size_t>(skeleton.m_Count), -1);
    std::int32_t numbers[3] = {};
    for (const TransformBinding& binding : set.transformBindings)
    {
        const int channel = binding.attribute == 1 ? 0 : binding.attribute == 2 ? 1 : 2;
        // Numbers run separately per channel in binding order: position, rotation, position yields
        // 0, 0, 1. The count advances even when no skeleton node has the binding's path, because
        // the number stands for the value, not for the node.
        const std::int32_t number = numbers[channel]++;
        for (std::uint32_t n = 0; n < skeleton.m_Count; ++n)
            if (skeleton.m_ID[n] == binding.path)
            {
                slots[3 * n + channel] = number;
                break;
            }
    }
    return slots;
}

xform WorldXform(const Transform& transform)
{
    const Vector3f p = transform.GetPosition();
    const Quaternionf q = transform.GetRotation();
    const Vector3f s = transform.GetWorldScaleLossy();
    return {{p.x, p.y, p.z, 0.0f}, {q.x, q.y, q.z, q.w}, {s.x, s.y, s.z, 1.0f}};
}
} // namespace

// Rebuilds the records from nothing, in order of dependency: avatar, state, root and skeleton
// first, then the controller with its bindings, and last the records whose size depends on them.
// It can stop at three points. An inactive object keeps what it has, an object without transform
// ends up cleared, and one without a usable controller gets its avatar records but stays invalid.
void Animator::InitializeMemories()
{
    if (!IsActiveInHierarchy())
        return;
    ClearObject();
    Transform* self = QueryTransform();
    if (!self)
        return;

    Avatar* avatar = m_Avatar.Get();
    m_AvatarConstant = avatar ? avatar->GetAsset() : nullptr;
    if (avatar)
    {
        avatar->GetUsers().Add(*this);
        // Noted next to the registration because UnlinkAssets undoes it through this ID.
        m_LinkedAvatar = avatar->GetInstanceID();
    }
    // Without avatar: an empty one (no skeleton, no human), generic bindings only.
    if (!m_AvatarConstant)
        m_AvatarConstant = m_Allocator.Construct<AvatarConstant>();
    const AvatarConstant& avatarConstant = *m_AvatarConstant;
    m_State = CreateAnimatorRuntimeState(m_Allocator);
    m_Scratch = CreateAnimatorScratch(avatarConstant, m_Allocator);
    // Root motion starts from where the object stands now.
    m_State->m_AvatarX = WorldXform(*self);
    Transform* root = GetAvatarRoot();
    BindSkeleton(*root);

    RuntimeAnimatorController* controller = m_Controller.Get();
    if (controller)
    {
        controller->GetUsers().Add(*this);
        m_LinkedController = controller->GetInstanceID();
    }
    const ControllerConstant* constant = controller ? controller->GetControllerConstant() : nullptr;
    const AnimationSetBindings* setBindings = controller ? controller->GetAnimationSetBindings() : nullptr;
    // Input and output are still created, with no layers and no values, but the controller memory
    // stays null, so IsValid is false and the frame update passes this animator over.
    if (!constant || !setBindings || !setBindings->set || !setBindings->set->genericValues)
    {
        m_Output = CreateAnimatorFrameOutput(avatarConstant, m_HasTransformHierarchy, nullptr, m_Allocator);
        m_Input = CreateAnimatorFrameInput(0, m_Allocator);
        return;
    }
    m_ControllerConstant = constant;
    m_SetBindings = setBindings;
    const AnimationSetCore& set = *setBindings->set;
    const ValueArrayConstant& bound = *set.genericValues;

    m_Bindings = CreateControllerBindingsFromHierarchy(*setBindings, *root, m_AllowConstantClipSamplingOptimization);
    m_Defaults = CreateValueArray(bound, m_Allocator);
    ReadBindingDefaults(*m_Bindings, *setBindings, *m_Defaults);
    const Skeleton* skeleton = avatarConstant.m_AvatarSkeleton.Get();
    if (skeleton)
    {
        // Made in both modes, because the evaluation bindings below take the slots whether or not
        // the bones have transforms.
        m_SkeletonBindings = SkeletonValueSlots(*skeleton, *setBindings);
        // Bones without transforms rest at the avatar's default pose.
        if (!m_HasTransformHierarchy && avatarConstant.m_DefaultPose.Get())
            ValuesFromSkeletonPose(*skeleton, *avatarConstant.m_DefaultPose, m_SkeletonBindings.data(), *m_Defaults);
    }

    m_Input = CreateAnimatorFrameInput(constant->m_LayerCount, m_Allocator);
    m_Output = CreateAnimatorFrameOutput(avatarConstant, m_HasTransformHierarchy, &bound, m_Allocator);
    m_Caches = ClipCacheSet::Create(set, false, m_Allocator);
    m_State->m_ControllerMemory = CreateControllerMemory(*constant, avatarConstant, bound, m_Allocator);
    m_Scratch->controller =
        CreateControllerScratch(*constant, avatarConstant, set.largestBlendStateCount, bound, m_Allocator);
    m_LayerRootMotion.assign(constant->m_LayerCount, 1);
    // Keeps the data pointers of m_SkeletonBindings and m_LayerRootMotion, so neither vector may
    // be resized without filling this again.
    m_EvaluationBindings = {&bound,
                            m_Defaults,
                            m_SkeletonBindings.empty() ? nullptr : m_SkeletonBindings.data(),
                            m_LayerRootMotion.data(),
                            m_AvatarConstant,
                            constant,
                            &set};
}

// Frame steps

bool Animator::IsPlayingBack() const
{
    // Recording at negative speed counts as playback, because SetDeltaTime then rewinds through
    // the recorded frames.
    return m_RecorderMode == kRecorderPlayback || (m_RecorderMode == kRecorderRecord && m_Speed < 0.0f);
}

// Turns the frame's time step into the input of the evaluation. Rewinding while recording seeks
// instead: with the cursor at 1.00, a step of 0.02 and speed -2, it goes to 0.96, and if the frame
// found there was recorded at 0.95, the remaining 0.01 is evaluated. The seek can leave m_State
// null, so the caller has to test IsValid afterwards.
void Animator::SetDeltaTime(float deltaTime)
{
    if (m_RecorderMode == kRecorderRecord && m_Speed < 0.0f)
        Seek(m_Playback.CursorTime() + deltaTime * m_Speed);
    else
        m_Input->deltaTime = deltaTime * m_Speed;
    if (IsPlayingBack())
    {
        // Played back: the state was set by the seek; only the part past the frame is evaluated.
        m_Input->deltaTime = m_PlaybackTimeOffset;
        // The offset is used up once, so without a new seek the following updates evaluate a step
        // of 0 and the animation stands still.
        m_PlaybackTimeOffset = 0.0f;
    }
}

// Runs the part of the frame that advances time. It is called from a job, so it works on this
// animator's records and leaves the transforms to ApplyRootMotion.
void Animator::Prepare()
{
    // Cleared up front because the return for avatars without root motion must not leave last
    // frame's step behind.
    m_DeltaPosition = Vector3f(0, 0, 0);
    EvaluateStateMachines(*m_AvatarConstant, *m_Input, *m_Output, *m_State, *m_Scratch, m_ControllerConstant,
                          *m_SetBindings->set);
    EvaluateLayers(m_EvaluationBindings, *m_Input, *m_Output, *m_State, *m_Scratch, *m_Caches);
    const bool human = IsHumanAvatar(*m_AvatarConstant);
    if (!human && m_AvatarConstant->m_RootMotionBoneIndex == -1)
        return;
    if (m_Output->motion)
    {
        const float humanScale = human ? m_AvatarConstant->m_Human->m_Scale : 1.0f;
        if (human)
            m_Output->motion->m_TargetX.t = m_Output->motion->m_TargetX.t * humanScale;
        const xform& avatarX = m_State->m_AvatarX;
        // The step is scaled by the object and by the human scale before it is turned into the
        // world: 0.5 along an axis with object scale 2 and human scale 0.9 becomes 0.9.
        const float4 local = m_Output->motion->m_DX.t * avatarX.s * humanScale;
        const float4 world = QuatRotate(QuatNormalize(avatarX.q), local);
        m_DeltaPosition = Vector3f(world.x, world.y, world.z);
    }
    // Called last, so m_DeltaPosition above was turned by the rotation the frame started with, and
    // m_TargetX is already scaled.
    AccumulateAvatarX(*m_AvatarConstant, *m_Input, *m_Output, *m_State, *m_Scratch);
}

Quaternionf Animator::GetRootRotation() const
{
    if (!m_State)
        return Quaternionf(0, 0, 0, 1);
    const float4 q = QuatNormalize(m_State->m_AvatarX.q);
    return Quaternionf(q.x, q.y, q.z, q.w);
}

float Animator::GetGravityWeight() const
{
    // Without a motion result the weight is 0, which makes MoveRigidbody take the vertical speed
    // from the animation alone.
    return m_Output && m_Output->motion ? m_Output->motion->m_GravityWeight : 0.0f;
}

void Animator::WriteRootCurves(Transform& transform)
{
    // The root's own curves, written only when the controller animates it.
    if (m_Output->values && m_SetBindings && m_Bindings)
        WriteRootTransformValues(*m_Bindings, *m_SetBindings, *m_Output->values, transform);
}

namespace
{
// A rigidbody on the game object takes the root motion as a velocity (the
// vertical part kept by the gravity weight) and the new rotation.
bool MoveRigidbody(GameObject& gameObject, const AnimatorMoveInfo& info)
{
    IPhysics* physics = GetIPhysics();
    Component* body = gameObject.QueryComponentDerivedFrom(kRigidbodyClassID);
    const TimeManager* time = GetTimeManager();
    // False tells the caller that nothing was moved, so it places the transform itself.
    if (!physics || !body)
        return false;
    Rigidbody& rigidbody = *reinterpret_cast<Rigidbody*>(body);
    RigidbodyState state;
    physics->GetRigidbodyState(rigidbody, state);
    const float inverseDelta = time ? time->GetInvDeltaTime() : 0.0f;
    // The velocities are mixed in the body's own frame, so the gravity weight acts along the
    // body's y axis, whichever way the body is tilted.
    const float4 q = QuatNormalize({state.rotation.x, state.rotation.y, state.rotation.z, state.rotation.w});
    const Vector3f& d = info.deltaPosition;
    const Vector3f& v = state.velocity;
    float4 target = QuatRotate(QuatConj(q), {d.x * inverseDelta, d.y * inverseDelta, d.z * inverseDelta, 0.0f});
    const float4 current = QuatRotate(QuatConj(q), {v.x, v.y, v.z, 0.0f});
    const float w = info.gravityWeight;
    // With a weight of 0.75, a current speed of -4 and an animated speed of 1, the result is
    // -2.75. Weight 1 keeps the body's own vertical speed.
    target.y = w * current.y + (1.0f - w) * target.y;
    const float4 world = QuatRotate(q, target);
    state.velocity = Vector3f(world.x, world.y, world.z);
    state.rotation = info.rotation;
    physics->SetRigidbodyState(rigidbody, state);
    return true;
}
} // namespace

// Offers the movement to three takers in turn: a component that answers the built-in message by
// setting info.handled, then a rigidbody, then the transform. The first two work from this frame's
// step, while the transform is set to the absolute position in m_AvatarX.
void Animator::ApplyBuiltinRootMotion(Transform& transform)
{
    AnimatorMoveInfo info;
    info.deltaPosition = m_DeltaPosition;
    info.rotation = GetRootRotation();
    info.gravityWeight = GetGravityWeight();
    info.handled = false;
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject)
    {
        MessageData data = MessageData::ObjectOf(&info, kMessageAnimatorMove);
        gameObject->SendMessageAny(kAnimatorMoveBuiltin, data);
        if (!info.handled)
            info.handled = MoveRigidbody(*gameObject, info);
    }
    if (!info.handled)
    {
        const xform& x = m_State->m_AvatarX;
        transform.SetPositionAndRotation(Vector3f(x.t.x, x.t.y, x.t.z), info.rotation);
    }
}

void Animator::ApplyRootMotion()
{
    Transform* transform = QueryTransform();
    if (!transform)
        return;
    const bool rootMotion = IsHumanAvatar(*m_AvatarConstant) || m_AvatarConstant->m_RootMotionBoneIndex != -1;
    GameObject* gameObject = GetGameObjectPtr();
    // Playback asks neither scripts nor bodies, and m_AvatarX is not read back, since the
    // recording decides where the root is.
    if (IsPlayingBack())
    {
        // The recorded root is where the frame had it.
        if (rootMotion && m_ApplyRootMotion)
        {
            const xform& x = m_State->m_AvatarX;
            transform->SetPositionAndRotation(Vector3f(x.t.x, x.t.y, x.t.z), GetRootRotation());
        }
        else
            WriteRootCurves(*transform);
        return;
    }
    // A listening script takes precedence over m_ApplyRootMotion, and the root curves are not
    // written in that case either.
    if (gameObject && (gameObject->GetWantedMessages() & kWantsAnimatorMove))
    {
        // A script moves the object itself.
        MessageData data;
        gameObject->SendMessageAny(kAnimatorMove, data);
    }
    else if (rootMotion && m_ApplyRootMotion)
        ApplyBuiltinRootMotion(*transform);
    else
        WriteRootCurves(*transform);
    // Reads back where the object really ended up, since a script or a body may have put it
    // elsewhere than m_AvatarX says; the next step then starts from there.
    const Vector3f p = transform->GetPosition();
    const Quaternionf q = transform->GetRotation();
    m_State->m_AvatarX.t = {p.x, p.y, p.z, 0.0f};
    m_State->m_AvatarX.q = {q.x, q.y, q.z, q.w};
}

// Fires the events that lie between the previous and the current time of each clip played in this
// frame. It runs after the jobs, on the calling thread, because the handlers can do anything,
// including changing this animator.
void Animator::FireAnimationEvents()
{
    RuntimeAnimatorController* controller = m_Controller.Get();
    const ControllerScratch* scratch = m_Scratch->controller;
    if (!controller || !scratch || scratch->playedCount == 0)
        return;
    // A copy, so a handler that changes the controller cannot alter the list during the loop.
    const std::vector<PPtr<AnimationClip>> clips = controller->GetAnimationClips();
    for (std::uint32_t i = 0; i < scratch->playedCount; ++i)
    {
        const PlayedClip played = scratch->played[i];
        if (played.clipIndex < 0 || static_cast<std::size_t>(played.clipIndex) >= clips.size())
            continue;
        AnimationClip* clip = clips[played.clipIndex].Get();
        if (!clip || !clip->HasEvents())
            continue;
        // In reverse the two times trade places: a clip that went from 0.8 back to 0.6 is asked
        // for the range from 0.6 to 0.8.
        if (played.reverse)
            clip->FireEventsInRange(played.currentTime, played.previousTime, *this);
        else
            clip->FireEventsInRange(played.previousTime, played.currentTime, *this);
        // A handler may have destroyed this animator's records.
        if (!IsValid())
            return;
    }
}

bool Animator::HasIKPass(std::uint32_t layer) const
{
    // The layer is checked against this animator's own count, because UpdateAnimators loops up to
    // the largest count among the animators shown.
    return m_ControllerConstant && layer < m_ControllerConstant->m_LayerCount &&
           m_ControllerConstant->m_LayerArray[layer]->m_IKPass;
}

void Animator::SendAnimatorIK(std::uint32_t layer)
{
    GameObject* gameObject = GetGameObjectPtr();
    if (!gameObject || !(gameObject->GetWantedMessages() & kWantsAnimatorIK))
        return;
    MessageData data = MessageData::Int(static_cast<int>(layer));
    gameObject->SendMessageAny(kAnimatorIK, data);
}

// Sends one evaluated frame to its targets: generic values first, then either the transforms or
// the global pose. m_WritePending lets UpdateAnimators call it from several places without writing
// the same result twice.
void Animator::WriteOutput()
{
    if (!m_WritePending)
        return;
    // Cleared before the work, so the early returns below also count as written.
    m_WritePending = false;
    if (m_Output->values && m_Bindings)
    {
        SetGenericFloatValues(*m_Bindings, *m_Output->values);
        SetGenericPPtrValues(*m_Bindings, *m_Output->values);
        // A component's awake may have destroyed this animator's records.
        if (!IsValid())
            return;
    }
    const AvatarConstant& avatar = *m_AvatarConstant;
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    const bool human = IsHumanAvatar(avatar);
    if (m_HasTransformHierarchy)
    {
        if (human && m_Output->skeletonPose)
            WriteSkeletonPose(*m_Output->skeletonPose, m_SkeletonTransforms);
        // Comes after the skeleton pose, so a transform that both of them write ends up with the
        // value of its curve.
        if (m_Output->values && m_SetBindings && m_Bindings)
            WriteTransformValues(*m_Bindings, *m_SetBindings, *m_Output->values, QueryTransform());
        return;
    }
    if (!skeleton || !m_Output->skeletonPose || !m_GlobalPose)
        return;
    SkeletonPose& local = *m_Output->skeletonPose;
    if (m_Output->values && !m_SkeletonBindings.empty() && avatar.m_DefaultPose.Get())
        SkeletonPoseFromValues(*skeleton, *avatar.m_DefaultPose, *m_Output->values, m_SkeletonBindings.data(), local,
                               human ? avatar.m_HumanSkeletonReverseIndexArray.Get() : nullptr, 0);
    // A generic avatar's root takes the object's own placement, which puts the global pose
    // computed next into world space.
    if (!human)
        local.m_X[0] = m_State->m_AvatarX;
    LocalToGlobalPose(*skeleton, local, *m_GlobalPose);
    // Raised only once the global pose is complete, since GetGlobalSkeletonPose hands the pose out
    // on this flag.
    m_State->m_SkeletonPoseOutputReady = true;
}

namespace
{
// One job per animator, spread over the workers; without scheduler they run here.
void RunJobs(const std::vector<Animator*>& animators, JobFunction job)
{
    if (animators.empty())
        return;
    JobScheduler* jobs = GetJobScheduler();
    const int group = jobs ? jobs->BeginGroup(static_cast<int>(animators.size())) : -1;
    // A job the scheduler does not accept runs right here, so each animator is handled exactly
    // once either way.
    for (Animator* animator : animators)
        if (group < 0 || !jobs->SubmitJob(group, job, animator))
            job(animator);
    // Waiting makes the whole step finish before the next one begins; the callers rely on that
    // when they touch the animators afterwards.
    if (group >= 0)
        jobs->WaitForGroup(group);
}
} // namespace

int Animator::PrepareJob(void* animator)
{
    static_cast<Animator*>(animator)->Prepare();
    return 0;
}

int Animator::AvatarPassJob(void* data)
{
    Animator& a = *static_cast<Animator*>(data);
    EvaluateAvatarPass(*a.m_AvatarConstant, *a.m_Input, *a.m_Output, *a.m_State, *a.m_Scratch, a.m_ControllerConstant);
    return 0;
}

int Animator::SolveIKJob(void* data)
{
    Animator& a = *static_cast<Animator*>(data);
    // UpdateAnimators sets this flag anew for each layer, so humans without an IK pass on that
    // layer drop out here.
    if (!a.m_SolveIKPending)
        return 0;
    SolveIKPass(*a.m_AvatarConstant, *a.m_Input, *a.m_Output, *a.m_State, *a.m_Scratch, a.m_ControllerConstant);
    FinishIKPass(*a.m_AvatarConstant, *a.m_Input, *a.m_Output, *a.m_State, *a.m_Scratch);
    return 0;
}

// Runs one frame for a group of animators. The prepare half advances time, state machines, events
// and root motion; the evaluate half computes and writes the poses, and either can run alone. Each
// job works on one animator and is finished before the next step starts, while the steps that can
// run scripts stay on the calling thread. Recording belongs to the evaluate half.
void Animator::UpdateAnimators(Animator* const* animators, std::size_t count, float deltaTime, bool prepare,
                               bool evaluate, float unscaledDeltaTime)
{
    std::vector<Animator*> valid;
    valid.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        Animator* animator = animators[i];
        // Animators torn down by ClearObject are rebuilt here. Those still invalid, for instance
        // without a controller, sit out the frame.
        if (!animator->IsValid())
            animator->InitializeMemories();
        if (animator->IsValid())
            valid.push_back(animator);
    }
    if (prepare)
    {
        // Seeking the recorder allocates: before the jobs, on this thread.
        std::vector<Animator*> prepared;
        prepared.reserve(valid.size());
        for (Animator* animator : valid)
        {
            // Real time drives update mode 2 only while the world plays.
            const bool unscaled = animator->m_UpdateMode == kUpdateUnscaled && GetGlobalModeFlag() != 0;
            animator->SetDeltaTime(unscaled ? unscaledDeltaTime : deltaTime);
            // A seek that ran out of memory leaves the animator without state, so it must not
            // reach the jobs.
            if (animator->IsValid())
                prepared.push_back(animator);
        }
        RunJobs(prepared, &PrepareJob);
        // Two separate loops, so the events of the whole group fire before the first root moves.
        // Validity is tested for each animator because one animator's handler may have released
        // another's records.
        for (Animator* animator : prepared)
            if (animator->IsValid())
                animator->FireAnimationEvents();
        for (Animator* animator : prepared)
            if (animator->IsValid())
                animator->ApplyRootMotion();
    }
    if (!evaluate)
        return;
    // Culled animators keep their state machines and root motion but write no pose.
    std::vector<Animator*> shown, humans;
    std::uint32_t layerCount = 0;
    // Activity is tested again because an event or a script may have switched the object off since
    // the list was made.
    for (Animator* animator : valid)
        if (animator->IsValid() && animator->IsActiveInHierarchy() && animator->IsVisible())
        {
            shown.push_back(animator);
            animator->m_WritePending = true;
            // The IK loop runs to the largest layer count, and HasIKPass turns away animators with
            // fewer layers.
            layerCount = std::max(layerCount, animator->m_ControllerConstant->m_LayerCount);
            if (IsHumanAvatar(*animator->m_AvatarConstant))
            {
                humans.push_back(animator);
                animator->m_SolveIKPending = true;
            }
        }
    // Captures humans by reference, because the list shrinks between calls.
    const auto solveAndWrite = [&humans]
    {
        RunJobs(humans, &SolveIKJob);
        for (Animator* animator : humans)
            if (animator->IsValid())
                animator->WriteOutput();
    };
    RunJobs(humans, &AvatarPassJob);
    // The first round solves and writes all the humans before a script has been asked for goals.
    solveAndWrite();
    // Each IK layer's scripts set their goals on the pose so far; the goals
    // are solved before the next layer's scripts run.
    for (std::uint32_t layer = 0; layer < layerCount && !humans.empty(); ++layer)
    {
        for (Animator* animator : humans)
        {
            const bool ik = animator->IsValid() && animator->HasIKPass(layer);
            if (ik)
                animator->SendAnimatorIK(layer);
            // Both flags follow the layer. If only the second of two layers has an IK pass, the
            // first round solves and writes nothing for this animator, and the second sends the
            // message, then solves and writes once more.
            animator->m_SolveIKPending = animator->m_WritePending = ik;
        }
        // A script may have released an animator's records.
        for (auto it = humans.begin(); it != humans.end();)
            it = (*it)->IsValid() ? it + 1 : humans.erase(it);
        solveAndWrite();
    }
    // Humans were written above and had their flag cleared, so in effect this loop writes the
    // generic avatars.
    for (Animator* animator : shown)
        if (animator->IsValid())
            animator->WriteOutput();
    // Goes over the valid animators rather than the shown ones, so culled animators are recorded
    // too.
    for (Animator* animator : valid)
    {
        if (!animator->IsValid())
            continue;
        // Comes after evaluation and root motion, so the frame holds the finished state. A
        // negative speed is rewinding and must not add frames.
        if (animator->m_RecorderMode == kRecorderRecord && animator->m_Speed >= 0.0f)
            animator->m_Playback.RecordFrame(deltaTime * animator->m_Speed, *animator->m_State);
        // A step of 0 keeps the flag, so the first step that moves time still counts as the first
        // evaluation.
        if (deltaTime != 0.0f)
            animator->m_State->m_FirstEval = false;
    }
}

// Poses the object at one time of a clip and leaves the animator's own records alone. It builds a
// one-state controller with its own state, input and output in the sampling arena, runs the
// evaluation steps of UpdateAnimators once, writes the result and drops it all again. There are no
// events, no root motion and no script IK.
bool Animator::SampleAnimation(AnimationClip& clip, float time)
{
    const int type = clip.GetAnimationType();
    Transform* self = QueryTransform();
    if ((type != AnimationClip::kGeneric && type != AnimationClip::kHumanoid) || !self)
        return false;
    Transform* root = GetAvatarRoot();
    const Avatar* avatar = m_Avatar.Get();
    const AvatarConstant* avatarConstant = avatar ? avatar->GetAsset() : nullptr;
    const bool human = avatarConstant && IsHumanAvatar(*avatarConstant);
    const ClipMuscleConstant* muscle = clip.GetMuscleClip();
    if (!muscle)
    {
        // Puts a human into its default pose first, so bones that the clip's curves do not reach
        // do not keep an older pose.
        if (human && avatarConstant->m_DefaultPose.Get())
            WriteSkeletonPose(*avatarConstant->m_DefaultPose,
                              MapSkeletonTransforms(*avatarConstant->m_AvatarSkeleton, *root));
        if (type != AnimationClip::kGeneric)
            return false;
        // A generic clip built from curves alone: its curves, below the avatar root.
        SampleClipOnTransform(*root, clip, time);
        return true;
    }

    // One frame of a temporary one-state controller, in the sampling arena.
    kinemora::memory::ChainedAllocator& arena = m_SamplingAllocator;
    // Releases what the arena still holds before it is used again.
    arena.Reset();
    if (!avatarConstant)
        avatarConstant = arena.Construct<AvatarConstant>();
    const float length = muscle->m_StopTime - muscle->m_StartTime;
    const std::uint32_t clipID = ComputeAnimationId(clip.GetName());
    const ControllerConstant* controller = CreateSingleClipController(clipID, length, arena);
    AnimationSetBindings* setBindings =
        controller ? BuildSetBindingsForClips(controller, {PPtr<AnimationClip>(&clip)}, arena) : nullptr;
    if (!setBindings || !setBindings->set || !setBindings->set->genericValues)
    {
        // The set bindings live in the arena, so they have to be destroyed before it is reset.
        DestroyAnimationSetBindings(setBindings, arena);
        arena.Reset();
        return false;
    }
    const AnimationSetCore& set = *setBindings->set;
    const ValueArrayConstant& bound = *set.genericValues;
    const std::unique_ptr<ControllerBindings> bindings =
        CreateControllerBindingsFromHierarchy(*setBindings, *root, false);
    ValueArray* defaults = CreateValueArray(bound, arena);
    ReadBindingDefaults(*bindings, *setBindings, *defaults);
    std::vector<std::uint8_t> layerRootMotion(1, 1);
    const ControllerEvaluationBindings evaluation{&bound,         defaults,   nullptr, layerRootMotion.data(),
                                                  avatarConstant, controller, &set};
    AnimatorFrameInput& input = *CreateAnimatorFrameInput(1, arena);
    // Created as if the transforms exist, whatever m_HasTransformHierarchy says, because the
    // result is written straight to them.
    AnimatorFrameOutput& output = *CreateAnimatorFrameOutput(*avatarConstant, true, &bound, arena);
    AnimatorRuntimeState& state = *CreateAnimatorRuntimeState(arena);
    AnimatorScratch& scratch = *CreateAnimatorScratch(*avatarConstant, arena);
    ClipCacheSet& caches = *ClipCacheSet::Create(set, false, arena);
    state.m_ControllerMemory = CreateControllerMemory(*controller, *avatarConstant, bound, arena);
    scratch.controller =
        CreateControllerScratch(*controller, *avatarConstant, set.largestBlendStateCount, bound, arena);
    state.m_AvatarX = WorldXform(*self);

    // Jump straight to the time: a goto request evaluated with no time passing.
    state.m_ControllerMemory->m_StateMachineMemory[0]->m_ActiveGotoState = true;
    // The time is given as a fraction of the clip: a clip from 1 to 3 sampled at 1.5 gives 0.25. A
    // clip without length uses 0, which avoids the division.
    input.requests[0] = {clipID, length > 0.0f ? (time - muscle->m_StartTime) / length : 0.0f, 0.0f, 0.0f, 0};
    input.deltaTime = 0.0f;
    EvaluateStateMachines(*avatarConstant, input, output, state, scratch, controller, set);
    EvaluateLayers(evaluation, input, output, state, scratch, caches);
    // The avatar pass and IK apply to humans; for a generic avatar the layer values written below
    // are the whole result.
    if (human)
    {
        EvaluateAvatarPass(*avatarConstant, input, output, state, scratch, controller);
        SolveIKPass(*avatarConstant, input, output, state, scratch, controller);
        FinishIKPass(*avatarConstant, input, output, state, scratch);
        if (output.skeletonPose)
            WriteSkeletonPose(*output.skeletonPose, MapSkeletonTransforms(*avatarConstant->m_AvatarSkeleton, *root));
    }
    if (output.values)
    {
        WriteTransformValues(*bindings, *setBindings, *output.values, self);
        SetGenericFloatValues(*bindings, *output.values);
        SetGenericPPtrValues(*bindings, *output.values);
    }
    DestroyAnimationSetBindings(setBindings, arena);
    arena.Reset();
    return true;
}

// Frame recorder

void Animator::StartRecording(int capacity)
{
    // A negative capacity is treated as 0.
    m_Playback.SetCapacity(capacity < 0 ? 0 : capacity);
    m_RecorderMode = kRecorderRecord;
    m_RecorderTime = 0.0f;
    m_PlaybackTimeOffset = 0.0f;
}

// From here on the time steps passed in are ignored: SetDeltaTime evaluates just the offset that a
// Seek left behind. Parameter writes are refused as well.
void Animator::StartPlayback()
{
    m_RecorderMode = kRecorderPlayback;
}

// m_State may still be the copy made by the last Seek, so normal evaluation goes on from the frame
// that was shown.
void Animator::StopRecorder()
{
    m_RecorderMode = kRecorderNone;
    m_PlaybackTimeOffset = 0.0f;
}

// Makes the recorded frame for the given time the animator's current state. The remainder between
// that frame and the requested time is left in m_PlaybackTimeOffset for the next update to
// evaluate.
void Animator::Seek(float time)
{
    const AvatarPlayback::Frame* frame = m_Playback.PlayFrame(time);
    // Without a frame the current state stays as it is and the offset is 0, so nothing advances.
    if (!frame || !frame->snapshot || !m_State)
    {
        m_PlaybackTimeOffset = 0.0f;
        m_RecorderTime = 0.0f;
        return;
    }
    m_RecorderTime = time;
    // The snapshot is one block of relative references: a byte copy is a working state.
    kinemora::memory::KinemoraAllocator heap;
    // The buffer is reused while frames have the same size; a different size replaces it.
    if (m_FlatStateSize != frame->size)
    {
        // m_State may point into this buffer from an earlier seek, which is why both ways out
        // below assign it again.
        if (m_FlatState)
            heap.Deallocate(m_FlatState);
        m_FlatState = heap.Allocate(static_cast<std::uint32_t>(frame->size), 16);
        m_FlatStateSize = m_FlatState ? frame->size : 0;
    }
    if (!m_FlatState)
    {
        // Left without memory: the next update rebuilds it.
        m_State = nullptr;
        m_PlaybackTimeOffset = 0.0f;
        m_RecorderTime = 0.0f;
        return;
    }
    std::memcpy(m_FlatState, frame->snapshot, frame->size);
    // The evaluation now changes this copy, so the recorded frame stays as it was and can be
    // played again.
    m_State = static_cast<AnimatorRuntimeState*>(m_FlatState);
    m_PlaybackTimeOffset = time - frame->time;
}

// Parameters and states

std::int32_t Animator::StringToHash(const char* name)
{
    return name ? static_cast<std::int32_t>(ComputeAnimationId(name)) : 0;
}

// The common gate of the parameter calls. The order of the tests decides which code a caller gets:
// playback is reported before an invalid animator, and a missing parameter before one driven by a
// curve. entry is set only together with kParameterOk, which has to be 0 because the callers treat
// a nonzero code as failure.
int Animator::LookUpParameter(std::int32_t id, bool write, const ValueConstant*& entry) const
{
    entry = nullptr;
    // Writes are refused in playback, as the next seek would overwrite them; reading still works.
    if (write && IsPlayingBack())
        return kParameterRecorderPlayback;
    if (!IsValid())
        return kAnimatorNotValid;
    const std::int32_t index = FindValueIndex(m_ControllerConstant->m_Values.Get(), static_cast<std::uint32_t>(id));
    if (index < 0)
        return kParameterDoesNotExist;
    const AnimationSetCore& set = *m_SetBindings->set;
    // A parameter that a curve drives can be read but not written.
    if (write && static_cast<std::uint32_t>(index) < set.parameterCount && set.parameterMap[index] != -1)
        return kParameterControlledByCurve;
    entry = &m_ControllerConstant->m_Values->m_ValueArray[index];
    return kParameterOk;
}

namespace
{
bool IsBoolType(std::uint32_t type)
{
    // Triggers live in the bool array, so SetBool and GetBool serve both types.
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
    // m_Index is the place within the float array, which can differ from the parameter's place in
    // the list that LookUpParameter searches.
    m_State->m_ControllerMemory->m_Values->m_FloatValues[entry->m_Index] = value;
    return kParameterOk;
}

int Animator::GetFloat(std::int32_t id, float& value)
{
    // Cleared first, so a failed read leaves 0 in the caller's variable.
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

// An invalid animator returns false silently, while a layer out of range is also logged.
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

// Only files a request: it raises the goto flag of the layer's state machine and fills the layer's
// slot in the input, and the change takes place in the next evaluation. A second call for the same
// layer before then replaces the first. With layer -1 the layer is searched by state.
void Animator::GotoState(int layer, std::int32_t stateID, float normalizedTime, float transitionDuration,
                         float transitionTime)
{
    if (!IsValid())
        return;
    const ControllerConstant& controller = *m_ControllerConstant;
    const std::uint32_t id = static_cast<std::uint32_t>(stateID);
    if (layer == -1)
    {
        // State 0 names no state to search for, so layer 0 is taken.
        if (stateID == 0)
            layer = 0;
        // The inner break leaves just the state loop; the test of layer in this condition is what
        // ends the search, so the first layer with a match wins.
        for (std::uint32_t l = 0; layer == -1 && l < controller.m_LayerCount; ++l)
        {
            const LayerConstant& candidate = *controller.m_LayerArray[l];
            // Layers with a nonzero motion set follow another layer's state machine and cannot be
            // sent to a state themselves; the check further down refuses them when they are named
            // directly.
            if (candidate.m_StateMachineMotionSetIndex != 0 ||
                candidate.m_StateMachineIndex >= controller.m_StateMachineCount)
                continue;
            const StateMachineConstant& machine = *controller.m_StateMachineArray[candidate.m_StateMachineIndex];
            for (std::uint32_t s = 0; s < machine.m_StateCount; ++s)
            {
                const StateConstant& state = *machine.m_StateConstantArray[s];
                // Either the full path or the short name of the state matches.
                if (state.m_PathID == id || state.m_NameID == id)
                {
                    layer = static_cast<int>(l);
                    break;
                }
            }
        }
        // layer stays -1 here, so the check below also fails and no request is made.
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
    // Negative infinity stands for no time given: if the state is already current the call does
    // nothing, otherwise the state starts at 0. An explicit time, even 0, goes through to the
    // request and restarts a current state.
    if (normalizedTime == -std::numeric_limits<float>::infinity())
    {
        AnimatorStateInfo info;
        if (GetAnimatorStateInfo(layer, true, info) && (info.pathHash == stateID || info.nameHash == stateID))
            return;
        normalizedTime = 0.0f;
    }
    // The flag is indexed by state machine and the request by layer; the two numbers need not be
    // equal.
    m_State->m_ControllerMemory->m_StateMachineMemory[target.m_StateMachineIndex]->m_ActiveGotoState = true;
    GotoStateRequest& request = m_Input->requests[layer];
    request.stateID = id;
    request.normalizedTime = normalizedTime;
    request.transitionDuration = transitionDuration;
    request.transitionTime = transitionTime;
}

// Describes the current state of a layer or, with current false, the state it is moving to, which
// exists only during a transition. info is written on success alone, so after false it holds what
// the caller put there.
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
    // The time and the length come from the state machine's memory, so they are as of the last
    // evaluation.
    info.normalizedTime = current ? memory.m_CurrentStatePreviousTime : memory.m_NextStatePreviousTime;
    info.length = current ? memory.m_CurrentStateDuration : memory.m_NextStateDuration;
    return true;
}

bool Animator::IsInTransition(int layer) const
{
    if (!ValidateLayerIndex(layer))
        return false;
    const LayerConstant& target = *m_ControllerConstant->m_LayerArray[layer];
    // A layer whose state machine index is out of range counts as not in transition.
    if (target.m_StateMachineIndex >= m_ControllerConstant->m_StateMachineCount)
        return false;
    return m_State->m_ControllerMemory->m_StateMachineMemory[target.m_StateMachineIndex]->m_InTransition;
}

} // namespace Orvex
