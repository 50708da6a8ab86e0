#pragma once

// The animators that run, in two lists by time base (frame: update modes 0
// and 2; fixed step: mode 1), and the four player-loop steps that drive
// them: prepare and evaluate around the fixed physics step, prepare and
// evaluate once a frame after the scripts' Update.

#include <cstddef>
#include <vector>

namespace Orvex
{
class Animator;

class AnimatorManager
{
public:
    // Refused unless the animator is enabled, active and has a controller.
    void Add(Animator& animator);
    void Remove(Animator& animator);

    void FixedPrepare();
    void FixedEvaluate();
    void Prepare();
    void Evaluate();

    const std::vector<Animator*>& GetNormalList() const { return m_Normal; }
    const std::vector<Animator*>& GetPhysicsList() const { return m_Physics; }

private:
    std::vector<Animator*> m_Normal;
    std::vector<Animator*> m_Physics;
};

AnimatorManager* GetAnimatorManager();
// Creates the manager and installs its steps in the player loop.
void CreateAnimatorManager();
void DestroyAnimatorManager();

} // namespace Orvex
