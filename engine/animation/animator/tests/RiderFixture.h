/*
 * Gives each test its own hierarchy and controller and frees both when the test ends. A test calls
 * AddAnimator on one of the objects, steps it with Frame, and reads the outcome through HipsX,
 * since the controller's clips move the child and not the root.
 */
#pragma once

// The generic test rider: "Rider" with a "Hips" child, the two-state rider
// controller, and one frame of an animator (prepare and evaluate).

#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/tests/support/TestRider.h"
#include "engine/animation/controller/AnimatorController.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

namespace Orvex::animation_test
{
class RiderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Root = &engine_test::NewGameObject("Rider");
        m_Hips = &engine_test::NewGameObject("Hips", m_Root->QueryTransform());
        m_Rider = NewRiderController();
        m_Controller = m_Rider.controller;
    }
    void TearDown() override
    {
        // The hierarchy goes first and takes its animators with it, so none of them still points
        // at the controller when that and its clips are destroyed.
        engine_test::DestroyHierarchy(*m_Root);
        DestroyRiderController(m_Rider);
    }

    Animator& AddAnimator(GameObject& gameObject, RuntimeAnimatorController& controller,
                          int updateMode = Animator::kUpdateNormal)
    {
        Animator& animator = engine_test::AddNew<Animator>(gameObject);
        animator.SetUpdateMode(updateMode);
        animator.SetController(&controller);
        animator.AwakeAfterLoad(kAwakeDefault);
        return animator;
    }
    static void Frame(Animator& animator, float delta)
    {
        Animator* list[] = {&animator};
        Animator::UpdateAnimators(list, 1, delta, true, true, delta);
    }
    float HipsX() const { return m_Hips->QueryTransform()->GetLocalPosition().x; }

    GameObject* m_Root = nullptr;
    GameObject* m_Hips = nullptr;
    RiderController m_Rider{};
    // The same object as m_Rider.controller, freed through m_Rider and not on its own.
    AnimatorController* m_Controller = nullptr;
};

} // namespace Orvex::animation_test
