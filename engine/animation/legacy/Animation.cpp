/*
 * Plays legacy animation clips on a game object by blending weighted, layered states. Clip
 * references in m_Animations become AnimationState objects in m_States on first use; play, fade
 * and queue calls then change weights, enabled flags and m_Queue without sampling. The
 * AnimationManager calls UpdateAnimation on the components linked in its frame or fixed list,
 * which advances time, deletes finished clones, starts queued plays and then samples. AddToManager
 * decides from enabled state, visibility and existing states whether a component is linked. The
 * component owns its states through raw pointers, so outside the destructor they are removed
 * through DeleteState.
 */
#include "engine/animation/legacy/Animation.h"

#include "engine/animation/legacy/AnimationClip.h"
#include "engine/base/Log.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/mesh/Renderer.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/player/TimeManager.h"
#include "engine/transfer/FieldRenaming.h"

#include <algorithm>
#include <limits>

namespace Orvex
{
namespace
{
// These bits share m_ChangeFlags with the masks returned by AnimationState::TakeDirtyMask, so
// their values must agree with the bits used there.
constexpr int kRebindFlag = 1;
constexpr int kResortFlag = 2;
// Makes a clone's name differ from its source's, so that FindState with the source's name does not
// return the clone.
const char kQueuedCloneSuffix[] = " - Queued Clone";
} // namespace

Animation::Animation(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode), m_ManagerNode(this) {}

Animation::~Animation()
{
    // The callbacks carry this object as user data, so they have to go before it does.
    UnregisterRendererCallbacks();
    for (AnimationState* state : m_States)
        delete state;
    m_States.clear();
    m_ManagerNode.RemoveFromList();
}

template <class TransferFunction>
void Animation::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Animation, "m_Animation", kMetaSettingsField);
    transfer.Transfer(m_Animations, "m_Animations", kMetaSettingsField);
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_PlayAutomatically, "m_PlayAutomatically", kMetaSettingsField);
    transfer.Transfer(m_AnimatePhysics, "m_AnimatePhysics");
    transfer.Align();
    // Values 2 and 3 read from data are folded into 1, as SetCullingType does, so the rest of the
    // class only has to tell 0 and 1 apart.
    transfer.Transfer(m_CullingType, "m_CullingType");
    if constexpr (TransferFunction::kIsReading)
        if (m_CullingType == 2 || m_CullingType == 3)
            m_CullingType = 1;
}

ORVEX_IMPLEMENT_CLASS(Animation)

double Animation::Now() const
{
    // Without a time manager the clock reads 0, so states can still be created.
    TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetCurTime() : 0.0;
}

AnimationClip* Animation::GetClip() const
{
    return m_Animation.Get();
}

bool Animation::CheckLegacyClip(AnimationClip& clip) const
{
    if (clip.GetAnimationType() == AnimationClip::kLegacy)
        return true;
    WarningStringObject(LogFormat("The AnimationClip '%s' used by the Animation component '%s' must be marked as "
                                  "Legacy.",
                                  clip.GetName(), GetName())
                            .c_str(),
                        clip.GetInstanceID());
    return false;
}

int Animation::InitialWrapMode(AnimationClip& clip) const
{
    // Wrap mode 0 means that the clip makes no choice of its own, and the component's mode is used
    // instead.
    return clip.GetWrapMode() != 0 ? clip.GetWrapMode() : m_WrapMode;
}

void Animation::BuildStates()
{
    // The work is done only while there are no states, so the lookups can call this each time. If
    // no clip was usable the list stays empty and the next call tries again.
    if (!m_States.empty() || m_Animations.empty())
        return;
    for (const PPtr<AnimationClip>& reference : m_Animations)
    {
        AnimationClip* clip = reference.Get();
        if (clip == nullptr || !CheckLegacyClip(*clip))
            continue;
        auto* state = new AnimationState();
        state->Init(clip->GetName(), clip, Now(), InitialWrapMode(*clip), false);
        m_States.push_back(state);
    }
    // SetCullingType and AwakeAfterLoad put off renderer tracking while there are no states, so it
    // is caught up here.
    if (m_CullingType == 1)
        RefreshVisibility();
    m_ChangeFlags |= kRebindFlag;
    // AddToManager refuses a component without states, so linking has to be tried again now that
    // they exist.
    AddToManager();
}

AnimationState* Animation::FindState(const std::string& name)
{
    BuildStates();
    // The first match in list order wins if a name occurs more than once.
    for (AnimationState* state : m_States)
        if (state->GetName() == name)
            return state;
    return nullptr;
}

int Animation::GetStateCount()
{
    BuildStates();
    return static_cast<int>(m_States.size());
}

AnimationState* Animation::GetStateAt(int index)
{
    BuildStates();
    return index >= 0 && index < static_cast<int>(m_States.size()) ? m_States[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

bool Animation::IsStateInList(const AnimationState& state) const
{
    // Compares addresses, so a state of the same name on another component does not count as
    // attached.
    return std::find(m_States.begin(), m_States.end(), &state) != m_States.end();
}

void Animation::ReportNotFound(const std::string& name) const
{
    ErrorStringObject(LogFormat("The animation state %s could not be played because it couldn't be found!\nPlease "
                                "attach an animation clip with the name '%s' or call this function only for existing "
                                "animations.",
                                name.c_str(), name.c_str())
                          .c_str(),
                      GetInstanceID());
}

void Animation::ReportNotAttached(const AnimationState& state) const
{
    ErrorStringObject(LogFormat("The animation state %s could not be played because it is not attached to the "
                                "animation component!\nYou have to provide an animation state that is attached to the "
                                "same animation component.",
                                state.GetName().c_str())
                          .c_str(),
                      GetInstanceID());
}

bool Animation::PlayByName(const std::string& name, int playMode)
{
    AnimationState* state = FindState(name);
    if (state == nullptr)
    {
        // A missing state is a failure, whatever the mode.
        ReportNotFound(name);
        return false;
    }
    // Enqueueing only makes a waiting clone, yet the call still returns true. In the other modes a
    // fade length of 0 makes the state take over at once.
    if (playMode == kPlayEnqueue)
        QueueState(*state, 0, kQueueAfterLayer, kPlayLayerOnly);
    else
        CrossFadeState(*state, 0, playMode, true);
    return true;
}

bool Animation::PlayDefault(int playMode)
{
    AnimationClip* clip = m_Animation.Get();
    if (clip == nullptr)
        return false;
    BuildStates();
    // Matches by clip object, so the default clip must also be listed in m_Animations. Otherwise
    // no state holds it, and the call logs a message and returns false.
    for (AnimationState* state : m_States)
        if (state->GetClip() == clip)
        {
            PlayState(*state, playMode);
            return true;
        }
    ReportLogEntry("Default clip could not be found in attached animations list.", 0, "", __LINE__, kLogModeInfo,
                   GetInstanceID());
    return false;
}

void Animation::PlayState(AnimationState& state, int playMode)
{
    if (playMode == kPlayEnqueue)
        QueueState(state, 0, kQueueAfterLayer, kPlayLayerOnly);
    else
        CrossFadeState(state, 0, playMode, true);
}

void Animation::CrossFadeByName(const std::string& name, float fadeLength, int playMode)
{
    if (AnimationState* state = FindState(name))
        CrossFadeState(*state, fadeLength, playMode, true);
    else
        ReportNotFound(name);
}

void Animation::BlendByName(const std::string& name, float targetWeight, float fadeLength)
{
    if (AnimationState* state = FindState(name))
        BlendState(*state, targetWeight, fadeLength);
    else
        ReportNotFound(name);
}

AnimationState* Animation::QueueByName(const std::string& name, float fadeLength, int queueMode, int playMode)
{
    if (AnimationState* state = FindState(name))
        return QueueState(*state, fadeLength, queueMode, playMode);
    ReportNotFound(name);
    return nullptr;
}

void Animation::CrossFadeState(AnimationState& target, float fadeLength, int playMode, bool dropQueued)
{
    // The bit with value 4 in the play mode widens the effect from the target's layer to all
    // layers.
    const bool allLayers = (playMode & 4) != 0;
    bool met = false;
    for (AnimationState* state : m_States)
    {
        if (!allLayers && state->GetLayer() != target.GetLayer())
            continue;
        if (state == &target)
        {
            met = true;
            state->SetEnabled(true);
            // Lengths of 0.001 or less count as instant: the target's weight jumps to 1 and the
            // other states stop. With a length of 0.3 the target moves to 1 while the others move
            // to 0 over the same 0.3.
            if (fadeLength > 0.001f)
                state->SetWeightTarget(1, fadeLength, false);
            else
                state->SetWeight(1, false);
            state->SetAutoFadeLength(fadeLength);
        }
        else if (fadeLength > 0.001f)
        {
            state->SetWeightTarget(0, fadeLength, true);
        }
        else
        {
            state->Stop();
            state->SetWeight(0, false);
        }
    }
    if (dropQueued)
    {
        // Dropped clones leave the queue now but are only flagged for deletion, which the next
        // UpdateAnimation carries out. m_States therefore keeps its entries during this call.
        for (std::size_t i = 0; i < m_Queue.size();)
        {
            AnimationState* clone = m_Queue[i].clone;
            if (allLayers || clone->GetLayer() == target.GetLayer())
            {
                clone->Stop();
                clone->SetFlag(AnimationState::kIsClone, true);
                clone->SetFlag(AnimationState::kDestroyAfterStop, true);
                m_Queue.erase(m_Queue.begin() + static_cast<std::ptrdiff_t>(i));
            }
            else
            {
                ++i;
            }
        }
    }
    if (!met)
        ReportNotAttached(target);
}

void Animation::BlendState(AnimationState& state, float targetWeight, float fadeLength)
{
    // Checked before anything is changed. Unlike a cross-fade, a blend leaves the weights of the
    // other states alone.
    if (!IsStateInList(state))
    {
        ReportNotAttached(state);
        return;
    }
    state.SetEnabled(true);
    state.SetWeightTarget(targetWeight, fadeLength, false);
    state.SetAutoFadeLength(fadeLength);
}

AnimationState* Animation::CloneForQueue(AnimationState& state)
{
    if (!IsStateInList(state))
        return nullptr;
    auto* clone = new AnimationState();
    // The clone is a state of its own with its own time and weight, so a clip can be queued behind
    // itself while the source is still playing.
    clone->Init(state.GetName() + kQueuedCloneSuffix, state.GetClip(), Now(), state.GetWrapMode(), true);
    clone->SetParentName(state.GetName());
    clone->SetLayer(state.GetLayer());
    clone->ShareCurveMap(state);
    // Clears whatever the setup calls above marked as changed; the new list entry is announced
    // through the resort flag instead.
    clone->ClearDirtyMask();
    m_States.push_back(clone);
    m_ChangeFlags |= kResortFlag;
    return clone;
}

AnimationState* Animation::QueueState(AnimationState& state, float fadeLength, int queueMode, int playMode)
{
    AnimationState* clone = CloneForQueue(state);
    if (clone == nullptr)
    {
        ReportNotAttached(state);
        return nullptr;
    }
    clone->SetFlag(AnimationState::kIsClone, true);
    // Any mode other than kQueueAfterLayer starts the clone at once, and that cross-fade drops the
    // plays queued on the affected layers. The new clone is not among them, since it was never put
    // into m_Queue.
    if (queueMode != kQueueAfterLayer)
        CrossFadeState(*clone, fadeLength, playMode, true);
    else
        m_Queue.push_back({playMode, fadeLength, clone});
    return clone;
}

void Animation::DeleteState(std::size_t index)
{
    // Queue records point to the state and clones may share its curve map, so both are dealt with
    // before the delete. Later states move down by one index, which a caller looping over m_States
    // must allow for.
    AnimationState* state = m_States[index];
    m_Queue.erase(std::remove_if(m_Queue.begin(), m_Queue.end(), [&](const QueuedPlay& q) { return q.clone == state; }),
                  m_Queue.end());
    // Clones share the curve map of the state they came from.
    if (state->HasFlag(AnimationState::kOwnsCurveMap))
        for (AnimationState* other : m_States)
            if (other != state && other->GetCurveMap() == state->GetCurveMap())
                other->FreeCurveMap();
    m_States.erase(m_States.begin() + static_cast<std::ptrdiff_t>(index));
    delete state;
    m_ActiveCount = 0;
    m_ChangeFlags |= kRebindFlag;
}

void Animation::StopAll()
{
    for (AnimationState* state : m_States)
        state->Stop();
    // The clones still waiting are deleted with their records, so repeated
    // queue-then-stop does not grow the state list.
    std::vector<AnimationState*> dropped;
    // The pointers are copied out first because DeleteState edits m_Queue itself and would disturb
    // a loop over it.
    for (const QueuedPlay& play : m_Queue)
        dropped.push_back(play.clone);
    m_Queue.clear();
    for (AnimationState* clone : dropped)
    {
        // The index is looked up anew for each clone, since the deletion before it may have
        // shifted the list.
        auto it = std::find(m_States.begin(), m_States.end(), clone);
        if (it != m_States.end())
            DeleteState(static_cast<std::size_t>(it - m_States.begin()));
    }
}

void Animation::StopByName(const std::string& name)
{
    for (AnimationState* state : m_States)
    {
        // A queued clone answers to the name of its source, so stopping "Walk" also stops a
        // running "Walk - Queued Clone".
        const std::string& compared =
            state->HasFlag(AnimationState::kIsQueuedClone) ? state->GetParentName() : state->GetName();
        if (compared == name)
            state->Stop();
    }
    // Clones of this name that are still waiting are deleted as in StopAll, while other queued
    // plays keep their place.
    std::vector<AnimationState*> dropped;
    for (std::size_t i = 0; i < m_Queue.size();)
    {
        if (m_Queue[i].clone->GetParentName() == name)
        {
            dropped.push_back(m_Queue[i].clone);
            m_Queue.erase(m_Queue.begin() + static_cast<std::ptrdiff_t>(i));
        }
        else
        {
            ++i;
        }
    }
    for (AnimationState* clone : dropped)
    {
        auto it = std::find(m_States.begin(), m_States.end(), clone);
        if (it != m_States.end())
            DeleteState(static_cast<std::size_t>(it - m_States.begin()));
    }
}

void Animation::RewindAll()
{
    for (AnimationState* state : m_States)
        state->SetTime(0);
}

void Animation::RewindByName(const std::string& name)
{
    // A rewind does not build the states through FindState: while none exist there is nothing to
    // rewind.
    if (m_States.empty())
        return;
    if (AnimationState* state = FindState(name))
        state->SetTime(0);
}

bool Animation::IsPlayingAny() const
{
    for (const AnimationState* state : m_States)
        if (state->IsEnabled())
            return true;
    return false;
}

bool Animation::IsPlayingName(const std::string& name)
{
    // FindState may build the states, which is why this query is not const. A running clone counts
    // under its source's name even if the source has stopped.
    if (AnimationState* state = FindState(name); state != nullptr && state->IsEnabled())
        return true;
    for (const AnimationState* state : m_States)
        if (state->HasFlag(AnimationState::kIsQueuedClone) && state->GetParentName() == name && state->IsEnabled())
            return true;
    return false;
}

void Animation::SetWrapModeAll(int mode)
{
    // Kept as the default for states made later from clips with wrap mode 0. Existing states are
    // overwritten whatever their clip says.
    m_WrapMode = mode;
    for (AnimationState* state : m_States)
        state->SetWrapMode(mode);
}

void Animation::AddClip(AnimationClip& sourceClip, const std::string& name, int firstFrame, int lastFrame,
                        bool addLoopFrame)
{
    if (!CheckLegacyClip(sourceClip))
        return;
    // The two extreme int values together ask for the whole clip; an added loop frame still forces
    // a cut copy.
    const bool whole = firstFrame == std::numeric_limits<int>::min() && lastFrame == std::numeric_limits<int>::max() &&
                       !addLoopFrame;
    AnimationClip* used = &sourceClip;
    if (!whole || name != sourceClip.GetName())
    {
        // A run-time copy carries the new name (and only the asked frames).
        used = ProduceObject<AnimationClip>();
        CopySerialized(sourceClip, *used);
        used->SetName(name.c_str());
        if (!whole)
        {
            // Frame numbers become seconds: at a rate of 30, frames 15 to 45 give the range 0.5 to
            // 1.5. The curves brought along by CopySerialized are cleared before the range is
            // copied in.
            const float rate = sourceClip.GetSampleRate();
            used->ClearCurves();
            used->CopyCurveRange(sourceClip, static_cast<float>(firstFrame) / rate,
                                 static_cast<float>(lastFrame) / rate, addLoopFrame);
        }
    }
    AnimationClip& clip = *used;
    // A reference with the same name is replaced in place, so adding under a used name makes no
    // second entry. References that resolve to null are passed over.
    auto entry = std::find_if(m_Animations.begin(), m_Animations.end(), [&](const PPtr<AnimationClip>& reference) {
        AnimationClip* existing = reference.Get();
        return existing != nullptr && name == existing->GetName();
    });
    if (entry != m_Animations.end())
        *entry = &clip;
    else
        m_Animations.emplace_back(&clip);
    // While there are no states, BuildStates will make this one together with the others on first
    // use.
    if (m_States.empty())
        return;
    m_ChangeFlags |= kRebindFlag;
    // A state of this name may still hold the replaced clip, so it goes before the new one is
    // added. The loop ends right after DeleteState, so the shifted indices are not used.
    for (std::size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i]->GetName() == name)
        {
            DeleteState(i);
            break;
        }
    auto* state = new AnimationState();
    state->Init(name, &clip, Now(), InitialWrapMode(clip), false);
    m_States.push_back(state);
}

void Animation::RemoveClipObject(AnimationClip& clip)
{
    const std::size_t before = m_Animations.size();
    // Walks backwards so that an erase moves only entries already visited. Comparing instance IDs
    // needs no resolved clip.
    for (std::size_t i = m_Animations.size(); i-- > 0;)
        if (m_Animations[i].GetInstanceID() == clip.GetInstanceID())
            m_Animations.erase(m_Animations.begin() + static_cast<std::ptrdiff_t>(i));
    // An unchanged size means that the clip was not listed, and the states are then left alone.
    if (m_Animations.size() == before)
        return;
    // Matching by clip also catches queued clones, which hold the same clip under another name.
    for (std::size_t i = m_States.size(); i-- > 0;)
        if (m_States[i]->GetClip() == &clip)
            DeleteState(i);
    m_ChangeFlags |= kRebindFlag;
}

void Animation::RemoveClipByName(const std::string& name)
{
    const std::size_t before = m_Animations.size();
    for (std::size_t i = m_Animations.size(); i-- > 0;)
    {
        // A reference that resolves to null has no name to compare and stays in the list.
        AnimationClip* clip = m_Animations[i].Get();
        if (clip != nullptr && name == clip->GetName())
            m_Animations.erase(m_Animations.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (m_Animations.size() == before)
        return;
    for (std::size_t i = m_States.size(); i-- > 0;)
        if (m_States[i]->GetName() == name)
            DeleteState(i);
    m_ChangeFlags |= kRebindFlag;
}

bool Animation::ProcessQueue()
{
    bool mustSample = false;
    for (std::size_t i = 0; i < m_Queue.size();)
    {
        const QueuedPlay play = m_Queue[i];
        const bool allLayers = (play.playMode & 4) != 0;
        // Becomes the longest remaining time among the enabled states that this play has to wait
        // for. It stays 0 when there are none, so the play can start at once.
        float awaited = 0;
        for (const AnimationState* state : m_States)
        {
            if (!state->IsEnabled() || (!allLayers && state->GetLayer() != play.clone->GetLayer()))
                continue;
            // Only the default and once modes are taken to end. The others count as infinite, so a
            // looping state holds the queue back for as long as it is enabled.
            const int mode = state->GetWrapMode();
            const float remaining = (mode == kWrapDefault || mode == kWrapOnce)
                                        ? static_cast<float>(state->GetClipRange().second - state->GetTime())
                                        : std::numeric_limits<float>::infinity();
            awaited = std::max(awaited, remaining);
        }
        // Starts early enough for the fade to overlap the end: with a clip range ending at 2.0, a
        // time of 1.5 and a fade of 0.5, the remaining 0.5 is just short enough.
        if (awaited <= play.fadeLength)
        {
            // The last argument keeps the queue: dropping it here would erase entries while this
            // loop indexes them and flag this very clone for deletion. Once enabled, the clone
            // counts as a running state for the next entry, so plays queued on one layer follow
            // one another.
            CrossFadeState(*play.clone, play.fadeLength, play.playMode, false);
            m_Queue.erase(m_Queue.begin() + static_cast<std::ptrdiff_t>(i));
            mustSample = true;
        }
        else
        {
            ++i;
        }
    }
    return mustSample;
}

void Animation::SyncLayerTimes(int layer)
{
    // Brings the layer's states to one common phase by averaging speed and time as fractions of
    // the range end. Two states of speed 1 and weight 0.5 with ends 1 and 2 average to 0.5 + 0.25
    // = 0.75 cycles per second, so they step at 0.75 and 1.5 and finish a cycle together.
    float weights = 0, speeds = 0, times = 0;
    for (const AnimationState* state : m_States)
    {
        if (!state->IsEnabled() || state->GetLayer() != layer)
            continue;
        const float w = std::max(state->GetWeight(), 0.0f);
        const float stop = state->GetClipRange().second;
        weights += w;
        speeds += w * state->GetSpeed() / stop;
        times += w * static_cast<float>(state->GetTime()) / stop;
    }
    // With almost no weight in the layer the divisions below would have nothing meaningful to
    // average, so the states keep their own times.
    if (weights <= 0.0001f)
        return;
    for (AnimationState* state : m_States)
    {
        if (!state->IsEnabled() || state->GetLayer() != layer)
            continue;
        const float stop = state->GetClipRange().second;
        state->SetStepSpeed(speeds / weights * stop);
        state->SetTime(times / weights * stop);
    }
}

void Animation::UpdateAnimation(double globalTime)
{
    // Done before the states advance, so that they step from the common phase at the common rate.
    for (int layer : m_SyncLayers)
        SyncLayerTimes(layer);
    bool mustSample = false;
    // States that ended in this pass. They are no longer counted on to be enabled, so they are put
    // into a forced sample around SampleAndApply to contribute once more.
    std::vector<AnimationState*> justStopped;
    for (std::size_t i = 0; i < m_States.size();)
    {
        AnimationState* state = m_States[i];
        // The destroy flag is tested after UpdateTime, so it is seen even if that call sets it. A
        // flagged state is deleted below and must not leave a dangling pointer in justStopped.
        if (state->IsEnabled() && state->UpdateTime(globalTime, *this) &&
            !state->HasFlag(AnimationState::kDestroyAfterStop))
            justStopped.push_back(state);
        if (state->GetClip() != nullptr && state->IsEnabled() && state->GetWeight() > 0.0001f)
            mustSample = true;
        // Taken before a possible delete, or the changes the state still had to report would be
        // lost with it.
        m_ChangeFlags |= state->TakeDirtyMask();
        if (state->HasFlag(AnimationState::kDestroyAfterStop))
        {
            // The next state moves into slot i, so the index is not advanced.
            DeleteState(i);
            m_ChangeFlags |= kResortFlag;
            m_ActiveCount = 0;
            continue;
        }
        ++i;
    }
    // ProcessQueue stands on the left so that it runs even if mustSample is already true. The new
    // clones it enables are then part of this pass's sample.
    mustSample = ProcessQueue() || mustSample;
    if (!justStopped.empty())
    {
        for (AnimationState* state : justStopped)
            state->BeginForcedSample();
        SampleAndApply();
        for (AnimationState* state : justStopped)
            state->EndForcedSample();
    }
    else if (mustSample)
    {
        SampleAndApply();
    }
}

void Animation::SampleNow()
{
    // Applies the states at their present times: nothing advances and the queue is not looked at.
    // The dirty masks are still collected, so that changes made since the last update are known to
    // the sampling.
    bool any = false;
    for (AnimationState* state : m_States)
    {
        if (state->GetClip() != nullptr && state->IsEnabled() && state->GetWeight() > 0.0001f)
            any = true;
        m_ChangeFlags |= state->TakeDirtyMask();
    }
    if (any)
        SampleAndApply();
}

void Animation::SetCullingType(int type)
{
    if (type == 2 || type == 3)
        type = 1;
    // Type 0 ignores visibility, while type 1 follows renderer callbacks. What the old type set up
    // is undone first, while m_CullingType still names it.
    if (m_CullingType == 0)
        RemoveFromManager();
    else if (m_CullingType == 1)
        UnregisterRendererCallbacks();
    m_CullingType = type;
    if (type == 1 && !m_States.empty())
        RefreshVisibility();
    // Under the old type the component may have been unlinked for being invisible. Type 0 does not
    // ask for that, so it gets a new chance to be linked.
    if (type == 0 && !m_ManagerNode.IsInList())
        AddToManager();
}

void Animation::UnregisterRendererCallbacks()
{
    for (Object* renderer : m_Renderers)
        RemoveEventCallback(*renderer, &Animation::OnRendererEvent, this);
    m_Renderers.clear();
}

void Animation::RefreshVisibility()
{
    // Dropping the old registrations first keeps a repeated call from registering a renderer
    // twice.
    UnregisterRendererCallbacks();
    std::vector<Transform*> pending;
    if (GetGameObjectPtr() != nullptr)
        pending.push_back(GetGameObject().QueryTransform());
    while (!pending.empty())
    {
        Transform* transform = pending.back();
        pending.pop_back();
        if (transform == nullptr)
            continue;
        if (Component* renderer = transform->GetGameObject().QueryComponentDerivedFrom(kRendererClassID))
        {
            m_Renderers.push_back(renderer);
            AddEventCallback(*renderer, &Animation::OnRendererEvent, this);
        }
        // Pushed in reverse, so that the stack hands the children out in their own order.
        for (int i = transform->GetChildrenCount(); i-- > 0;)
            pending.push_back(transform->GetChild(i));
    }
    CheckVisibility();
}

void Animation::CheckVisibility()
{
    // Without a tracked renderer the result is false, and AddToManager then keeps the component
    // out unless its culling type is 0.
    bool visible = false;
    for (Object* renderer : m_Renderers)
        visible = visible || static_cast<Renderer*>(renderer)->IsVisible();
    SetVisible(visible);
}

void Animation::OnRendererEvent(void* userData, Object* renderer, int eventKind)
{
    auto* animation = static_cast<Animation*>(userData);
    switch (eventKind)
    {
    case 0:
        // One visible renderer is enough, so the others need not be asked.
        animation->SetVisible(true);
        break;
    case 1:
        // This renderer alone cannot decide that the component is hidden, as another one may still
        // be visible.
        animation->CheckVisibility();
        break;
    case kObjectWillBeDestroyedEvent: {
        // The dying renderer leaves the list before CheckVisibility, which dereferences the
        // entries. Their order does not matter, so the last one fills the gap.
        auto& renderers = animation->m_Renderers;
        auto it = std::find(renderers.begin(), renderers.end(), renderer);
        if (it != renderers.end())
        {
            *it = renderers.back();
            renderers.pop_back();
        }
        animation->CheckVisibility();
        break;
    }
    default:
        break;
    }
}

void Animation::SetVisible(bool visible)
{
    m_Visible = visible;
    // A component that has just been linked is updated at once; otherwise it would show its old
    // pose until the manager's next pass.
    const bool wasLinked = m_ManagerNode.IsInList();
    AddToManager();
    if (m_ManagerNode.IsInList() && !wasLinked)
        UpdateAnimation(Now());
}

void Animation::AddToManager()
{
    // Unlinking first makes each call a fresh decision: a component that no longer qualifies stays
    // out, and one whose m_AnimatePhysics has changed moves to the other list.
    m_ManagerNode.RemoveFromList();
    AnimationManager* manager = GetAnimationManager();
    if (manager == nullptr || !GetEnabled() || (!m_Visible && m_CullingType != 0) || GetGameObjectPtr() == nullptr ||
        !GetGameObject().IsActiveInHierarchy() || m_States.empty())
        return;
    if (m_AnimatePhysics)
        manager->AddFixed(*this);
    else
        manager->AddFrame(*this);
}

void Animation::RemoveFromManager()
{
    m_ManagerNode.RemoveFromList();
}

void Animation::SetAnimatePhysics(bool animatePhysics)
{
    m_AnimatePhysics = animatePhysics;
    // An unlinked component needs nothing here, because the flag is read when it is next linked.
    if (m_ManagerNode.IsInList())
        AddToManager();
}

void Animation::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    UnregisterRendererCallbacks();
    // While there are no states, BuildStates takes care of the renderers later.
    if (m_CullingType == 1 && !m_States.empty())
        RefreshVisibility();
    // A mode whose only set bit is 2 does not start the default clip, while 1, 4 and 8 do.
    // PlayDefault also builds the states, which links the component.
    if (m_PlayAutomatically && (static_cast<int>(mode) & 0xd) != 0 && GetGameObjectPtr() != nullptr &&
        GetGameObject().IsActiveInHierarchy())
        PlayDefault(kPlayAllLayers);
}

void Animation::Deactivate(DeactivateOperation operation)
{
    // Operation 1 leaves everything running; not even the base class is told.
    if (static_cast<int>(operation) == 1)
        return;
    Super::Deactivate(operation);
    StopAll();
    if (!m_BoundCurves.empty())
    {
        // The rebind flag goes with the clearing, so that the curves are known to need binding
        // again when the component is next sampled.
        ClearBoundCurves();
        m_ChangeFlags |= kRebindFlag;
    }
}

// ---------------------------------------------------------------------------
// Manager

namespace
{
AnimationManager* g_AnimationManager = nullptr;

void AnimationFrameHook()
{
    if (g_AnimationManager != nullptr)
        g_AnimationManager->Update();
}
} // namespace

AnimationManager* GetAnimationManager()
{
    return g_AnimationManager;
}

void AnimationManager::UpdateList(IntrusiveList<Animation>& list, double time)
{
    // The nodes are moved to a working list and handed back one by one before their update. An
    // update may thus unlink its own component or others without breaking the walk, and a
    // component newly linked to the list waits for the next pass.
    IntrusiveList<Animation> working;
    working.Append(list);
    while (ListNode<Animation>* node = working.First())
    {
        list.PushBack(*node);
        node->GetOwner()->UpdateAnimation(time);
    }
}

void AnimationManager::Update()
{
    TimeManager* timeManager = GetTimeManager();
    if (timeManager == nullptr)
        return;
    const double time = timeManager->GetCurTime();
    // One hook serves both lists: a call inside a fixed step updates the physics-driven
    // components, any other call the per-frame ones.
    UpdateList(timeManager->IsInsideFixedStep() ? m_Fixed : m_Frame, time);
}

void InitializeAnimationManager()
{
    // A repeated call keeps the existing manager together with the components linked in it.
    if (g_AnimationManager == nullptr)
        g_AnimationManager = new AnimationManager();
    GetPlayerLoopHooks().animationUpdate = &AnimationFrameHook;
}

void CleanupAnimationManager()
{
    // If another function has since taken over the hook, it is left in place.
    if (GetPlayerLoopHooks().animationUpdate == &AnimationFrameHook)
        GetPlayerLoopHooks().animationUpdate = nullptr;
    delete g_AnimationManager;
    // Reset so that GetAnimationManager returns null from now on, which AddToManager and the frame
    // hook both check for.
    g_AnimationManager = nullptr;
}

void Animation::InitializeClass()
{
    // Both this hook and the manager are taken down again by CleanupClass.
    SetClipChangedHook(&NotifyStatesOfClipChange);
    InitializeAnimationManager();
    // The last name is the one Transfer uses for the field, so the two places have to change
    // together.
    RegisterFieldRenaming("Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics");
    RegisterFieldRenaming("Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible");
}

void Animation::CleanupClass()
{
    SetClipChangedHook(nullptr);
    CleanupAnimationManager();
}

} // namespace Orvex
