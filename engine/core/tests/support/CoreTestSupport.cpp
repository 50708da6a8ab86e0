/*
 * Implements the shared test classes, which write what happens to them as text entries into one
 * process-wide log, along with a map-backed object store and the global environment that registers
 * the classes. Message handlers and overrides append to EventLog(), and tests read it back whole
 * or by prefix; nothing here empties it, so entries stay until a caller clears them. The
 * environment's SetUp also samples run-time instance IDs around ReserveStartupInstanceIDs, and
 * GetStartupIDs hands those samples out.
 */
#include "engine/core/tests/support/CoreTestSupport.h"

#include "engine/core/hooks/ScriptBridgeHooks.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "tests/support/engine/EngineClassesEnvironment.h"

#include <gtest/gtest.h>

namespace Orvex
{
template <class TransferFunction>
void TestSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Count, "m_Count");
    transfer.Transfer(m_Speed, "m_Speed", kMetaSettingsField);
    transfer.Transfer(m_Title, "m_Title");
    transfer.Transfer(m_Enabled, "m_Enabled", kMetaToggle | kMetaInternalField);
    // m_Enabled is a single byte, so the stream is realigned before the references that follow.
    transfer.Align();
    transfer.Transfer(m_Targets, "m_Targets", kMetaStrongReference);
    transfer.Transfer(m_Next, "m_Next", kMetaStrongReference);
    transfer.Transfer(m_Owner, "m_Owner");
}
ORVEX_IMPLEMENT_CLASS(TestSettings)

ORVEX_TRANSFER_BASE_FIELDS_ONLY(RecordingComponent)
ORVEX_IMPLEMENT_CLASS(RecordingComponent)

ORVEX_TRANSFER_BASE_FIELDS_ONLY(DerivedRecordingComponent)
ORVEX_IMPLEMENT_CLASS(DerivedRecordingComponent)

ORVEX_TRANSFER_BASE_FIELDS_ONLY(TestScriptBehaviour)
ORVEX_IMPLEMENT_CLASS(TestScriptBehaviour)

ORVEX_TRANSFER_BASE_FIELDS_ONLY(TestRectTransform)
ORVEX_IMPLEMENT_CLASS(TestRectTransform)

std::vector<std::string>& EventLog()
{
    // Built on first use, so the log can be written at any point of start-up; callers share this
    // one vector.
    static std::vector<std::string> log;
    return log;
}

std::vector<std::string> EventsStartingWith(const std::string& prefix)
{
    std::vector<std::string> matching;
    for (const std::string& entry : EventLog())
    {
        // An entry shorter than the prefix compares unequal, and an empty prefix matches every
        // entry. "changed a" matches both "changed a 3" and "changed ab 3".
        if (entry.compare(0, prefix.size(), prefix) == 0)
            matching.push_back(entry);
    }
    return matching;
}

void RecordingComponent::InitializeClass()
{
    RegisterMessageHandler<RecordingComponent, &RecordingComponent::OnTransformChanged>(kTransformChanged, kMessageInt);
    RegisterMessageHandler<RecordingComponent, &RecordingComponent::OnParentChanged>(kTransformParentChanged);
    RegisterMessageHandler<RecordingComponent, &RecordingComponent::OnDidAddComponent>(kDidAddComponent,
                                                                                       kComponentClassID);
}

void RecordingComponent::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    EventLog().push_back("awake " + m_Tag + " " + std::to_string(mode));
}

void RecordingComponent::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    // Logged before the callback runs, so anything the callback causes appears after this entry.
    // The callback is tested first because calling an empty std::function throws.
    EventLog().push_back("deactivate " + m_Tag);
    if (m_OnDeactivate)
        m_OnDeactivate();
}

void RecordingComponent::OnTransformChanged(MessageData& data)
{
    EventLog().push_back("changed " + m_Tag + " " + std::to_string(data.GetInt()));
}

void RecordingComponent::OnParentChanged()
{
    EventLog().push_back("parent " + m_Tag);
}

void RecordingComponent::OnDidAddComponent(MessageData& data)
{
    EventLog().push_back("added " + m_Tag);
    // The payload is read only when a callback is set, and is taken as a RecordingComponent, so a
    // test that sets m_OnAdded should add components of that class or one derived from it.
    if (m_OnAdded)
        m_OnAdded(*data.GetObject<RecordingComponent>());
}

// Registers a pair of callbacks: the first logs a delivered message, the second picks messages by
// comparing the text of their names.
void TestScriptBehaviour::InitializeClass()
{
    // Scripts take every message that may reach scripts; this one only wants "OnTransformParentChanged".
    RegisterAllMessagesCallback(
        kClassID,
        [](Object* receiver, int messageID, MessageData&)
        {
            auto* self = static_cast<TestScriptBehaviour*>(receiver);
            EventLog().push_back("script " + self->m_Tag + " " + GetMessageHandler().GetMessageName(messageID));
        },
        [](Object*, int messageID, MessageData&)
        { return GetMessageHandler().GetMessageName(messageID) == std::string("OnTransformParentChanged"); });
}

void TestScriptBehaviour::Update()
{
    EventLog().push_back("update " + m_Tag);
    if (m_OnUpdate)
        m_OnUpdate();
}

void TestScriptBehaviour::LateUpdate()
{
    EventLog().push_back("late " + m_Tag);
}

// The behaviour sits in two lists at once, so it needs one node for each. m_ExecutionOrder is read
// here and must be set before the behaviour is added.
void TestScriptBehaviour::AddToManager()
{
    GetBehaviourManager().AddBehaviour(m_UpdateNode, m_ExecutionOrder);
    GetLateBehaviourManager().AddBehaviour(m_LateNode, m_ExecutionOrder);
}

void TestScriptBehaviour::RemoveFromManager()
{
    GetBehaviourManager().RemoveBehaviour(m_UpdateNode);
    GetLateBehaviourManager().RemoveBehaviour(m_LateNode);
}

Object* FakePersistentStore::LoadObject(int instanceID)
{
    // Recorded before the lookup, so failed loads are counted too. With loadable holding {500,
    // 200}, loading 500 produces a persistent TestSettings with that ID, while loading 501 returns
    // null; both requests are recorded.
    loadRequests.push_back(instanceID);
    auto found = loadable.find(instanceID);
    if (found == loadable.end())
        return nullptr;
    Object* object = Object::Produce(found->second, instanceID, kMemBaseObject, kCreateObjectDefault);
    if (object)
        object->SetIsPersistent(true);
    return object;
}

LocalIdentifier FakePersistentStore::InstanceIDToLocalIdentifier(int instanceID)
{
    auto found = identities.find(instanceID);
    // An unknown ID yields a default-constructed identifier, not an error.
    return found == identities.end() ? LocalIdentifier{} : found->second;
}

int FakePersistentStore::LocalIdentifierToInstanceID(const LocalIdentifier& identifier)
{
    // Searches the map backwards, by value. The map iterates in ascending key order, so if two
    // instance IDs share an identifier the lower one is returned; 0 means no match.
    for (const auto& [instanceID, known] : identities)
    {
        if (known.fileID == identifier.fileID && known.pathID == identifier.pathID)
            return instanceID;
    }
    return 0;
}

namespace
{
StartupIDs gStartupIDs;

// Finds out which ID is handed out next by producing a throwaway object. The ID is read before the
// object is destroyed.
int NextRuntimeID()
{
    Object* object = ProduceObject<TestSettings>();
    const int instanceID = object->GetInstanceID();
    DestroySingleObject(object);
    return instanceID;
}

void RegisterCoreTestClasses()
{
    RegisterClassWithCallbacks<TestSettings>();
    RegisterClassWithCallbacks<RecordingComponent>(&RecordingComponent::InitializeClass);
    // Passes no initialiser of its own, so it depends on the handlers registered for
    // RecordingComponent.
    RegisterClassWithCallbacks<DerivedRecordingComponent>();
    RegisterClassWithCallbacks<TestScriptBehaviour>(&TestScriptBehaviour::InitializeClass);
    RegisterClassWithCallbacks<TestRectTransform>();
    RegisterClassWithCallbacks<coretest::TimeManager>();
    RegisterClassWithCallbacks<coretest::RenderSettings>();
}

class CoreEnvironment : public engine_test::EngineClassesEnvironment
{
public:
    CoreEnvironment() : EngineClassesEnvironment({&RegisterCoreTestClasses}) {}

    void SetUp() override
    {
        // Must come first: the ID samples below produce TestSettings objects, which needs the
        // class registered.
        EngineClassesEnvironment::SetUp();
        // The cast holds only while every behaviour the hook is asked about is a
        // TestScriptBehaviour.
        GetScriptBridgeHooks().getScriptExecutionOrder = [](Object& behaviour)
        { return static_cast<TestScriptBehaviour&>(behaviour).m_ExecutionOrder; };

        // The first run-time IDs of the process, before any test creates objects.
        gStartupIDs.first = NextRuntimeID();
        gStartupIDs.second = NextRuntimeID();
        // Reserving twice with a sample after each call lets a test tell the effect of a repeated
        // reservation from that of the first.
        ReserveStartupInstanceIDs();
        gStartupIDs.afterReservation = NextRuntimeID();
        ReserveStartupInstanceIDs();
        gStartupIDs.afterSecondReservation = NextRuntimeID();
    }
};

// Runs during static initialisation, so the environment is known before main calls RUN_ALL_TESTS.
// GoogleTest takes ownership of the object, so it must not be deleted here.
[[maybe_unused]] const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new CoreEnvironment);
} // namespace

// The fields are all zero until the environment's SetUp has run.
const StartupIDs& GetStartupIDs()
{
    return gStartupIDs;
}

} // namespace Orvex
