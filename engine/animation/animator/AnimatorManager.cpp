/*
 * Drives the running animators from four player-loop hooks. Each hook is a free function that
 * forwards to the one global manager, which checks the time and hands a whole list to
 * Animator::UpdateAnimators with either the prepare or the evaluate flag set. An animator stores
 * its own position in each list, so removal needs no search but doesn't keep the order.
 */
#include "engine/animation/animator/AnimatorManager.h"

#include "engine/animation/animator/Animator.h"
#include "engine/core/scene/GameObject.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/player/TimeManager.h"

#include <cmath>

namespace Orvex
{
namespace
{
AnimatorManager* g_AnimatorManager = nullptr;

// Expects an animator that is not in the list yet, since its index can remember only one position.
void Append(std::vector<Animator*>& list, std::int32_t& index, Animator& animator)
{
    index = static_cast<std::int32_t>(list.size());
    list.push_back(&animator);
}

// Fills the gap with the last entry: removing A from [A, B, C] gives [C, B] and C's index becomes
// 0. The physics flag must match the list, or the moved animator gets the wrong index changed.
void Take(std::vector<Animator*>& list, std::int32_t& index, bool physics)
{
    if (index == -1)
        return;
    Animator* last = list.back();
    list[static_cast<std::size_t>(index)] = last;
    (physics ? last->PhysicsListIndex() : last->NormalListIndex()) = index;
    list.pop_back();
    // Must come after the write through last, which may be this same animator.
    index = -1;
}

// A time scale of 0 makes the scaled delta 0, yet frames still pass while real time advances, so
// animators on unscaled time can go on.
bool ShouldUpdate(const TimeManager& time)
{
    return time.GetDeltaTime() > 0.0f ||
           (std::fabs(time.GetTimeScale()) < 1e-6f && time.GetUnscaledDeltaTime() > 0.0);
}

void FixedPrepareStep()
{
    if (g_AnimatorManager)
        g_AnimatorManager->FixedPrepare();
}
void FixedEvaluateStep()
{
    if (g_AnimatorManager)
        g_AnimatorManager->FixedEvaluate();
}
void PrepareStep()
{
    if (g_AnimatorManager)
        g_AnimatorManager->Prepare();
}
void EvaluateStep()
{
    if (g_AnimatorManager)
        g_AnimatorManager->Evaluate();
}
} // namespace

void AnimatorManager::Add(Animator& animator)
{
    GameObject* gameObject = animator.GetGameObjectPtr();
    if (!animator.GetEnabled() || !gameObject || !gameObject->IsActiveInHierarchy() || !animator.GetController())
        return;
    if (animator.GetUpdateMode() == Animator::kUpdatePhysics)
        Append(m_Physics, animator.PhysicsListIndex(), animator);
    else
        Append(m_Normal, animator.NormalListIndex(), animator);
}

// Tries both lists by stored index, not by update mode, so it still works when the mode was
// changed after Add.
void AnimatorManager::Remove(Animator& animator)
{
    Take(m_Normal, animator.NormalListIndex(), false);
    Take(m_Physics, animator.PhysicsListIndex(), true);
}

void AnimatorManager::FixedPrepare()
{
    const TimeManager* time = GetTimeManager();
    if (time && !m_Physics.empty() && time->GetFixedDeltaTime() != 0.0f)
        Animator::UpdateAnimators(m_Physics.data(), m_Physics.size(), time->GetFixedDeltaTime(), true, false, 0.0f);
}

void AnimatorManager::FixedEvaluate()
{
    const TimeManager* time = GetTimeManager();
    if (time && !m_Physics.empty() && time->GetFixedDeltaTime() != 0.0f)
        Animator::UpdateAnimators(m_Physics.data(), m_Physics.size(), time->GetFixedDeltaTime(), false, true, 0.0f);
}

void AnimatorManager::Prepare()
{
    const TimeManager* time = GetTimeManager();
    if (time && !m_Normal.empty() && ShouldUpdate(*time))
        Animator::UpdateAnimators(m_Normal.data(), m_Normal.size(), time->GetDeltaTime(), true, false,
                                  static_cast<float>(time->GetUnscaledDeltaTime()));
}

// Uses the same time test as Prepare, so that both steps of a frame run or are skipped together.
void AnimatorManager::Evaluate()
{
    const TimeManager* time = GetTimeManager();
    if (time && !m_Normal.empty() && ShouldUpdate(*time))
        Animator::UpdateAnimators(m_Normal.data(), m_Normal.size(), time->GetDeltaTime(), false, true,
                                  static_cast<float>(time->GetUnscaledDeltaTime()));
}

AnimatorManager* GetAnimatorManager()
{
    return g_AnimatorManager;
}

void CreateAnimatorManager()
{
    if (!g_AnimatorManager)
        g_AnimatorManager = new AnimatorManager();
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.animatorFixedFirstPass = &FixedPrepareStep;
    hooks.animatorFixedSecondPass = &FixedEvaluateStep;
    hooks.animatorFirstPass = &PrepareStep;
    hooks.animatorSecondPass = &EvaluateStep;
}

void DestroyAnimatorManager()
{
    // The first-pass hook stands for all four: if another function has replaced it, none of them
    // is cleared.
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    if (hooks.animatorFirstPass == &PrepareStep)
    {
        hooks.animatorFixedFirstPass = nullptr;
        hooks.animatorFixedSecondPass = nullptr;
        hooks.animatorFirstPass = nullptr;
        hooks.animatorSecondPass = nullptr;
    }
    delete g_AnimatorManager;
    g_AnimatorManager = nullptr;
}

} // namespace Orvex
