#pragma once

// The component that plays legacy clips on its game object and the
// transforms below it. Each clip gets an AnimationState named after it;
// states are played, cross-faded, blended and queued by name. The animation
// manager calls UpdateAnimation once per frame (or fixed step when the
// component animates physics): clocks advance, queued states start and the
// playing clips are blended by layer and weight into the bound transforms
// and properties. States are built lazily; a culled component is not in the
// manager at all.

#include "engine/animation/legacy/AnimationState.h"
#include "engine/animation/legacy/CurveBinding.h"
#include "engine/core/object/IntrusiveList.h"
#include "engine/core/object/PPtr.h"
#include "engine/core/scene/Behaviour.h"

#include <set>
#include <string>
#include <vector>

namespace Orvex
{
class AnimationClip;
class Transform;

enum PlayMode : int
{
    kPlayLayerOnly = 0,
    kPlayEnqueue = 1,
    kPlayAllLayers = 4,
};

enum QueueMode : int
{
    kQueueAfterLayer = 0,
    kQueueAtOnce = 2,
};

enum AnimationStateBlendMode : int
{
    kBlendWeighted = 0,
    kBlendRelative = 1,
};

class Animation : public Behaviour
{
    ORVEX_OBJECT_CLASS(Animation, Behaviour, kAnimationClassID)
public:
    using States = std::vector<AnimationState*>;

    Animation(MemoryLabel label, ObjectCreationMode mode);
    ~Animation() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();
    static void CleanupClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Unknown names log an error and answer false.
    bool PlayByName(const std::string& name, int playMode);
    bool PlayDefault(int playMode);
    void CrossFadeByName(const std::string& name, float fadeLength, int playMode);
    void BlendByName(const std::string& name, float targetWeight, float fadeLength);
    AnimationState* QueueByName(const std::string& name, float fadeLength, int queueMode, int playMode);
    void PlayState(AnimationState& state, int playMode);
    void CrossFadeState(AnimationState& target, float fadeLength, int playMode, bool dropQueued);
    void BlendState(AnimationState& state, float targetWeight, float fadeLength);
    AnimationState* QueueState(AnimationState& state, float fadeLength, int queueMode, int playMode);
    void StopAll();
    void StopByName(const std::string& name);
    void RewindAll();
    void RewindByName(const std::string& name);
    void SampleNow();
    bool IsPlayingAny() const;
    bool IsPlayingName(const std::string& name);
    void SetWrapModeAll(int mode);
    int GetWrapMode() const { return m_WrapMode; }
    void AddClip(AnimationClip& clip, const std::string& name, int firstFrame, int lastFrame, bool addLoopFrame);
    void RemoveClipObject(AnimationClip& clip);
    void RemoveClipByName(const std::string& name);
    int GetClipCount() const { return static_cast<int>(m_Animations.size()); }
    AnimationState* FindState(const std::string& name);
    int GetStateCount();
    AnimationState* GetStateAt(int index);
    void SyncLayer(int layer) { m_SyncLayers.insert(layer); }
    void SetAnimatePhysics(bool animatePhysics);
    bool GetAnimatePhysics() const { return m_AnimatePhysics; }
    void SetCullingType(int type);
    int GetCullingType() const { return m_CullingType; }
    bool GetPlayAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool play) { m_PlayAutomatically = play; }
    AnimationClip* GetClip() const;
    void SetClip(AnimationClip* clip) { m_Animation = clip; }
    std::vector<PPtr<AnimationClip>>& GetAnimations() { return m_Animations; }
    void SetVisible(bool visible);

    void UpdateAnimation(double globalTime);
    void BuildStates();
    ListNode<Animation>& GetManagerNode() { return m_ManagerNode; }
    const std::vector<BoundCurve>& GetBoundCurves() const { return m_BoundCurves; }

private:
    struct QueuedPlay
    {
        int playMode = 0;
        float fadeLength = 0;
        AnimationState* clone = nullptr;
    };

    bool CheckLegacyClip(AnimationClip& clip) const;
    AnimationState* CloneForQueue(AnimationState& state);
    void DeleteState(std::size_t index);
    void ReportNotFound(const std::string& name) const;
    void ReportNotAttached(const AnimationState& state) const;
    bool ProcessQueue();
    void SyncLayerTimes(int layer);
    void RefreshVisibility();
    void CheckVisibility();
    void UnregisterRendererCallbacks();
    static void OnRendererEvent(void* userData, Object* renderer, int eventKind);
    int InitialWrapMode(AnimationClip& clip) const;
    double Now() const;
    bool IsStateInList(const AnimationState& state) const;

    // Blending (AnimationBlending.cpp).
    void SampleAndApply();
    void ValidateBindings();
    void RebuildBindings();
    void SortStates();
    // False when more weighted states play than the 32 active slots hold.
    bool CollectActiveStates();
    void BlendActiveStates();
    void BlendAllStates();
    // Writes one curve's blend of states (weights already normalised).
    void ApplyBlend(std::size_t curve, AnimationState* const* states, const float* weights, std::size_t count,
                    Object*& pendingTarget);
    void ApplyRelativeStates();
    void ClearBoundCurves();

    PPtr<AnimationClip> m_Animation;
    std::vector<PPtr<AnimationClip>> m_Animations;
    int m_WrapMode = 0;
    bool m_PlayAutomatically = true;
    bool m_AnimatePhysics = false;
    int m_CullingType = 0;

    States m_States;
    std::vector<QueuedPlay> m_Queue;
    std::set<int> m_SyncLayers;
    bool m_Visible = false;
    std::vector<Object*> m_Renderers; // watched while the culling type is 1
    std::vector<BoundCurve> m_BoundCurves;
    std::vector<Transform*> m_AnimatedTransforms;
    AnimatedChannelMask m_ChannelMask = 0;
    int m_ChangeFlags = 0;
    AnimationState* m_ActiveStates[32] = {};
    int m_ActiveCount = 0;
    ListNode<Animation> m_ManagerNode;
};

// The frame and fixed-step lists of components and their update.
class AnimationManager
{
public:
    void AddFrame(Animation& animation) { m_Frame.PushBack(animation.GetManagerNode()); }
    void AddFixed(Animation& animation) { m_Fixed.PushBack(animation.GetManagerNode()); }
    // Updates the fixed list inside a fixed step, the frame list otherwise.
    void Update();
    void UpdateList(IntrusiveList<Animation>& list, double time);
    IntrusiveList<Animation>& GetFrameList() { return m_Frame; }
    IntrusiveList<Animation>& GetFixedList() { return m_Fixed; }

private:
    IntrusiveList<Animation> m_Frame;
    IntrusiveList<Animation> m_Fixed;
};

AnimationManager* GetAnimationManager();
void InitializeAnimationManager();
void CleanupAnimationManager();

} // namespace Orvex
