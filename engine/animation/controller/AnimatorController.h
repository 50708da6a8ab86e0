#pragma once

// Controller assets. RuntimeAnimatorController (class 93) is what an
// animator refers to; AnimatorController (class 91) holds the controller
// constant with its table of strings in its own chained allocator, and the
// clips its states play. After loading it compiles what those clips animate
// into its animation set bindings, kept until the controller goes.

#include "engine/animation/controller/AnimationSetBindings.h"
#include "engine/animation/legacy/AssetUsers.h"
#include "engine/animation/runtime/ControllerData.h"
#include "engine/core/object/NamedObject.h"
#include "engine/core/object/PPtr.h"

#include <string>
#include <vector>

namespace Orvex
{
class AnimationClip;

class RuntimeAnimatorController : public NamedObject
{
    ORVEX_OBJECT_CLASS(RuntimeAnimatorController, NamedObject, kRuntimeAnimatorControllerClassID)
public:
    RuntimeAnimatorController(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    // Users drop their records before the controller's constant goes.
    ~RuntimeAnimatorController() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    virtual const ControllerConstant* GetControllerConstant() const { return nullptr; }
    virtual const AnimationSetBindings* GetAnimationSetBindings() { return nullptr; }
    virtual std::vector<PPtr<AnimationClip>> GetAnimationClips() const { return {}; }
    // "" for an unknown identifier.
    virtual std::string StringFromID(std::uint32_t) const { return {}; }

    // Animators and override controllers; told "OnDidModifyAnimatorController".
    AssetUsers& GetUsers() { return m_Users; }

protected:
    // Listens to the clips (their "OnDidModifyMotion") instead of the ones before.
    void RegisterClipUsers(const std::vector<PPtr<AnimationClip>>& clips);

private:
    AssetUsers m_Users;
    std::vector<PPtr<AnimationClip>> m_ListenedClips;
};

class AnimatorController : public RuntimeAnimatorController
{
    ORVEX_OBJECT_CLASS(AnimatorController, RuntimeAnimatorController, kAnimatorControllerClassID)
public:
    static constexpr int kVersion = 2;

    AnimatorController(MemoryLabel label, ObjectCreationMode mode) : RuntimeAnimatorController(label, mode) {}
    ~AnimatorController() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    const ControllerConstant* GetControllerConstant() const override { return m_Data.GetConstant(); }
    const AnimationSetBindings* GetAnimationSetBindings() override { return m_SetBindings; }
    std::vector<PPtr<AnimationClip>> GetAnimationClips() const override { return m_AnimationClips; }
    std::string StringFromID(std::uint32_t id) const override { return m_Data.StringFromID(id); }

    // Builders: the constant is built in GetData()'s allocator.
    ControllerData& GetData() { return m_Data; }
    std::vector<PPtr<AnimationClip>>& GetClipList() { return m_AnimationClips; }

private:
    void BuildSetBindings();
    // A clip changed: its runtime form is rebuilt and the animators rebuild their records.
    void OnDidModifyMotion();

    std::vector<PPtr<AnimationClip>> m_AnimationClips;
    ControllerData m_Data;
    AnimationSetBindings* m_SetBindings = nullptr;
    std::vector<ClipConstant*> m_ClipConstants; // runtime forms of the clips, in the data's allocator
};

// The set bindings of a controller constant playing these clips (their
// runtime forms built into allocator); null without constant.
AnimationSetBindings* BuildSetBindingsForClips(const ControllerConstant* constant,
                                               const std::vector<PPtr<AnimationClip>>& clips,
                                               kinemora::memory::Allocator& allocator);

// The runtime form of a clip's muscle record; its curve arrays are copied
// into allocator (null when the clip has no muscle record).
ClipConstant* CreateClipConstant(const AnimationClip& clip, kinemora::memory::Allocator& allocator);

} // namespace Orvex
