/*
 * Declares a small class tree for rule tests: renderers, colliders, joints, bodies and audio
 * classes made by a macro, and one handwritten component with references and a destruction
 * callback. RegisterRuleTestClasses has to be called before the tests add such components by ID.
 */
#pragma once

// Stand-ins of engine classes that the component rules name, registered under
// their real names and IDs so that the rule tables pick them up.

#include "engine/core/object/NamedObject.h"
#include "engine/core/object/PPtr.h"
#include "engine/core/scene/Behaviour.h"
#include "tests/support/engine/StandInClasses.h"

#include <functional>

namespace Orvex
{
namespace ruletest
{
using Orvex::Component;
// Each line names the class, its base and its class ID. The base matters to the tests: Light and
// Camera are behaviours, so they can be enabled and are found by a behaviour query, while
// Rigidbody derives from Component directly.
ORVEX_STAND_IN_CLASS(Renderer, Component, kRendererClassID)
ORVEX_STAND_IN_CLASS(MeshRenderer, Renderer, kMeshRendererClassID)
ORVEX_STAND_IN_CLASS(Camera, Behaviour, kCameraClassID)
ORVEX_STAND_IN_CLASS(Light, Behaviour, kLightClassID)
ORVEX_STAND_IN_CLASS(Rigidbody, Component, kRigidbodyClassID)
ORVEX_STAND_IN_CLASS(Collider, Component, kColliderClassID)
ORVEX_STAND_IN_CLASS(BoxCollider, Collider, kBoxColliderClassID)
ORVEX_STAND_IN_CLASS(SphereCollider, Collider, kSphereColliderClassID)
ORVEX_STAND_IN_CLASS(Joint, Component, 57)
ORVEX_STAND_IN_CLASS(HingeJoint, Joint, 59)
ORVEX_STAND_IN_CLASS(Rigidbody2D, Component, kRigidbody2DClassID)
ORVEX_STAND_IN_CLASS(Collider2D, Component, kCollider2DClassID)
ORVEX_STAND_IN_CLASS(BoxCollider2D, Collider2D, kBoxCollider2DClassID)
ORVEX_STAND_IN_CLASS(Joint2D, Behaviour, kJoint2DClassID)
ORVEX_STAND_IN_CLASS(HingeJoint2D, Joint2D, 233)
ORVEX_STAND_IN_CLASS(AudioBehaviour, Behaviour, kAudioBehaviourClassID)
ORVEX_STAND_IN_CLASS(AudioSource, AudioBehaviour, kAudioSourceClassID)
ORVEX_STAND_IN_CLASS(AudioFilter, Behaviour, kAudioFilterClassID)
ORVEX_STAND_IN_CLASS(AudioLowPassFilter, AudioFilter, 169)
using standin::AssetBundle;
using standin::Material;
using standin::Texture;

// A component with references, as scripts hold them.
class Referencer : public Behaviour
{
    ORVEX_OBJECT_CLASS(Referencer, Behaviour, 203)
public:
    Referencer(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    // Lets a test run code in the middle of a destruction, for example to ask for the same object
    // again. An empty callback is skipped, since calling an empty std::function throws.
    void WillDestroyComponent() override
    {
        if (m_OnWillDestroy)
            m_OnWillDestroy();
    }
    PPtr<Object> m_First;
    PPtr<Object> m_Second;
    int m_Value = 0;
    // Set by the test and left out of Transfer, unlike the three fields above.
    std::function<void()> m_OnWillDestroy;
};
} // namespace ruletest

void RegisterRuleTestClasses();

} // namespace Orvex
