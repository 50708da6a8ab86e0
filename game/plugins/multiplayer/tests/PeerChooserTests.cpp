// The peer chooser: its words as the scripts hand them over, in the game's
// language, and a picker closed before or while the player is asked.

#include "game/plugins/multiplayer/PeerChooser.h"

#include "platform/views/Alert.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

extern "C" void _SetBTPeerChooserTexts(const char* title, const char* nearby, const char* cancel);

namespace
{
using game_plugins::PeerChooser;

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
        game_plugins::SetPeerChooserTexts({});
        if (c.texts)
            _SetBTPeerChooserTexts((*c.texts)[0], (*c.texts)[1], (*c.texts)[2]);
        asked.clear();
        PeerChooser chooser("Choose a peer");
        EXPECT_TRUE(chooser.Choose("Bo", [] { return true; }));
        ASSERT_EQ(1u, asked.size());
        EXPECT_EQ(c.expected.title, asked[0].title);
        EXPECT_EQ(c.expected.message, asked[0].message);
        EXPECT_EQ(c.expected.buttons, asked[0].buttons);
    }
}

TEST_F(PeerChooserTest, APickerClosedBeforeOrWhileAskingTakesNobody)
{
    PeerChooser chooser("Choose a peer");
    EXPECT_FALSE(chooser.Choose("Bo", [] { return false; }));
    EXPECT_TRUE(asked.empty());

    bool open = true;
    whileAsked = [&open] { open = false; };
    EXPECT_FALSE(chooser.Choose("Bo", [&open] { return open; }));
    EXPECT_EQ(1u, asked.size());
    // Nothing is being asked any more: closing returns at once.
    chooser.Close();

    answer = 1;
    open = true;
    whileAsked = nullptr;
    EXPECT_FALSE(chooser.Choose("Bo", [&open] { return open; }));
}
} // namespace
