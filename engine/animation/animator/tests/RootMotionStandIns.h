#pragma once

// Stand-ins of the physics components that take an animator's root motion
// (the physics modules are not linked here): a rigidbody, moved through the
// physics interface, and a character controller that handles
// "OnAnimatorMoveBuiltin" itself.

#include "engine/core/messages/AnimatorMoveInfo.h"
#include "engine/core/messages/MessageIdentifier.h"
#include "tests/support/engine/StandInClass.h"

namespace Orvex
{
namespace standin
{
ORVEX_STAND_IN_CLASS(Rigidbody, Orvex::Component, kRigidbodyClassID)
ORVEX_STAND_IN_CLASS(CharacterController, Orvex::Component, kCharacterControllerClassID, static void InitializeClass();
                     void OnAnimatorMove(MessageData& data); AnimatorMoveInfo m_Last; int m_Calls = 0;)
} // namespace standin

void RegisterRootMotionStandIns();

} // namespace Orvex
