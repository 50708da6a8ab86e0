#pragma once

// Stand-ins of the physics components that take an animator's root motion
// (the physics modules are not linked here): a rigidbody, moved through the
// physics interface, and a character controller that handles
// "OnAnimatorMoveBuiltin" itself; and a script that handles "OnAnimatorIK".

#include "engine/core/messages/AnimatorMoveInfo.h"
#include "engine/core/messages/MessageIdentifier.h"
#include "tests/support/engine/StandInClass.h"

#include <functional>

namespace Orvex
{
namespace standin
{
ORVEX_STAND_IN_CLASS(Rigidbody, Orvex::Component, kRigidbodyClassID)
ORVEX_STAND_IN_CLASS(CharacterController, Orvex::Component, kCharacterControllerClassID, static void InitializeClass();
                     void OnAnimatorMove(MessageData& data); AnimatorMoveInfo m_Last; int m_Calls = 0;)
ORVEX_STAND_IN_CLASS(IKScript, Orvex::Component, kMonoBehaviourClassID, static void InitializeClass();
                     int QueryWantedMessages() override; void OnAnimatorIK(MessageData& data);
                     std::function<void(int)> onLayer;)
} // namespace standin

void RegisterRootMotionStandIns();

} // namespace Orvex
