#include "engine/core/tests/rules/RuleTestClasses.h"

namespace Orvex
{
namespace ruletest
{
// The abstract form is used for the bases, such as Renderer, Collider and Joint; the tests create
// their concrete subclasses.
ORVEX_IMPLEMENT_ABSTRACT_STAND_IN(Renderer)
ORVEX_IMPLEMENT_STAND_IN(MeshRenderer)
ORVEX_IMPLEMENT_STAND_IN(Camera)
ORVEX_IMPLEMENT_STAND_IN(Light)
ORVEX_IMPLEMENT_STAND_IN(Rigidbody)
ORVEX_IMPLEMENT_ABSTRACT_STAND_IN(Collider)
ORVEX_IMPLEMENT_STAND_IN(BoxCollider)
ORVEX_IMPLEMENT_STAND_IN(SphereCollider)
ORVEX_IMPLEMENT_ABSTRACT_STAND_IN(Joint)
ORVEX_IMPLEMENT_STAND_IN(HingeJoint)
ORVEX_IMPLEMENT_STAND_IN(Rigidbody2D)
ORVEX_IMPLEMENT_ABSTRACT_STAND_IN(Collider2D)
ORVEX_IMPLEMENT_STAND_IN(BoxCollider2D)
ORVEX_IMPLEMENT_ABSTRACT_STAND_IN(Joint2D)
ORVEX_IMPLEMENT_STAND_IN(HingeJoint2D)
ORVEX_IMPLEMENT_ABSTRACT_STAND_IN(AudioBehaviour)
ORVEX_IMPLEMENT_STAND_IN(AudioSource)
ORVEX_IMPLEMENT_ABSTRACT_STAND_IN(AudioFilter)
ORVEX_IMPLEMENT_STAND_IN(AudioLowPassFilter)

template <class TransferFunction>
void Referencer::Transfer(TransferFunction& transfer)
{
    // The base class transfers its data first, then the fields follow in a fixed order under their
    // own names. The m_OnWillDestroy callback is not transferred, so it exists at run time only.
    Super::Transfer(transfer);
    transfer.Transfer(m_First, "m_First");
    transfer.Transfer(m_Second, "m_Second");
    transfer.Transfer(m_Value, "m_Value");
}
ORVEX_IMPLEMENT_CLASS(Referencer)
} // namespace ruletest

void RegisterRuleTestClasses()
{
    using namespace ruletest;
    // Each base is listed ahead of the classes derived from it, such as Renderer before
    // MeshRenderer. Keep to that when adding one.
    RegisterClassWithCallbacks<Renderer>();
    RegisterClassWithCallbacks<MeshRenderer>();
    RegisterClassWithCallbacks<Camera>();
    RegisterClassWithCallbacks<Light>();
    RegisterClassWithCallbacks<Rigidbody>();
    RegisterClassWithCallbacks<Collider>();
    RegisterClassWithCallbacks<BoxCollider>();
    RegisterClassWithCallbacks<SphereCollider>();
    RegisterClassWithCallbacks<Joint>();
    RegisterClassWithCallbacks<HingeJoint>();
    RegisterClassWithCallbacks<Rigidbody2D>();
    RegisterClassWithCallbacks<Collider2D>();
    RegisterClassWithCallbacks<BoxCollider2D>();
    RegisterClassWithCallbacks<Joint2D>();
    RegisterClassWithCallbacks<HingeJoint2D>();
    RegisterClassWithCallbacks<AudioBehaviour>();
    RegisterClassWithCallbacks<AudioSource>();
    RegisterClassWithCallbacks<AudioFilter>();
    RegisterClassWithCallbacks<AudioLowPassFilter>();
    RegisterClassWithCallbacks<AssetBundle>();
    RegisterClassWithCallbacks<Texture>();
    RegisterClassWithCallbacks<Material>();
    RegisterClassWithCallbacks<Referencer>();
}

} // namespace Orvex
