#pragma once

// Classes and helpers shared by the object-model tests. A global test
// environment registers the classes and starts the registries once per process.

#include "engine/core/hooks/PersistentObjectStore.h"
#include "engine/core/managers/BehaviourManager.h"
#include "engine/core/managers/GameManager.h"
#include "engine/core/messages/MessageIdentifier.h"
#include "engine/core/object/PPtr.h"
#include "engine/core/scene/Behaviour.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "tests/support/engine/StandInClasses.h"
#include "tests/support/engine/TestGameObjects.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Orvex
{
using Orvex::Component;
using Orvex::GameObject;

// A settings-like record with every kind of field.
class TestSettings : public EditorExtension
{
    ORVEX_OBJECT_CLASS(TestSettings, EditorExtension, 200)
public:
    TestSettings(MemoryLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    std::int32_t m_Count = 0;
    float m_Speed = 0;
    std::string m_Title;
    std::uint8_t m_Enabled = 0;
    std::vector<PPtr<Transform>> m_Targets;
    PPtr<TestSettings> m_Next;
    LazyObjectRef<GameObject> m_Owner;
};

// Records what happens to it in the shared event log.
class RecordingComponent : public Component
{
    ORVEX_OBJECT_CLASS(RecordingComponent, Component, 201)
public:
    RecordingComponent(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    int QueryWantedMessages() override { return m_Wanted; }
    void WantedMessagesChanged(int mask) override { m_SeenMask = mask; }

    void OnTransformChanged(MessageData& data);
    void OnParentChanged();
    void OnDidAddComponent(MessageData& data);

    std::string m_Tag;
    int m_Wanted = 0;
    int m_SeenMask = -1;
    std::function<void()> m_OnDeactivate;
    std::function<void(RecordingComponent&)> m_OnAdded;
};

// A component class that inherits RecordingComponent's handlers.
class DerivedRecordingComponent : public RecordingComponent
{
    ORVEX_OBJECT_CLASS(DerivedRecordingComponent, RecordingComponent, 202)
public:
    DerivedRecordingComponent(MemoryLabel label, ObjectCreationMode mode) : RecordingComponent(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Stands in for script behaviours (class 114): joins the update managers with its execution order.
class TestScriptBehaviour : public Behaviour
{
    ORVEX_OBJECT_CLASS(TestScriptBehaviour, Behaviour, kMonoBehaviourClassID)
public:
    TestScriptBehaviour(MemoryLabel label, ObjectCreationMode mode)
        : Behaviour(label, mode), m_UpdateNode(this), m_LateNode(this)
    {
    }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();

    void Update() override;
    void LateUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    std::string m_Tag;
    int m_ExecutionOrder = 0;
    std::function<void()> m_OnUpdate;
    BehaviourListNode m_UpdateNode;
    BehaviourListNode m_LateNode;
};

// Stands in for the canvas's rect transform (class 224).
class TestRectTransform : public Transform
{
    ORVEX_OBJECT_CLASS(TestRectTransform, Transform, kRectTransformClassID)
public:
    TestRectTransform(MemoryLabel label, ObjectCreationMode mode) : Transform(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Stand-ins of one global and one level manager, under the names their slots look up.
namespace coretest
{
using standin::RenderSettings;
using standin::TimeManager;
} // namespace coretest

// The shared event log and the IDs seen while the environment started.
std::vector<std::string>& EventLog();
// The entries of the event log that begin with prefix.
std::vector<std::string> EventsStartingWith(const std::string& prefix);
struct StartupIDs
{
    int first = 0;
    int second = 0;
    int afterReservation = 0;
    int afterSecondReservation = 0;
};
const StartupIDs& GetStartupIDs();

using engine_test::AddNew;
using engine_test::DestroyHierarchy;
using engine_test::NewGameObject;

// A persistent manager stand-in: objects with a file identity and load counting.
class FakePersistentStore : public PersistentObjectStore
{
public:
    FakePersistentStore() { SetPersistentObjectStore(this); }
    ~FakePersistentStore() override { SetPersistentObjectStore(nullptr); }

    Object* LoadObject(int instanceID) override;
    Object* LoadObjectOnLoadingThread(int instanceID) override { return LoadObject(instanceID); }
    bool IsObjectAvailable(int instanceID) override { return loadable.count(instanceID) != 0; }
    LocalIdentifier InstanceIDToLocalIdentifier(int instanceID) override;
    int LocalIdentifierToInstanceID(const LocalIdentifier& identifier) override;
    void ForgetObject(int instanceID, bool markDestroyed) override { forgotten.push_back({instanceID, markDestroyed}); }

    std::map<int, LocalIdentifier> identities;
    std::map<int, int> loadable; // instance ID -> class ID produced on load
    std::vector<int> loadRequests;
    std::vector<std::pair<int, bool>> forgotten;
};

} // namespace Orvex
