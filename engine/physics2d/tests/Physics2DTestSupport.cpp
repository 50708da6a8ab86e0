/*
 * Sets up and takes down the 2D world around each test and turns physics messages into lines of
 * text. The class environment is registered during static initialisation, so the engine classes
 * and the recorder exist before the first test runs. The recorder's handler appends to one static
 * list shared by its instances and then runs an optional reaction; the fixture clears both at the
 * start of a test. Game objects are tracked by their roots and destroyed before the settings they
 * were made under.
 */
#include "engine/physics2d/tests/Physics2DTestSupport.h"

#include "engine/core/CoreClasses.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DModule.h"
#include "engine/player/PlayerClasses.h"
#include "engine/sprites/SpritesModule.h"
#include "engine/textures/TexturesModule.h"
#include "tests/support/engine/EngineClassesEnvironment.h"
#include "tests/support/engine/TestGameObjects.h"

#include <algorithm>

namespace Orvex
{
namespace physics2d_test
{
namespace
{
// The object must be a component or null, as the cast is unchecked. Null, or a component without a
// game object, gives "?".
std::string NameOf(const Object* object)
{
    const auto* component = static_cast<const Component*>(object);
    return component != nullptr && component->GetGameObjectPtr() != nullptr ? component->GetGameObject().GetName()
                                                                            : "?";
}

void Record(Object* receiver, int messageID, MessageData& data)
{
    std::string other;
    // A collision message carries a contact record, whose view for the receiving side names the
    // other collider. A trigger message carries the other collider itself.
    if (data.type == kMessageCollision2D)
        other = NameOf(ViewCollision2D(*data.GetObject<ContactRecord2D>()).collider);
    else
        other = NameOf(data.GetObject<Object>());
    ContactRecorder2D::Received().push_back(NameOf(receiver) + " " + GetMessageHandler().GetMessageName(messageID) +
                                            " " + other);
    // Runs after the line is stored, so a reaction finds its own message already at the end of the
    // list.
    if (const auto& reaction = ContactRecorder2D::Reaction())
        reaction(ContactRecorder2D::Received().back());
}

// The variable exists so that the registration runs before main starts the tests. The test
// framework takes ownership of the environment and deletes it.
const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new engine_test::EngineClassesEnvironment(
    {&RegisterPlayerClassCallbacks, &RegisterTexturesClasses, &RegisterSpritesClasses, &RegisterPhysics2DClasses,
     &RegisterTestClasses}));

} // namespace

ORVEX_TRANSFER_BASE_FIELDS_ONLY(ContactRecorder2D)
ORVEX_IMPLEMENT_CLASS(ContactRecorder2D)

void ContactRecorder2D::InitializeClass()
{
    // The last argument is the type of the message's data, and Record tells the two kinds apart by
    // it.
    for (const MessageIdentifier* message : {&kCollisionEnter2D, &kCollisionStay2D, &kCollisionExit2D})
        RegisterMessageCallback(kClassID, *message, &Record, kMessageCollision2D);
    for (const MessageIdentifier* message : {&kTriggerEnter2D, &kTriggerStay2D, &kTriggerExit2D})
        RegisterMessageCallback(kClassID, *message, &Record, kCollider2DClassID);
}

std::vector<std::string>& ContactRecorder2D::Received()
{
    // Created on first use, so it does not depend on the order in which static objects of
    // different files are initialised.
    static std::vector<std::string> received;
    return received;
}

std::function<void(const std::string&)>& ContactRecorder2D::Reaction()
{
    static std::function<void(const std::string&)> reaction;
    return reaction;
}

void RegisterTestClasses()
{
    RegisterClassWithCallbacks<ContactRecorder2D>(&ContactRecorder2D::InitializeClass);
}

void Physics2DTest::SetUp()
{
    ContactRecorder2D::Received().clear();
    ContactRecorder2D::Reaction() = nullptr;
    Object* settings = CreateGameManagerFromCode(kPhysics2DSettingsClassID);
    SetManagerPtrInContext(kPhysics2DSettingsManager, settings);
    static_cast<Physics2DSettings*>(settings)->AwakeAfterLoad(kAwakeDefault);
    // Stops the set-up here, since Manager() dereferences the pointer without a check.
    ASSERT_NE(GetPhysics2DManager(), nullptr);
}

void Physics2DTest::TearDown()
{
    // Cleared first: destroying objects can still send messages, and a reaction may refer to
    // locals of a test body that has already returned.
    ContactRecorder2D::Reaction() = nullptr;
    for (auto it = m_Roots.rbegin(); it != m_Roots.rend(); ++it)
        engine_test::DestroyHierarchy(**it);
    m_Roots.clear();
    Object* settings = GetGameManagerByIndex(kPhysics2DSettingsManager);
    // Taken out of the table before it is destroyed, so that no lookup can return the dead object.
    SetManagerPtrInContext(kPhysics2DSettingsManager, nullptr);
    DestroySingleObject(settings);
    GetCollisionListener2D().Clear();
}

GameObject& Physics2DTest::Make(const char* name, const Vector3f& position, Transform* parent)
{
    GameObject& gameObject = engine_test::NewGameObject(name, parent);
    gameObject.QueryTransform()->SetPosition(position);
    // Only roots are listed, because a child is destroyed together with its parent's hierarchy.
    if (parent == nullptr)
        m_Roots.push_back(&gameObject);
    return gameObject;
}

void Physics2DTest::Destroy(GameObject& gameObject)
{
    // Without this, TearDown would destroy the same object again. For a child there is nothing to
    // erase.
    std::erase(m_Roots, &gameObject);
    engine_test::DestroyHierarchy(gameObject);
}

void Physics2DTest::Step(int count)
{
    for (int i = 0; i < count; ++i)
        Manager().FixedUpdate();
}

} // namespace physics2d_test

} // namespace Orvex
