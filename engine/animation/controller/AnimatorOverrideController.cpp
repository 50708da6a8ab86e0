/*
 * Runs a base controller with some of its clips replaced, asking the base for its constant and
 * strings and building bindings of its own. GetAnimationSetBindings builds them on first use from
 * the substituted clip list, in an allocator that holds nothing else. Loading or setting a base
 * links this object into the base's users; a message from the base or from a listened clip then
 * drops the bindings and is passed on to this controller's users.
 */
#include "engine/animation/controller/AnimatorOverrideController.h"

#include "engine/animation/legacy/AnimationClip.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ObjectDefines.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/RemapPPtrTransfer.h"
#include "engine/transfer/TypeTreeTransfer.h"

namespace Orvex
{
template <class TransferFunction>
void AnimatorOverrideController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Controller, "m_Controller");
    transfer.Transfer(m_Clips, "m_Clips");
}

ORVEX_IMPLEMENT_CLASS(AnimatorOverrideController)

namespace
{
// Linear search that returns the first match, so with duplicate entries for one original clip the
// earliest wins; null when the clip has no entry.
const AnimationClipOverride* FindOverride(const std::vector<AnimationClipOverride>& clips,
                                          const PPtr<AnimationClip>& original)
{
    for (const AnimationClipOverride& entry : clips)
        if (entry.m_OriginalClip == original)
            return &entry;
    return nullptr;
}
} // namespace

AnimatorOverrideController::~AnimatorOverrideController()
{
    ClearAnimationSetBindings();
    UnlinkFromBase();
}

void AnimatorOverrideController::InitializeClass()
{
    // Both messages share one handler, since a changed base and a changed clip each make the built
    // bindings stale.
    RegisterMessageHandler<AnimatorOverrideController, &AnimatorOverrideController::OnDidModify>(
        kDidModifyAnimatorController);
    RegisterMessageHandler<AnimatorOverrideController, &AnimatorOverrideController::OnDidModify>(kDidModifyMotion);
}

void AnimatorOverrideController::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    LinkToBase();
    GetUsers().Notify(kDidModifyAnimatorController);
}

void AnimatorOverrideController::SetBaseController(RuntimeAnimatorController* controller)
{
    // The new base is in place, the old bindings are dropped and the link is moved before users
    // are notified, so what they ask for in response comes from the new base.
    m_Controller = controller;
    ClearAnimationSetBindings();
    LinkToBase();
    GetUsers().Notify(kDidModifyAnimatorController);
}

void AnimatorOverrideController::UnlinkFromBase()
{
    // Finds the base by the stored ID, not through m_Controller, which may already refer to the
    // new base. The lookup does not load, so a base that is gone is skipped.
    if (Object* base = CheckReferenceClass(InstanceIDToObjectNoLoad(m_LinkedBase), RuntimeAnimatorController::kClassID))
        static_cast<RuntimeAnimatorController*>(base)->GetUsers().Remove(*this);
    m_LinkedBase = 0;
}

void AnimatorOverrideController::LinkToBase()
{
    // Unlinking first keeps this object in the users of one base at most, also when the same base
    // is linked again.
    UnlinkFromBase();
    if (RuntimeAnimatorController* base = m_Controller.Get())
    {
        base->GetUsers().Add(*this);
        m_LinkedBase = base->GetInstanceID();
    }
}

void AnimatorOverrideController::OnDidModify()
{
    ClearAnimationSetBindings();
    // Animators playing this controller hold records built from the old bindings.
    GetUsers().Notify(kDidModifyAnimatorController);
}

const ControllerConstant* AnimatorOverrideController::GetControllerConstant() const
{
    RuntimeAnimatorController* base = m_Controller.Get();
    return base ? base->GetControllerConstant() : nullptr;
}

std::string AnimatorOverrideController::StringFromID(std::uint32_t id) const
{
    RuntimeAnimatorController* base = m_Controller.Get();
    return base ? base->StringFromID(id) : std::string();
}

std::vector<PPtr<AnimationClip>> AnimatorOverrideController::GetAnimationClips() const
{
    RuntimeAnimatorController* base = m_Controller.Get();
    std::vector<PPtr<AnimationClip>> clips = base ? base->GetAnimationClips() : std::vector<PPtr<AnimationClip>>();
    // The override is used only if it resolves; otherwise the original clip stays. The list keeps
    // its length and order, so clip indices in the base's constant still fit.
    for (PPtr<AnimationClip>& clip : clips)
        if (const AnimationClipOverride* entry = FindOverride(m_Clips, clip))
            if (entry->m_OverrideClip.Get())
                clip = entry->m_OverrideClip;
    return clips;
}

const AnimationSetBindings* AnimatorOverrideController::GetAnimationSetBindings()
{
    if (!m_SetBindings)
        BuildAnimationSetBindings();
    return m_SetBindings;
}

void AnimatorOverrideController::ClearAnimationSetBindings()
{
    // The bindings live in m_Allocator, so the pointer is cleared along with the memory behind it.
    m_SetBindings = nullptr;
    m_Allocator.Reset();
}

void AnimatorOverrideController::BuildAnimationSetBindings()
{
    ClearAnimationSetBindings();
    RuntimeAnimatorController* base = m_Controller.Get();
    const ControllerConstant* constant = base ? base->GetControllerConstant() : nullptr;
    if (!constant)
    {
        m_Clips.clear();
        m_Clips.shrink_to_fit();
        return;
    }
    // An overridden clip whose override is gone is not listened to.
    std::vector<PPtr<AnimationClip>> listened = base->GetAnimationClips();
    // Unlike GetAnimationClips, this puts in the override even when it does not resolve;
    // RegisterClipUsers then leaves it out.
    for (PPtr<AnimationClip>& clip : listened)
        if (const AnimationClipOverride* entry = FindOverride(m_Clips, clip))
            clip = entry->m_OverrideClip;
    RegisterClipUsers(listened);
    // Uses the base's constant as it is; only the clip list and the allocator belong to this
    // controller.
    m_SetBindings = BuildSetBindingsForClips(constant, GetAnimationClips(), m_Allocator);
    ++m_BuildCount;
}

} // namespace Orvex
