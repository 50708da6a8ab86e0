#pragma once

// The Animator component (class 95): plays a controller over an avatar on
// its game object. It owns the runtime records of its avatar and controller
// (all from one chain of blocks, since the records point at each other by
// 32-bit offsets), rebuilds them when the avatar, the controller or a motion
// changes, and runs in two steps the manager calls from the player loop:
// prepare (state machines, layers, root motion) and evaluate (human pose and
// IK, then the pose written to the bound transforms, or to a flat skeleton
// pose when the animator has no transform hierarchy).

#include "engine/animation/BlobAllocator.h"
#include "engine/animation/animator/AvatarPlayback.h"
#include "engine/animation/controller/SceneBindings.h"
#include "engine/animation/runtime/RuntimeRecords.h"
#include "engine/core/object/PPtr.h"
#include "engine/core/scene/Behaviour.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class AnimationClip;
class Avatar;
class RuntimeAnimatorController;
class Transform;

// Results of the parameter operations.
enum AnimatorParameterResult : int
{
    kParameterOk = 0,
    kParameterTypeMismatch = 1,
    kParameterDoesNotExist = 2,
    kAnimatorNotValid = 3,
    kParameterControlledByCurve = 4,
    kParameterRecorderPlayback = 5,
};

struct AnimatorStateInfo
{
    std::int32_t nameHash = 0;
    std::int32_t pathHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    std::int32_t tagHash = 0;
    std::int32_t loop = 0;
};

class Animator : public Behaviour
{
    ORVEX_OBJECT_CLASS(Animator, Behaviour, kAnimatorClassID)
public:
    enum UpdateMode
    {
        kUpdateNormal = 0,
        kUpdatePhysics = 1,
        kUpdateUnscaled = 2,
    };

    Animator(MemoryLabel label, ObjectCreationMode mode);
    ~Animator() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    Avatar* GetAvatar() const;
    void SetAvatar(Avatar* avatar);
    RuntimeAnimatorController* GetController() const;
    const PPtr<RuntimeAnimatorController>& GetControllerReference() const { return m_Controller; }
    void SetController(RuntimeAnimatorController* controller);
    int GetUpdateMode() const { return m_UpdateMode; }
    void SetUpdateMode(int mode) { m_UpdateMode = mode; }
    // The same, moving a registered animator to the list of its new mode.
    void ChangeUpdateMode(int mode);
    int GetCullingMode() const { return m_CullingMode; }
    // A changed mode collects the culling renderers again.
    void SetCullingMode(int mode);
    // Culling mode 1: some renderer of the hierarchy is visible; always true otherwise.
    bool IsVisible() const;
    bool GetApplyRootMotion() const { return m_ApplyRootMotion; }
    void SetApplyRootMotion(bool apply) { m_ApplyRootMotion = apply; }
    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    bool GetHasTransformHierarchy() const { return m_HasTransformHierarchy; }
    void SetHasTransformHierarchy(bool has) { m_HasTransformHierarchy = has; }

    // The transform playing the avatar's root: the best match of the
    // avatar's skeleton below the game object, else the game object's own.
    Transform* GetAvatarRoot() const;
    // The avatar constant the records use (built first when they are missing); null without records.
    const AvatarConstant* GetAvatarConstant();
    // The flat world pose of the last evaluation without transform hierarchy, else null.
    const SkeletonPose* GetGlobalSkeletonPose() const;

    // Samples a generic or humanoid clip at a time onto the hierarchy below
    // the avatar root (one frame of a one-state controller); false for other
    // clips and for humanoid clips without muscle data (the caller samples them).
    bool SampleAnimation(AnimationClip& clip, float time);

    // Told kSkeletonChangedEvent when the records are released.
    typedef void (*EventCallback)(void* userData, int event);
    void AddEventCallback(EventCallback callback, void* userData);
    void RemoveEventCallback(EventCallback callback, void* userData);

    // Frame recorder: 0 none, 1 playback, 2 record.
    enum RecorderMode
    {
        kRecorderNone = 0,
        kRecorderPlayback = 1,
        kRecorderRecord = 2,
    };
    int GetRecorderMode() const { return m_RecorderMode; }
    // Record keeps up to capacity frames (0: unbounded); playback keeps the frames.
    void StartRecording(int capacity);
    void StartPlayback();
    void StopRecorder();
    float GetRecorderTime() const { return m_RecorderTime; }
    const AvatarPlayback& GetPlayback() const { return m_Playback; }

    // Records exist and the controller memory was created.
    bool IsValid() const;
    void InitializeMemories();
    // Releases every record; the next update rebuilds them.
    void ClearObject();

    // Parameters and states (picked up by the next prepare step).
    static std::int32_t StringToHash(const char* name);
    int SetFloat(std::int32_t id, float value);
    int GetFloat(std::int32_t id, float& value);
    int SetBool(std::int32_t id, bool value);
    int GetBool(std::int32_t id, bool& value);
    int SetTrigger(std::int32_t id) { return SetBool(id, true); }
    int ResetTrigger(std::int32_t id) { return SetBool(id, false); }
    bool ValidateLayerIndex(int layer) const;
    int GetLayerCount() const;
    void GotoState(int layer, std::int32_t stateID, float normalizedTime, float transitionDuration,
                   float transitionTime);
    bool GetAnimatorStateInfo(int layer, bool current, AnimatorStateInfo& info) const;
    bool IsInTransition(int layer) const;

    // This frame's root motion, world space (for physics that moves by it).
    const Vector3f& GetDeltaPosition() const { return m_DeltaPosition; }
    Quaternionf GetRootRotation() const;
    float GetGravityWeight() const;
    const AnimatorFrameOutput* GetFrameOutput() const { return m_Output; }

    // The two steps over a list of animators (main thread).
    static void UpdateAnimators(Animator* const* animators, std::size_t count, float deltaTime, bool prepare,
                                bool evaluate, float unscaledDeltaTime);

    std::int32_t& NormalListIndex() { return m_NormalListIndex; }
    std::int32_t& PhysicsListIndex() { return m_PhysicsListIndex; }

private:
    void Reregister();
    void OnDidModify();
    void OnTransformChanged(MessageData& data);
    void OnDidAddComponent(MessageData& data);
    void InitializeVisibilityCulling();
    // Culling renderers tell the animator when they are seen or hidden.
    void WatchCullingRenderers(bool watch);
    static void OnRendererEvent(void* animator, Object* sender, int event);
    void SetVisible(bool visible);
    bool IsPlayingBack() const;
    void SetDeltaTime(float deltaTime);
    void Prepare();
    void ApplyRootMotion();
    void ApplyBuiltinRootMotion(Transform& transform);
    void WriteRootCurves(Transform& transform);
    void FireAnimationEvents();
    bool HasIKPass(std::uint32_t layer) const;
    void SendAnimatorIK(std::uint32_t layer);
    void WriteOutput();
    // Job bodies (one animator each, on the workers).
    static int PrepareJob(void* animator);
    static int AvatarPassJob(void* animator);
    static int SolveIKJob(void* animator);
    void Seek(float time);
    void UnlinkAssets();
    void BindSkeleton(Transform& root);
    // The parameter's value constant, or the error code of a failed look-up
    // (writes also refuse parameters a clip curve drives).
    int LookUpParameter(std::int32_t id, bool write, const ValueConstant*& entry) const;

    // Serialized.
    PPtr<Avatar> m_Avatar;
    PPtr<RuntimeAnimatorController> m_Controller;
    std::int32_t m_CullingMode = 0;
    std::int32_t m_UpdateMode = 0;
    bool m_ApplyRootMotion = true;
    bool m_HasTransformHierarchy = true;
    bool m_AllowConstantClipSamplingOptimization = true;

    // Runtime.
    std::int32_t m_NormalListIndex = -1;
    std::int32_t m_PhysicsListIndex = -1;
    float m_Speed = 1.0f;
    // The evaluate step's flags: solve IK, write the pose (each cleared when done).
    bool m_SolveIKPending = false;
    bool m_WritePending = false;
    Vector3f m_DeltaPosition{0, 0, 0};

    kinemora::memory::ChainedAllocator m_Allocator{1u << 16};
    const AvatarConstant* m_AvatarConstant = nullptr;
    int m_LinkedAvatar = 0; // instance IDs of the assets whose users this animator is
    int m_LinkedController = 0;
    const ControllerConstant* m_ControllerConstant = nullptr;
    const AnimationSetBindings* m_SetBindings = nullptr;
    AnimatorFrameInput* m_Input = nullptr;
    AnimatorFrameOutput* m_Output = nullptr;
    AnimatorRuntimeState* m_State = nullptr;
    AnimatorScratch* m_Scratch = nullptr;
    ClipCacheSet* m_Caches = nullptr;
    ValueArray* m_Defaults = nullptr;
    std::unique_ptr<ControllerBindings> m_Bindings;
    ControllerEvaluationBindings m_EvaluationBindings;
    std::vector<std::uint8_t> m_LayerRootMotion;
    std::vector<Transform*> m_SkeletonTransforms; // per avatar node (transform hierarchy)
    std::vector<std::int32_t> m_SkeletonBindings; // per avatar node: position, rotation, scale value or -1
    SkeletonPose* m_GlobalPose = nullptr;         // flat output without transform hierarchy
    std::vector<std::pair<EventCallback, void*>> m_EventCallbacks;
    std::vector<int> m_CullingRenderers; // instance IDs, depth first through the hierarchy
    bool m_Visible = false; // as the culling renderers last reported

    kinemora::memory::ChainedAllocator m_SamplingAllocator{0x40000};

    AvatarPlayback m_Playback;
    int m_RecorderMode = kRecorderNone;
    float m_PlaybackTimeOffset = 0.0f;
    float m_RecorderTime = 0.0f;
    std::size_t m_FlatStateSize = 0; // nonzero: m_State is one block owned by m_FlatState
    void* m_FlatState = nullptr;
};

} // namespace Orvex
