/*
 * Edits a text field as a user would and checks what the delegate passes on. An edit that adds
 * text is first offered to the observer, which may refuse it, and is reported once it has been
 * made. The field works in UTF-16 while the observer sees UTF-8, so positions and characters are
 * counted differently on the two sides.
 */
#include "cloud/framework/pf/TextFieldDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

struct TextRecorder : pf::TextInputObserver
{
    bool accept = true;
    // The whole text as it would be after the edit, with the typed unit.
    std::vector<std::pair<std::string, char16_t>> asked;
    std::vector<std::string> changed;
    bool acceptText(const std::string& text, char16_t typed) override
    {
        asked.emplace_back(text, typed);
        return accept;
    }
    void textChanged(const std::string& text) override { changed.push_back(text); }
};

struct PfTextField : ::testing::Test
{
    platform::TextField field;
    TextRecorder observer;
    pf::TextFieldDelegate delegate;
    void SetUp() override
    {
        delegate.setTextField(&field);
        delegate.setObserver(&observer);
        // Setting text from code is not reported as a change; the tests rely on the record still
        // being empty here.
        delegate.setString("abc");
    }
};

TEST_F(PfTextField, TypingAsksThenReportsTheNewText)
{
    // The range is a position and a length: {3, 0} inserts after "abc", while {2, 1} further down
    // replaces the "c".
    EXPECT_TRUE(field.Edit({3, 0}, u"a"));
    ASSERT_EQ(observer.asked.size(), 1u);
    EXPECT_EQ(observer.asked[0].first, "abca");
    EXPECT_EQ(observer.asked[0].second, u'a');
    EXPECT_EQ(observer.changed, std::vector<std::string>{"abca"});
    EXPECT_EQ(delegate.getString(), "abca");
}

TEST_F(PfTextField, VetoLeavesTheFieldAsItWas)
{
    observer.accept = false;
    EXPECT_FALSE(field.Edit({3, 0}, u"a"));
    EXPECT_EQ(delegate.getString(), "abc");
    EXPECT_TRUE(observer.changed.empty());
}

TEST_F(PfTextField, DeletingIsNeverVetoed)
{
    observer.accept = false;
    EXPECT_TRUE(field.Edit({2, 1}, u""));
    EXPECT_TRUE(observer.asked.empty());
    EXPECT_EQ(observer.changed, std::vector<std::string>{"ab"});
}

TEST_F(PfTextField, TextCrossesAsUtf8)
{
    delegate.setString("h\xC3\xA9");                // hé
    // The position is 2, not 3, because é is one UTF-16 unit though two UTF-8 bytes.
    EXPECT_TRUE(field.Edit({2, 0}, u"\U0001F600")); // a surrogate pair
    // One char16_t cannot hold the pair D83D DE00, so the observer gets its last unit.
    EXPECT_EQ(observer.asked.back().second, char16_t(0xDE00));
    EXPECT_EQ(delegate.getString(), "h\xC3\xA9\xF0\x9F\x98\x80");
}

TEST_F(PfTextField, DetachedFieldEditsWithoutObserver)
{
    // Detaching also unhooks the old field, so its edits go through unasked.
    delegate.setTextField(nullptr);
    EXPECT_TRUE(field.Edit({0, 0}, u"x"));
    EXPECT_TRUE(observer.asked.empty());
    EXPECT_EQ(delegate.getString(), "");
}

} // namespace
