/*
 * Builds a skeleton of game objects below the rider from the test avatar's nodes and puts an
 * animator on the rider that plays a humanoid controller with "Run" switched on. Animate advances
 * that one animator by hand, and the getters then read the root motion it left behind. The avatar
 * and controller belong to RunningRider, while the bones and the animator belong to the rider's
 * hierarchy, which has to be destroyed first.
 */
#include "engine/physics/tests/rootmotion/RunningRider.h"

#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/AnimatorModule.h"
#include "engine/animation/animator/tests/support/TestRider.h"
#include "engine/animation/controller/AnimatorController.h"
#include "engine/animation/controller/AnimatorControllerModule.h"
#include "engine/animation/controller/Avatar.h"
#include "engine/animation/legacy/LegacyAnimationModule.h"
#include "engine/animation/tests/support/TestAvatar.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/mesh/MeshModule.h"
#include "engine/core/messages/AnimatorMoveInfo.h"
#include "engine/player/PlayerClasses.h"
#include "engine/render/RenderModule.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/text/TextModule.h"
#include "engine/textures/TexturesModule.h"
#include "tests/support/engine/TestGameObjects.h"

#include <vector>

namespace Orvex::physics_test
{
// Defined here so that the animation types stay out of the header; the destructor must stay in
// this file too, as unique_ptr needs the full type to delete it. The animator is only borrowed
// from the rider object.
struct RunningRider::Parts
{
    Avatar* avatar = nullptr;
    animation_test::RiderController humanoid{};
    Animator* animator = nullptr;
};

RunningRider::RunningRider(GameObject& rider) : m_Parts(std::make_unique<Parts>())
{
    const std::vector<animation_test::TestAvatarNode> nodes = animation_test::TestAvatarNodes();
    // bones[n] is the object for nodes[n]. "Rig" takes the place of node 0, so the loop starts at
    // 1, and a node's parent must come before it in the list or bones[parent] would not exist yet.
    std::vector<Transform*> bones{engine_test::NewGameObject("Rig", rider.QueryTransform()).QueryTransform()};
    for (std::size_t n = 1; n < nodes.size(); ++n)
    {
        Transform& bone = *engine_test::NewGameObject(nodes[n].name.c_str(), bones[nodes[n].parent]).QueryTransform();
        const xform& rest = nodes[n].rest;
        bone.SetLocalPosition(Vector3f(rest.t.x, rest.t.y, rest.t.z));
        bone.SetLocalRotation(Quaternionf(rest.q.x, rest.q.y, rest.q.z, rest.q.w));
        bones.push_back(&bone);
    }
    m_Parts->avatar = &animation_test::NewTestAvatarAsset();
    m_Parts->humanoid = animation_test::NewHumanoidRiderController();
    Animator& animator = engine_test::AddNew<Animator>(rider);
    animator.SetAvatar(m_Parts->avatar);
    animator.SetController(m_Parts->humanoid.controller);
    animator.AwakeAfterLoad(kAwakeDefault);
    // Set last, once the animator has its avatar and controller and has been awoken.
    animator.SetBool(Animator::StringToHash("Run"), true);
    m_Parts->animator = &animator;
}

RunningRider::~RunningRider()
{
    // By now the animator may be gone with its hierarchy, so m_Parts->animator must not be used
    // here.
    animation_test::DestroyRiderController(m_Parts->humanoid);
    DestroySingleObject(m_Parts->avatar);
}

void RunningRider::Animate(float delta)
{
    Animator* list[] = {m_Parts->animator};
    Animator::UpdateAnimators(list, 1, delta, true, true, delta);
}

float RunningRider::DeltaX() const
{
    return m_Parts->animator->GetDeltaPosition().x;
}

Quaternionf RunningRider::RootRotation() const
{
    return m_Parts->animator->GetRootRotation();
}

void RegisterRiderClasses()
{
    // The braced list deduces a single pointer type, so a function added here needs the same
    // signature as the others. They run in the order written.
    for (auto* registerClasses : {&RegisterTexturesClasses, &RegisterTextClasses, &RegisterShadersClasses,
                                  &RegisterRenderClasses, &RegisterMeshClasses, &RegisterPlayerClassCallbacks,
                                  &RegisterLegacyAnimationClasses,
                                  &RegisterAnimatorControllerClasses, &RegisterAnimatorClasses})
        registerClasses();
}

} // namespace Orvex::physics_test
