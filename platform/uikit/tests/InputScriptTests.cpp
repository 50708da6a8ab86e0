/*
 * Checks input scripts from their text to the frames their entries arrive on. Parsing gives a list
 * of awaited texts and a list of entries, each with a frame and the number of the `after` line it
 * counts from, 0 for the start of the run. The front end takes the parsed script, is told of log
 * lines as they print, and gives out keys through TakeKeyEvents and quits and screenshots through
 * callbacks. The frame-by-frame tests go through EntriesBeforeFrames, whose order of calls within
 * a frame decides the numbers they expect. The last test covers reading a script from disk.
 */
#include "platform/uikit/HeadlessFrontEnd.h"
#include "platform/uikit/InputScript.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace platform::uikit;

TEST(InputScript, AfterLinesStartSectionsOfRelativeFrames)
{
    InputScript script;
    std::string error;
    ASSERT_TRUE(ParseInputScript("2 key down a\n"
                                 "after \"RaceSession: race started\"  # the release\n"
                                 "1 key down b\n"
                                 "after \"a \\\"quoted\\\" # text\"\n"
                                 "3 key up b\n",
                                 script, error))
        << error;
    // The second text shows both quoting rules: a backslash keeps a quote inside the text, and a #
    // between quotes is part of it, while the # after the first text's closing quote starts a
    // comment.
    EXPECT_EQ(script.awaited, (std::vector<std::string>{"RaceSession: race started", "a \"quoted\" # text"}));
    ASSERT_EQ(script.entries.size(), 3u);
    // Frames stay as written, relative to their section: "1 key down b" is kept as frame 1 of
    // section 1, not turned into a run frame, since the frame its line prints on is not known yet.
    const std::pair<int, int> frameAndSection[] = {{2, 0}, {1, 1}, {3, 2}};
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(script.entries[i].frame, frameAndSection[i].first) << i;
        EXPECT_EQ(script.entries[i].after, frameAndSection[i].second) << i;
    }

    const std::pair<const char*, const char*> bad[] = {
        {"after", "line 1: after expects a quoted text the log prints"},
        {"after RaceSession", "line 1: after expects a quoted text the log prints"},
        {"after \"\"", "line 1: after expects a quoted text the log prints"},
        {"after \"open", "line 1: after expects a quoted text the log prints"},
        {"after \"go\"\n0 key down a", "line 2: an entry starts with a frame number from 1"},
        {"after \"go\"\n5 quit now", "line 2: quit takes nothing more"},
    };
    for (const auto& [text, message] : bad)
    {
        EXPECT_FALSE(ParseInputScript(text, script, error)) << text;
        EXPECT_EQ(error, message) << text;
    }
}

// Runs the front end's frames by hand, printing log lines while a frame
// runs, and records before which frame each key, quit and screenshot came.
std::vector<std::pair<int, std::string>> EntriesBeforeFrames(InputScript script,
                                                             const std::multimap<int, std::string>& printedOn,
                                                             int frames)
{
    std::vector<std::pair<int, std::string>> arrived;
    // Declared ahead of the callbacks, which capture it by reference: each quit or screenshot is
    // recorded under the frame the loop is on when it comes.
    int frame = 0;
    HeadlessOptions options;
    options.scriptedQuit = [&] { arrived.emplace_back(frame, "quit"); };
    options.scriptedScreenshot = [&](const std::string& path) { arrived.emplace_back(frame, "screenshot " + path); };
    HeadlessFrontEnd frontEnd(options);
    frontEnd.SetInputScript(std::move(script));
    std::vector<ApplicationEvent> events;
    std::vector<KeyEvent> keys;
    // The bound is included: 12 frames run as 1 to 12.
    for (frame = 1; frame <= frames; ++frame)
    {
        frontEnd.PollEvents(events);
        frontEnd.TakeKeyEvents(keys);
        for (const KeyEvent& key : keys)
            arrived.emplace_back(frame, key.name + (key.down ? " down" : " up"));
        frontEnd.WaitForRefresh();
        // Lines print after the frame's keys were taken, so an entry at relative frame 1 can come
        // on the next frame at the earliest: printed on 5, it arrives before 6. A multimap lets
        // several lines share a frame, in the order they were listed.
        auto [from, to] = printedOn.equal_range(frame);
        for (auto it = from; it != to; ++it)
            frontEnd.LogLinePrinted(it->second);
        frontEnd.DisplayLinkFired();
    }
    return arrived;
}

std::vector<std::pair<int, std::string>> KeysBeforeFrames(const std::string& text,
                                                          const std::multimap<int, std::string>& printedOn,
                                                          int frames)
{
    InputScript script;
    std::string error;
    // EXPECT, because gtest's ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_TRUE(ParseInputScript(text, script, error)) << error;
    return EntriesBeforeFrames(std::move(script), printedOn, frames);
}

TEST(InputScript, RelativeEntriesFollowTheFrameTheirLineWasPrintedOn)
{
    const std::string text = "2 key down a\n"
                             "9 key up a\n"
                             "after \"race started\"\n"
                             "1 key down b\n"
                             "3 key up b\n"
                             "after \"finished\"\n"
                             "1 key down c\n";
    using Keys = std::vector<std::pair<int, std::string>>;
    // Texts are awaited one at a time, in script order, and matched anywhere in a line. In the
    // second case "finished" on 3 is passed over while "race started" is awaited; that comes on 4,
    // giving b on 4 + 1 = 5 and 4 + 3 = 7, and only the "finished" on 10 brings c on 11. One line
    // may satisfy both texts, and then both sections count from its frame. "race start" does not
    // match, being shorter than the awaited text. Section 0 runs on beside the others: a goes up
    // on 9 in each case.
    const struct
    {
        const char* what;
        std::multimap<int, std::string> printedOn;
        Keys expected;
    } cases[] = {
        {"each line on its frame",
         {{5, "RaceSession: race started (Filename:  Line: 0)"}, {6, "finished"}},
         {{2, "a down"}, {6, "b down"}, {7, "c down"}, {8, "b up"}, {9, "a up"}}},
        {"a later text printed first waits for its turn",
         {{3, "finished"}, {4, "race started"}, {10, "finished"}},
         {{2, "a down"}, {5, "b down"}, {7, "b up"}, {9, "a up"}, {11, "c down"}}},
        {"both texts in one line", {{4, "race started, finished"}}, {{2, "a down"}, {5, "b down"}, {5, "c down"}, {7, "b up"}, {9, "a up"}}},
        {"never printed", {{4, "race start"}}, {{2, "a down"}, {9, "a up"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeysBeforeFrames(text, c.printedOn, 12), c.expected) << c.what;
}

// A run that ends on what its log says: the quit and the screenshot wait
// for their lines however late they come, and never come without them.
TEST(InputScript, QuitAndScreenshotFollowTheirLines)
{
    using Entries = std::vector<std::pair<int, std::string>>;
    // In the fourth case "sent" on 2 puts the screenshot on 2 + 2 = 4, and "disconnected" on 10
    // puts the quit on 10 + 3 = 13. In the fifth, "disconnected" on 1 comes too early to count, so
    // section 2 never starts and neither entry arrives.
    const struct
    {
        const char* what;
        const char* text;
        int screenshotAfter; // the `after` line the screenshot follows, at its frame 2
        std::multimap<int, std::string> printedOn;
        Entries expected;
    } cases[] = {
        {"both after the line, on its frames",
         "after \"received\"\n1 key down a\n5 quit\n", 1,
         {{4, "Peer chat: received hello"}},
         {{5, "a down"}, {6, "screenshot shot.png"}, {9, "quit"}}},
        {"a line printed late moves both", "after \"received\"\n1 key down a\n5 quit\n", 1,
         {{30, "Peer chat: received hello"}},
         {{31, "a down"}, {32, "screenshot shot.png"}, {35, "quit"}}},
        {"never printed: the run's own bound ends it", "after \"received\"\n5 quit\n", 1,
         {{4, "Peer chat: sent hello"}}, {}},
        {"the quit waits for the second line, the screenshot for the first",
         "after \"sent\"\nafter \"disconnected\"\n3 quit\n", 1,
         {{2, "Peer chat: sent hello"}, {10, "peer disconnected"}},
         {{4, "screenshot shot.png"}, {13, "quit"}}},
        {"the second line printed before the first is not taken",
         "after \"sent\"\nafter \"disconnected\"\n3 quit\n", 2,
         {{1, "peer disconnected"}, {3, "Peer chat: sent hello"}}, {}},
        {"an absolute quit needs no line", "40 quit\n", 0, {}, {{40, "quit"}}},
    };
    for (const auto& c : cases)
    {
        InputScript script;
        std::string error;
        ASSERT_TRUE(ParseInputScript(c.text, script, error)) << c.what << ": " << error;
        ScriptedInput shot;
        shot.kind = ScriptedInput::kScreenshot;
        shot.after = c.screenshotAfter;
        shot.frame = 2;
        shot.name = "shot.png";
        // Appended after the parsed entries, so the list is not in order of arrival: in the first
        // case the screenshot (frame 2) stands behind the quit (frame 5) and must still come
        // first. 0 means the case has no screenshot.
        if (c.screenshotAfter > 0)
            script.entries.push_back(shot);
        // The quit callback only records, so the loop goes on through all 60 frames and a quit
        // given twice would show.
        EXPECT_EQ(EntriesBeforeFrames(std::move(script), c.printedOn, 60), c.expected) << c.what;
    }
}

TEST(InputScript, TheUnseenTextIsNamed)
{
    InputScript script;
    std::string error;
    ASSERT_TRUE(ParseInputScript("after \"one\"\n1 key down a\nafter \"two\"\n", script, error)) << error;
    HeadlessFrontEnd frontEnd({});
    EXPECT_FALSE(frontEnd.AwaitsLogLines());
    frontEnd.SetInputScript(std::move(script));
    EXPECT_TRUE(frontEnd.AwaitsLogLines());
    ASSERT_NE(frontEnd.UnseenAwaitedText(), nullptr);
    EXPECT_EQ(*frontEnd.UnseenAwaitedText(), "one");
    // No frame runs in this test: the printed line alone moves the front end on to the next text.
    // The text is asked for again after each line, and is null once none is left.
    frontEnd.LogLinePrinted("one");
    ASSERT_NE(frontEnd.UnseenAwaitedText(), nullptr);
    EXPECT_EQ(*frontEnd.UnseenAwaitedText(), "two");
    frontEnd.LogLinePrinted("two");
    EXPECT_EQ(frontEnd.UnseenAwaitedText(), nullptr);
}

// Only a regular file of a bounded size is read: a folder, a FIFO or a device
// named instead ends with one error naming it, before any frame runs.
TEST(InputScript, OnlyARegularFileIsRead)
{
    const Orvex::engine_test::ScopedTempFolder folder;
    const std::string script = folder / "run.input";
    // The temporary stream closes at the end of the statement, so the whole line is on disk before
    // the script is loaded.
    std::ofstream(script) << "2 key down a\n";
    const std::string fifo = folder / "fifo.input";
    // Opening a FIFO to read normally blocks until a writer comes, and none does here: a loader
    // that did not check the kind of file first could hang the test. The owner may read it, so
    // permissions are not what refuses it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = folder / "large.input";
    // 17 x 1048576 = 17825792 bytes, over the limit of 16777216. It is all one comment, so its
    // size is the only ground for refusing it.
    std::ofstream(large) << std::string(17u << 20, '#');

    InputScript read;
    std::string error;
    // The ordinary file has to load first, or a loader that refuses everything would pass the
    // cases below.
    ASSERT_TRUE(LoadInputScript(script, read, error)) << error;
    ASSERT_EQ(read.entries.size(), 1u);

    const std::pair<std::string, std::string> refused[] = {
        {folder.Path(), "it is not a regular file"},     {fifo, "it is not a regular file"},
        {"/dev/zero", "it is not a regular file"},       {large, "more than 16777216"},
        {folder / "missing.input", "it does not exist"},
    };
    for (const auto& [path, why] : refused)
    {
        // A new script for each path, so the check for no entries cannot be met or spoilt by an
        // earlier case.
        InputScript none;
        error.clear();
        EXPECT_FALSE(LoadInputScript(path, none, error)) << path;
        EXPECT_NE(error.find("cannot read the input script " + path + ": "), std::string::npos) << error;
        EXPECT_NE(error.find(why), std::string::npos) << error;
        EXPECT_TRUE(none.entries.empty());
    }
}

} // namespace
