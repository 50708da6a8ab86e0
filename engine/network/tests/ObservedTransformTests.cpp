#include "engine/network/NetworkView.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
using engine_test::AddNew;

// A transform state that arrives is applied and announced at once, so that
// renderers and colliders of the receiving copy move with it.
TEST(ObservedTransform, ArrivingStateMovesTheCopyAndAnnouncesTheChange)
{
    GameObject* copies[2] = {&engine_test::NewGameObject("Cube"), &engine_test::NewGameObject("Cube")};
    for (GameObject* copy : copies)
        AddNew<NetworkView>(*copy).SetObserved(copy->QueryComponent<Transform>());
    Transform& sent = *copies[0]->QueryComponent<Transform>();
    Transform& received = *copies[1]->QueryComponent<Transform>();
    sent.SetLocalPosition(Vector3f(-1.5f, 0.5f, 2.0f));
    received.SendPendingChanges();

    BitStream stream;
    StatePacker writer(stream, false, nullptr, nullptr);
    copies[0]->QueryComponent<NetworkView>()->SerializeState(writer, {});
    stream.SetReadOffset(0);
    StatePacker reader(stream, true, nullptr, nullptr);
    copies[1]->QueryComponent<NetworkView>()->SerializeState(reader, {});
    ASSERT_TRUE(reader.ReadOK());

    EXPECT_EQ(received.GetPosition().x, -1.5f);
    EXPECT_EQ(received.GetPosition().z, 2.0f);
    EXPECT_EQ(received.GetPendingChangeMask(), 0);
    for (GameObject* copy : copies)
        engine_test::DestroyHierarchy(*copy);
}

} // namespace
} // namespace Orvex
