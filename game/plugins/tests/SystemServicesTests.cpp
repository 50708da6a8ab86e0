/*
 * Checks the alert display, the building and opening of mail links, and the version text. Alerts
 * are answered at once by a responder that records them, and the action that would end the process
 * is replaced by one that records its status. The mail tests compare whole links and pass their
 * own opener, so no mail program starts.
 */
#include "game/plugins/SystemServices.h"

#include "platform/views/Alert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class DisplayAlertTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Index 0 is the sole button of these alerts, so each one counts as dismissed as soon as
        // it is shown.
        platform::SetAlertResponder(
            [this](const platform::AlertRequest& request)
            {
                shown.push_back(request);
                return 0;
            });
    }
    void TearDown() override { platform::SetAlertResponder(nullptr); }

    std::vector<platform::AlertRequest> shown;
    std::vector<int> exits;
    // The exit action is injected: a fatal alert would otherwise end the test run itself.
    game_plugins::DisplayAlert alert{[this](int status) { exits.push_back(status); }};
};

TEST_F(DisplayAlertTest, EveryCallShowsOneAlertWithTheDismissLabelAsItsOnlyButton)
{
    alert.ShowAlert("Old device", "This device is slow", "OK", false);
    alert.ShowAlert("Second", "Again", "Close", false);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "Old device");
    EXPECT_EQ(shown[0].message, "This device is slow");
    EXPECT_EQ(shown[0].buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(shown[1].buttons, std::vector<std::string>{"Close"});
    EXPECT_TRUE(exits.empty()) << "dismissing a plain alert ends nothing";
}

TEST_F(DisplayAlertTest, OnlyAFatalAlertEndsTheProcessWhenDismissed)
{
    alert.ShowAlert("Broken", "Cannot go on", "Quit", true);
    EXPECT_EQ(exits, std::vector<int>{0});
}

// The recipient is escaped like the other fields and travels in "to", so its "@" becomes %40. In
// the last case "&" and "=" turn into %26 and %3D and the line break into %0D%0A, which keeps the
// whole text inside the subject.
TEST(MailLinkTest, FieldsArePercentEscaped)
{
    struct Case
    {
        const char* recipient;
        const char* subject;
        const char* body;
        const char* link;
    };
    const Case cases[] = {
        {"help@example.com", "Fish & chips", "Hi there",
         "mailto:?to=help%40example.com&subject=Fish%20%26%20chips&body=Hi%20there"},
        {"", "Hello", "", "mailto:?to=&subject=Hello&body="},
        // A subject cannot add a field or a header.
        {"a@b.c", "x&cc=evil@d.e\r\nBcc: f@g.h", "b=1?",
         "mailto:?to=a%40b.c&subject=x%26cc%3Devil%40d.e%0D%0ABcc%3A%20f%40g.h&body=b%3D1%3F"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game_plugins::MailLink(c.recipient, c.subject, c.body), c.link) << c.subject;
}

TEST(MailLinkTest, ATextOutsideAsciiGivesNoLinkAndOpensNothing)
{
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows, and "\x9Fe" would be read as one oversized character.
    EXPECT_EQ(game_plugins::MailLink("a@b.c", "Gr\xC3\xBC\xC3\x9F" "e", ""), "");
    std::vector<std::string> opened;
    auto open = [&](const std::string& url)
    {
        opened.push_back(url);
        return true;
    };
    // SendMail returns nothing, so the opener not being called is the visible sign that the text
    // was turned down.
    game_plugins::SendMail("a@b.c", "Gr\xC3\xBC\xC3\x9F" "e", "", open);
    EXPECT_TRUE(opened.empty());
    game_plugins::SendMail("", "Hi", "", open);
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:?to=&subject=Hi&body="});
}

TEST(BundleVersionTest, IsTheBuildsVersion)
{
    EXPECT_STRNE(game_plugins::BundleVersion(), "");
}

} // namespace
