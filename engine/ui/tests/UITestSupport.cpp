/*
 * Builds active game objects with rect transforms for the UI tests and logs the UI messages that
 * reach them. The class registrations, the recorder's among them, are handed to a global
 * environment, which GoogleTest sets up before the first test runs. Lines from every recorder go
 * to one shared list in order of arrival, so a test tells the receivers apart by their tags.
 */
#include "engine/ui/tests/UITestSupport.h"

#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/mesh/MeshModule.h"
#include "engine/render/RenderModule.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/textures/TexturesModule.h"
#include "engine/ui/UIMessages.h"
#include "engine/ui/UIModule.h"
#include "engine/sprites/SpritesModule.h"
#include "tests/support/engine/EngineClassesEnvironment.h"
#include "tests/support/engine/MessageRecorder.h"
#include "tests/support/engine/TestGameObjects.h"

namespace Orvex
{
namespace ui_test
{
namespace
{
void RecordUIMessages()
{
    engine_test::MessageRecorder::InitializeClass();
    for (const MessageIdentifier* message :
         {&UI::kRectTransformDimensionsChange, &UI::kCanvasGroupChanged, &UI::kRectTransformRemoved})
    {
        RegisterMessageCallback(
            engine_test::MessageRecorder::kClassID, *message,
            [](Object* receiver, int messageID, MessageData&) {
                const char* name = "?";
                // The callback captures nothing, so one body serves all three messages and finds
                // the name by the ID it was called with; an ID without a match is logged as "?".
                for (const MessageIdentifier* m : MessageIdentifier::GetAllIdentifiers())
                {
                    if (m->messageID == messageID)
                        name = m->name;
                }
                auto* recorder = static_cast<engine_test::MessageRecorder*>(receiver);
                engine_test::MessageRecorder::Received().push_back(recorder->m_Tag + " " + name);
            },
            kMessageNoParameter);
    }
}

void RegisterRecorder()
{
    RegisterClassWithCallbacks<engine_test::MessageRecorder>(&RecordUIMessages);
}

// GoogleTest owns the environment and deletes it. The variable is there so that the call runs
// during static initialization, ahead of the tests.
auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new engine_test::EngineClassesEnvironment(
    {&RegisterTexturesClasses, &RegisterShadersClasses, &RegisterRenderClasses, &RegisterMeshClasses, &RegisterSpritesClasses,
     &RegisterUIClasses, &RegisterRecorder}));
} // namespace

GameObject& NewUIObject(const char* name, Transform* parent)
{
    GameObject* gameObject = ProduceObject<GameObject>();
    gameObject->Reset();
    gameObject->SetName(name);
    UI::RectTransform& rect = engine_test::AddNew<UI::RectTransform>(*gameObject);
    // Parenting comes before Activate, so the object becomes active already in its place in the
    // hierarchy.
    if (parent != nullptr)
        rect.SetParent(parent, kLocalPositionStays);
    gameObject->Activate();
    return *gameObject;
}

// Only for objects whose transform is a RectTransform, such as those from NewUIObject: the cast is
// unchecked.
UI::RectTransform& RectOf(GameObject& gameObject)
{
    return *static_cast<UI::RectTransform*>(gameObject.QueryTransform());
}

void AddRecorder(GameObject& gameObject)
{
    engine_test::AddNew<engine_test::MessageRecorder>(gameObject).m_Tag = gameObject.GetName();
}

// The list itself, not a copy, so a test can clear it between steps.
std::vector<std::string>& Recorded()
{
    return engine_test::MessageRecorder::Received();
}

} // namespace ui_test

} // namespace Orvex
