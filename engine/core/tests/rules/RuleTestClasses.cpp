#include "engine/core/tests/rules/RuleTestClasses.h"

#include "engine/core/ClassImplementation.h"
#include "engine/core/ClassRegistry.h"

namespace ruletest
{
#define CONCRETE(ClassName)                   \
    ORVEX_TRANSFER_BASE_FIELDS_ONLY(ClassName) \
    ORVEX_IMPLEMENT_CLASS(ClassName)
#define ABSTRACT(ClassName)                   \
    ORVEX_TRANSFER_BASE_FIELDS_ONLY(ClassName) \
    ORVEX_IMPLEMENT_ABSTRACT_CLASS(ClassName)

ABSTRACT(Renderer)
CONCRETE(MeshRenderer)
CONCRETE(Camera)
CONCRETE(Light)
CONCRETE(Rigidbody)
ABSTRACT(Collider)
CONCRETE(BoxCollider)
CONCRETE(SphereCollider)
ABSTRACT(Joint)
CONCRETE(HingeJoint)
CONCRETE(Rigidbody2D)
ABSTRACT(Collider2D)
CONCRETE(BoxCollider2D)
ABSTRACT(Joint2D)
CONCRETE(HingeJoint2D)
ABSTRACT(AudioBehaviour)
CONCRETE(AudioSource)
ABSTRACT(AudioFilter)
CONCRETE(AudioLowPassFilter)
CONCRETE(AssetBundle)
CONCRETE(Texture)

template <class TransferFunction>
void Material::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Texture, "m_Texture");
}
ORVEX_IMPLEMENT_CLASS(Material)

template <class TransferFunction>
void Referencer::Transfer(TransferFunction& transfer)
{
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
