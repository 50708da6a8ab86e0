#include "engine/network/NetworkView.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace Orvex
{
namespace
{
using engine_test::AddNew;

// A transform state that arrives is applied and announced at once, so that
// renderers and colliders of the receiving copy move with it: read through
// a packer, and in place over the view's kept state (a delta's common
// receive).
TEST(ObservedTransform, ArrivingStateMovesTheCopyAndAnnouncesTheChange)
{
    for (const bool inPlace : {false, true})
    {
        SCOPED_TRACE(inPlace ? "in place" : "through a packer");
        GameObject* copies[2] = {&engine_test::NewGameObject("Cube"), &engine_test::NewGameObject("Cube")};
        for (GameObject* copy : copies)
            AddNew<NetworkView>(*copy).SetObserved(copy->QueryComponent<Transform>());
        Transform& sent = *copies[0]->QueryComponent<Transform>();
        Transform& received = *copies[1]->QueryComponent<Transform>();
        sent.SetLocalPosition(Vector3f(-1.5f, 0.5f, 2.0f));
        received.SendPendingChanges();

        BitStream stream;
        const std::vector<uint8_t> empty;
        std::vector<uint8_t> sentKept;
        KeptState receivedKept;
        {
            StatePacker writer(stream, false, inPlace ? &empty : nullptr, inPlace ? &sentKept : nullptr);
            copies[0]->QueryComponent<NetworkView>()->SerializeState(writer, {});
        }
        stream.SetReadOffset(0);
        NetworkView& receiver = *copies[1]->QueryComponent<NetworkView>();
        if (inPlace)
        {
            // More after the state (its unmoved values took one bit each),
            // so that the stream surely holds a whole one.
            for (int k = 0; k < 6; ++k)
                stream.WriteBitsOf(0, 56);
            BitStream::Reader reader(stream, 0);
            ASSERT_TRUE(receiver.ReceiveStateInPlace(reader, receivedKept, true, {}));
            EXPECT_EQ(receivedKept.Bytes(), sentKept);
        }
        else
        {
            StatePacker reader(stream, true, nullptr, nullptr);
            receiver.SerializeState(reader, {});
            ASSERT_TRUE(reader.ReadOK());
        }

        EXPECT_EQ(received.GetPosition().x, -1.5f);
        EXPECT_EQ(received.GetPosition().z, 2.0f);
        EXPECT_EQ(received.GetPendingChangeMask(), 0);
        for (GameObject* copy : copies)
            engine_test::DestroyHierarchy(*copy);
    }
}

// The view knows its observed object's kind once, not per message: a view
// that changes what it observes receives as the new object's kind, back and
// forth, whatever it received before.
TEST(ObservedTransform, AViewReceivesAsWhatItObservesNow)
{
    GameObject& first = engine_test::NewGameObject("Cube");
    GameObject& second = engine_test::NewGameObject("Cube");
    NetworkView& view = AddNew<NetworkView>(first);
    // A first update of a moved transform: ten values, each sent.
    BitStream stream;
    for (int k = 0; k < 10; ++k)
    {
        stream.WriteBitsOf(1, 1);
        stream.WriteBitsOf(std::bit_cast<uint32_t>(float(k + 1)), 32);
    }
    for (int k = 0; k < 6; ++k)
        stream.WriteBitsOf(0, 56);
    struct Step
    {
        Component* observed;
        bool inPlace;
    };
    const Step steps[] = {
        {first.QueryComponent<Transform>(), true},  {&view, false},
        {second.QueryComponent<Transform>(), true}, {&view, false},
        {first.QueryComponent<Transform>(), true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.observed->GetInstanceID());
        view.SetObserved(step.observed);
        KeptState kept;
        BitStream::Reader reader(stream, 0);
        EXPECT_EQ(view.ReceiveStateInPlace(reader, kept, true, {}), step.inPlace);
        EXPECT_EQ(kept.Size(), step.inPlace ? 40u : 0u);
        if (step.inPlace)
        {
            EXPECT_EQ(static_cast<Transform*>(step.observed)->GetLocalPosition().y, 2.0f);
        }
    }
    engine_test::DestroyHierarchy(first);
    engine_test::DestroyHierarchy(second);
}

} // namespace
} // namespace Orvex
