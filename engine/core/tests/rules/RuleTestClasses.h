#pragma once

// Stand-ins of engine classes that the component rules name, registered under
// their real names and IDs so that the rule tables pick them up.

#include "engine/core/Behaviour.h"
#include "engine/core/NamedObject.h"
#include "engine/core/PPtr.h"

#include <functional>

#define RULE_TEST_CLASS(ClassName, BaseName, ClassIDValue)                                      \
    class ClassName : public BaseName                                                           \
    {                                                                                           \
        ORVEX_OBJECT_CLASS(ClassName, BaseName, ClassIDValue)                                   \
    public:                                                                                     \
        ClassName(MemoryLabel label, ObjectCreationMode mode) : BaseName(label, mode) {}        \
        template <class TransferFunction>                                                       \
        void Transfer(TransferFunction& transfer);                                              \
    };

namespace ruletest
{
using Orvex::Component;
RULE_TEST_CLASS(Renderer, Component, kRendererClassID)
RULE_TEST_CLASS(MeshRenderer, Renderer, kMeshRendererClassID)
RULE_TEST_CLASS(Camera, Behaviour, kCameraClassID)
RULE_TEST_CLASS(Light, Behaviour, kLightClassID)
RULE_TEST_CLASS(Rigidbody, Component, kRigidbodyClassID)
RULE_TEST_CLASS(Collider, Component, kColliderClassID)
RULE_TEST_CLASS(BoxCollider, Collider, kBoxColliderClassID)
RULE_TEST_CLASS(SphereCollider, Collider, kSphereColliderClassID)
RULE_TEST_CLASS(Joint, Component, 57)
RULE_TEST_CLASS(HingeJoint, Joint, 59)
RULE_TEST_CLASS(Rigidbody2D, Component, kRigidbody2DClassID)
RULE_TEST_CLASS(Collider2D, Component, kCollider2DClassID)
RULE_TEST_CLASS(BoxCollider2D, Collider2D, kBoxCollider2DClassID)
RULE_TEST_CLASS(Joint2D, Behaviour, kJoint2DClassID)
RULE_TEST_CLASS(HingeJoint2D, Joint2D, 233)
RULE_TEST_CLASS(AudioBehaviour, Behaviour, kAudioBehaviourClassID)
RULE_TEST_CLASS(AudioSource, AudioBehaviour, kAudioSourceClassID)
RULE_TEST_CLASS(AudioFilter, Behaviour, kAudioFilterClassID)
RULE_TEST_CLASS(AudioLowPassFilter, AudioFilter, 169)
RULE_TEST_CLASS(AssetBundle, NamedObject, kAssetBundleClassID)
RULE_TEST_CLASS(Texture, NamedObject, kTextureClassID)

// An asset with a name and a reference, as materials hold textures.
class Material : public NamedObject
{
    ORVEX_OBJECT_CLASS(Material, NamedObject, kMaterialClassID)
public:
    Material(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    PPtr<Object> m_Texture;
};

// A component with references, as scripts hold them.
class Referencer : public Behaviour
{
    ORVEX_OBJECT_CLASS(Referencer, Behaviour, 203)
public:
    Referencer(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void WillDestroyComponent() override
    {
        if (m_OnWillDestroy)
            m_OnWillDestroy();
    }
    PPtr<Object> m_First;
    PPtr<Object> m_Second;
    int m_Value = 0;
    std::function<void()> m_OnWillDestroy;
};
} // namespace ruletest

#undef RULE_TEST_CLASS

void RegisterRuleTestClasses();
