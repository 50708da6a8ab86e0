#pragma once

// A controller (class 221) that runs another controller's state machines
// with some of its clips replaced. Everything is asked of the base
// controller, except that the clip list goes through the override table and
// the set bindings are built from that list, on first use, and dropped when
// the base controller or a clip in use changes.

#include "engine/animation/controller/AnimatorController.h"

namespace Orvex
{
struct AnimationClipOverride
{
    PPtr<AnimationClip> m_OriginalClip;
    PPtr<AnimationClip> m_OverrideClip;

    static const char* GetTypeString() { return "AnimationClipOverride"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_OriginalClip, "m_OriginalClip");
        transfer.Transfer(m_OverrideClip, "m_OverrideClip");
    }
};

class AnimatorOverrideController : public RuntimeAnimatorController
{
    ORVEX_OBJECT_CLASS(AnimatorOverrideController, RuntimeAnimatorController, kAnimatorOverrideControllerClassID)
public:
    AnimatorOverrideController(MemoryLabel label, ObjectCreationMode mode) : RuntimeAnimatorController(label, mode) {}
    ~AnimatorOverrideController() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    const ControllerConstant* GetControllerConstant() const override;
    const AnimationSetBindings* GetAnimationSetBindings() override;
    std::vector<PPtr<AnimationClip>> GetAnimationClips() const override;
    std::string StringFromID(std::uint32_t id) const override;

    RuntimeAnimatorController* GetBaseController() const { return m_Controller.Get(); }
    // Links this controller into the new base's users (as loading does).
    void SetBaseController(RuntimeAnimatorController* controller);
    std::vector<AnimationClipOverride>& GetClips() { return m_Clips; }

    // Drops the bindings; they are built again on the next request.
    void ClearAnimationSetBindings();
    // How many times the bindings were built (tests).
    int GetBuildCount() const { return m_BuildCount; }

private:
    void BuildAnimationSetBindings();
    void LinkToBase();
    void UnlinkFromBase();
    void OnDidModify();

    PPtr<RuntimeAnimatorController> m_Controller;
    std::vector<AnimationClipOverride> m_Clips;
    AnimationSetBindings* m_SetBindings = nullptr;
    kinemora::memory::ChainedAllocator m_Allocator{1u << 16};
    int m_LinkedBase = 0; // instance ID of the base this controller is a user of
    int m_BuildCount = 0;
};

} // namespace Orvex
