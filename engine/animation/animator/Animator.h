#pragma once

// The Animator component (class 95): plays a controller on its game object.
// It owns the runtime records of its controller (all from one chain of
// blocks, since the records point at each other by 32-bit offsets), rebuilds
// them when the controller or a motion changes, and runs in two steps the
// manager calls from the player loop: prepare (state machines, layers, root
// motion) and evaluate (the values written to the bound transforms).

#include "engine/animation/BlobAllocator.h"
#include "engine/animation/controller/SceneBindings.h"
#include "engine/animation/runtime/RuntimeRecords.h"
#include "engine/core/object/PPtr.h"
#include "engine/core/scene/Behaviour.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class RuntimeAnimatorController;

// Results of the parameter operations.
enum AnimatorParameterResult : int
{
    kParameterOk = 0,
    kParameterTypeMismatch = 1,
    kParameterDoesNotExist = 2,
    kAnimatorNotValid = 3,
    kParameterControlledByCurve = 4,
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

    RuntimeAnimatorController* GetController() const;
    const PPtr<RuntimeAnimatorController>& GetControllerReference() const { return m_Controller; }
    void SetController(RuntimeAnimatorController* controller);
    int GetUpdateMode() const { return m_UpdateMode; }
    void SetUpdateMode(int mode) { m_UpdateMode = mode; }
    // The same, moving a registered animator to the list of its new mode.
    void ChangeUpdateMode(int mode);
    int GetCullingMode() const { return m_CullingMode; }
    void SetCullingMode(int mode) { m_CullingMode = mode; }
    bool GetApplyRootMotion() const { return m_ApplyRootMotion; }
    void SetApplyRootMotion(bool apply) { m_ApplyRootMotion = apply; }
    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    bool GetHasTransformHierarchy() const { return m_HasTransformHierarchy; }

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

    const Vector3f& GetDeltaPosition() const { return m_DeltaPosition; }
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
    void Prepare(float deltaTime);
    void ApplyRootMotion();
    void Evaluate();
    // The parameter's value constant, or the error code of a failed look-up
    // (writes also refuse parameters a clip curve drives).
    int LookUpParameter(std::int32_t id, bool write, const ValueConstant*& entry) const;

    // Serialized.
    PPtr<Object> m_Avatar;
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
    Vector3f m_DeltaPosition{0, 0, 0};

    kinemora::memory::ChainedAllocator m_Allocator{1u << 16};
    AvatarConstant* m_AvatarConstant = nullptr;
    const ControllerConstant* m_ControllerConstant = nullptr;
    const AnimationSetBindings* m_SetBindings = nullptr;
    AnimatorFrameInput* m_Input = nullptr;
    AnimatorFrameOutput* m_Output = nullptr;
    AnimatorRuntimeState* m_State = nullptr;
    AnimatorScratch* m_Scratch = nullptr;
    ClipCacheSet* m_Caches = nullptr;
    ValueArray* m_Defaults = nullptr;
    ControllerBindings m_Bindings;
    ControllerEvaluationBindings m_EvaluationBindings;
    std::vector<std::uint8_t> m_LayerRootMotion;
};

} // namespace Orvex
