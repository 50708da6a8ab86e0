// The peer chooser: its words as the scripts hand them over, in the game's
// language, and a picker closed before or while the player is asked.

#include "game/plugins/multiplayer/PeerChooser.h"

#include "platform/views/Alert.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

// Declared by hand with C linkage. The linker matches the name alone, so the parameters here must
// be kept in step with the definition.
extern "C" void _SetBTPeerChooserTexts(const char* title, const char* nearby, const char* cancel, const char* gone,
                                       const char* ok);

namespace
{
using game_plugins::PeerChoice;
using game_plugins::PeerChooser;

// Stands in for the player. Each alert is recorded, then `whileAsked` runs as if something
// happened with the question open, then `answer` is returned: 0 for the first button, 1 for the
// second, -1 for no answer.
struct PeerChooserTest : ::testing::Test
{
    void SetUp() override
    {
        platform::SetAlertResponder(
            [this](const platform::AlertRequest& request)
            {
                asked.push_back(request);
                if (whileAsked)
                    whileAsked();
                return answer;
            });
    }
    void TearDown() override
    {
        // The responder captures this fixture, and both it and the texts outlive a test, so they
        // are cleared before the fixture goes.
        platform::SetAlertResponder({});
        game_plugins::SetPeerChooserTexts({});
    }
    std::vector<platform::AlertRequest> asked;
    int answer = 0;
    std::function<void()> whileAsked;
};

TEST_F(PeerChooserTest, OffersThePeerInTheWordsTheScriptsGave)
{
    struct Case
    {
        const char* what;
        std::optional<std::vector<const char*>> texts; // title, nearby, cancel; none: never set
        platform::AlertRequest expected;
    };
    // The peer's name replaces {0} in the message and is also the first button. The last case has
    // no {0}: its message is shown unchanged while the button still names the peer.
    const std::vector<Case> cases = {
        {"never set", std::nullopt, {"Choose a peer", "Bo is nearby.", {"Bo", "Cancel"}}},
        {"German",
         std::vector<const char*>{"Mitspieler wählen", "{0} ist in der Nähe.", "Abbrechen"},
         {"Mitspieler wählen", "Bo ist in der Nähe.", {"Bo", "Abbrechen"}}},
        {"empty and null keep the defaults",
         std::vector<const char*>{"", nullptr, ""},
         {"Choose a peer", "Bo is nearby.", {"Bo", "Cancel"}}},
        {"no place for the name", std::vector<const char*>{"T", "Someone is near.", "No"},
         {"T", "Someone is near.", {"Bo", "No"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts from the defaults; otherwise the German words could remain in the case
        // that expects empty and null to leave the defaults alone.
        game_plugins::SetPeerChooserTexts({});
        if (c.texts)
            _SetBTPeerChooserTexts((*c.texts)[0], (*c.texts)[1], (*c.texts)[2], nullptr, "");
        asked.clear();
        PeerChooser chooser("Choose a peer");
        // The first callback tells whether the picker is still open, the second whether the peer
        // is still there. `answer` is 0, so the peer's button is pressed.
        EXPECT_EQ(PeerChoice::Taken, chooser.Choose("Bo", [] { return true; }, [] { return true; }));
        ASSERT_EQ(1u, asked.size());
        EXPECT_EQ(c.expected.title, asked[0].title);
        EXPECT_EQ(c.expected.message, asked[0].message);
        EXPECT_EQ(c.expected.buttons, asked[0].buttons);
    }
}

TEST_F(PeerChooserTest, APickerClosedBeforeOrWhileAskingTakesNobody)
{
    const auto there = [] { return true; };
    PeerChooser chooser("Choose a peer");
    // The picker is already closed, so the result comes without an alert.
    EXPECT_EQ(PeerChoice::Declined, chooser.Choose("Bo", [] { return false; }, there));
    EXPECT_TRUE(asked.empty());

    bool open = true;
    // The answer is still 0, the peer's button, but the picker closes while the question is up,
    // and that outweighs the answer.
    whileAsked = [&open] { open = false; };
    EXPECT_EQ(PeerChoice::Declined, chooser.Choose("Bo", [&open] { return open; }, there));
    EXPECT_EQ(1u, asked.size());
    // Nothing is being asked any more: closing returns at once.
    chooser.Close();

    // Now the picker stays open and the player presses the second button. The hook is removed
    // because it would close the picker again.
    answer = 1;
    open = true;
    whileAsked = nullptr;
    EXPECT_EQ(PeerChoice::Declined, chooser.Choose("Bo", [&open] { return open; }, there));
}

// A peer that stops looking leaves the picker, which stays open; a player
// who took it meanwhile is told it is gone, in the game's words.
TEST_F(PeerChooserTest, APeerThatStoppedLookingIsGoneAndTakingItTellsThePlayer)
{
    _SetBTPeerChooserTexts("Mitspieler wählen", "{0} ist in der Nähe.", "Abbrechen", "{0} ist nicht mehr in der Nähe.",
                           "OK");
    struct Case
    {
        const char* what;
        bool goneBeforeAsking;
        int answer;
        PeerChoice expected;
        std::vector<std::string> messages;
    };
    // Once the peer has gone the result is Gone whatever the player answered. Only taking it,
    // answer 0, brings the second message; declining or leaving the question unanswered does not.
    const std::vector<Case> cases = {
        {"gone before the player is asked", true, 0, PeerChoice::Gone, {}},
        {"taken after it went", false, 0, PeerChoice::Gone, {"Bo ist in der Nähe.", "Bo ist nicht mehr in der Nähe."}},
        {"declined after it went", false, 1, PeerChoice::Gone, {"Bo ist in der Nähe."}},
        // Its question closed as it went: nobody took it.
        {"unanswered after it went", false, -1, PeerChoice::Gone, {"Bo ist in der Nähe."}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        asked.clear();
        answer = c.answer;
        // Atomic, so the chooser may check it from another thread than the one that clears it.
        std::atomic<bool> there{!c.goneBeforeAsking};
        whileAsked = [&there] { there = false; };
        PeerChooser chooser("Choose a peer");
        // The picker counts as open throughout, so a closed picker cannot be what decides the
        // result.
        EXPECT_EQ(c.expected, chooser.Choose("Bo", [] { return true; }, [&there] { return there.load(); }));
        std::vector<std::string> messages;
        for (const platform::AlertRequest& request : asked)
            messages.push_back(request.message);
        EXPECT_EQ(c.messages, messages);
        // The message comparison does not stop the test on failure, so the size is checked before
        // asked[1] is read.
        if (asked.size() == 2)
        {
            EXPECT_EQ("Mitspieler wählen", asked[1].title);
            EXPECT_EQ(std::vector<std::string>{"OK"}, asked[1].buttons);
        }
    }
}
} // namespace
