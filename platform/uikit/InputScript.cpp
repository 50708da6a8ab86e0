/*
 * Turns the text of an input script into a list of frame-stamped entries plus the texts its
 * `after` lines wait for. Loading reads the file under a size limit and hands the text to the
 * parser, which strips the comment from a line, splits the rest into words and passes the words
 * and the stripped line to the entry parser. Helpers below check numbers, names and quoted text
 * strictly, so a malformed word becomes a reason instead of a default value. The first reason ends
 * the parse and comes back with its line number, and the caller's result is written only once the
 * whole text has passed.
 */
#include "platform/uikit/InputScript.h"

#include "platform/foundation/DataHome.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace platform::uikit
{
namespace
{
// The largest frame number a script may name; beyond it a typo is more likely than intent.
constexpr long kMaxFrame = 100000000;
// Far above any script written by hand or by a test; a device or a FIFO named instead is refused before it is read.
constexpr std::size_t kMaxScriptBytes = 16u << 20;

// Runs of blanks count as one separator and no word is ever empty, so callers may use front() on
// any word. The carriage return counts as a blank, so files with CRLF line ends parse alike.
// Quotes mean nothing here: `"a b"` becomes the two words `"a` and `b"`.
std::vector<std::string> SplitWords(std::string_view line)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size())
    {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
            ++at;
        if (at == line.size())
            break;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
            ++end;
        words.emplace_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// The whole word must be the number: "12x" stops at the x and fails, and so does "+5", since
// from_chars takes no plus sign. A number outside low to high is still stored in out, so out
// counts only when the result is true.
bool ToInt(const std::string& word, long low, long high, long& out)
{
    const auto result = std::from_chars(word.data(), word.data() + word.size(), out);
    return result.ec == std::errc() && result.ptr == word.data() + word.size() && out >= low && out <= high;
}

bool ToFloat(const std::string& word, float& out)
{
    // On an empty word strtof stops at the start, which is also the end, and the test below would
    // take it for a number.
    if (word.empty())
        return false;
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    // strtof also reads "inf" and "nan", and returns infinity on overflow; isfinite refuses all of
    // these.
    return end == word.c_str() + word.size() && std::isfinite(out);
}

bool ToPhase(const std::string& word, TouchPhase& phase)
{
    // The order must match the numbers of TouchPhase, because the index is cast to the phase:
    // "ended" is at index 3, which is kEnded.
    static const char* const kNames[] = {"began", "moved", "stationary", "ended", "canceled"};
    for (int i = 0; i < 5; ++i)
    {
        if (word == kNames[i])
        {
            phase = static_cast<TouchPhase>(i);
            return true;
        }
    }
    return false;
}

bool IsControllerButton(const std::string& name)
{
    for (const char* known :
         {"a", "b", "x", "y", "up", "down", "left", "right", "lshoulder", "rshoulder", "ltrigger", "rtrigger"})
        if (name == known)
            return true;
    return false;
}

bool IsControllerAxis(const std::string& name)
{
    return name == "leftx" || name == "lefty" || name == "rightx" || name == "righty";
}

// The quoted text after "text", with \" \\ and \n escapes.
bool QuotedText(std::string_view line, std::string& out)
{
    // The text runs from the first quote to the last, so quotes between them stay inside it. A
    // lone quote is found by both searches and is refused.
    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    if (open == std::string_view::npos || close == open)
        return false;
    for (std::size_t i = close + 1; i < line.size(); ++i)
        if (line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            return false;
    out.clear();
    for (std::size_t i = open + 1; i < close; ++i)
    {
        char c = line[i];
        if (c == '\\' && i + 1 < close)
        {
            c = line[++i];
            if (c == 'n')
                c = '\n';
        }
        out.push_back(c);
    }
    return true;
}

// One entry from the words after the frame number; the reason when it is bad.
std::string ParseEntry(const std::vector<std::string>& w, std::string_view line, ScriptedInput& e)
{
    // The caller has made sure that w holds at least two words: w[0] is the frame, w[1] the kind
    // of entry. When a reason is returned e may be half filled, and the caller drops it.
    const std::string& what = w[1];
    long number = 0;
    if (what == "touch")
    {
        if (w.size() < 4 || !ToInt(w[2], 0, 1L << 30, number))
            return "touch expects an id and a phase";
        e.id = static_cast<std::uint64_t>(number);
        // "lost" is no touch phase and takes no position, so it is handled before the phase lookup
        // would refuse it.
        if (w[3] == "lost" && w.size() == 4)
        {
            e.kind = ScriptedInput::kTouchLost;
            return {};
        }
        if (!ToPhase(w[3], e.phase))
            return "unknown touch phase '" + w[3] + "'";
        // `3 touch 1 began 120 80` is six words; a seventh is the tap count, which otherwise keeps
        // its default of 1.
        if (w.size() < 6 || w.size() > 7 || !ToFloat(w[4], e.x) || !ToFloat(w[5], e.y))
            return "touch expects x and y";
        if (w.size() == 7)
        {
            if (!ToInt(w[6], 1, 1000, number))
                return "tap count must be 1 to 1000";
            e.tapCount = static_cast<int>(number);
        }
        e.kind = ScriptedInput::kTouch;
        return {};
    }
    if (what == "key")
    {
        if (w.size() < 4 || (w[2] != "down" && w[2] != "up"))
            return "key expects down or up and a key name";
        e.kind = ScriptedInput::kKey;
        e.down = w[2] == "down";
        // Key names may hold blanks: `5 key down left shift` joins words 3 and 4 to "left shift",
        // with one space however many the line had.
        for (std::size_t i = 3; i < w.size(); ++i)
            e.name += (i > 3 ? " " : "") + w[i];
        return {};
    }
    if (what == "text")
    {
        e.kind = ScriptedInput::kText;
        // A quoted single word such as `6 text "hello"` is three words too, so the leading quote
        // tells typed text from an action name.
        if (w.size() == 3 && w[2].front() != '"')
        {
            static const std::pair<const char*, TextInputEvent::Kind> kKinds[] = {
                {"backspace", TextInputEvent::kBackspace},
                {"return", TextInputEvent::kReturn},
                {"done", TextInputEvent::kDone},
                {"cancel", TextInputEvent::kCancel},
                {"hidden", TextInputEvent::kKeyboardHidden}};
            for (const auto& [name, kind] : kKinds)
                if (w[2] == name)
                {
                    e.text.kind = kind;
                    return {};
                }
            return "unknown text action '" + w[2] + "'";
        }
        e.text.kind = TextInputEvent::kText;
        // Taken from the line and not from the words, because splitting has lost how many blanks
        // stood between them.
        if (!QuotedText(line, e.text.text))
            return "text expects a quoted string";
        return {};
    }
    if (what == "keyboard-frame")
    {
        float r[4];
        // The position may be negative, but the width and height may not.
        if (w.size() != 6 || !ToFloat(w[2], r[0]) || !ToFloat(w[3], r[1]) || !ToFloat(w[4], r[2]) ||
            !ToFloat(w[5], r[3]) || r[2] < 0 || r[3] < 0)
            return "keyboard-frame expects x y width height";
        e.kind = ScriptedInput::kText;
        e.text = {TextInputEvent::kKeyboardFrame, {}, r[0], r[1], r[2], r[3]};
        return {};
    }
    if (what == "controller")
    {
        if (w.size() < 4 || !ToInt(w[2], 1, 64, number))
            return "controller expects a number from 1 to 64 and an action";
        e.id = static_cast<std::uint64_t>(number);
        const std::string& action = w[3];
        if (action == "connect" && w.size() == 5 && (w[4] == "extended" || w[4] == "gamepad"))
        {
            e.kind = ScriptedInput::kControllerConnect;
            e.extended = w[4] == "extended";
            return {};
        }
        if (action == "disconnect" && w.size() == 4)
        {
            e.kind = ScriptedInput::kControllerDisconnect;
            return {};
        }
        if (action == "pause" && w.size() == 4)
        {
            e.kind = ScriptedInput::kControllerPause;
            return {};
        }
        if (action == "button" && w.size() == 6 && IsControllerButton(w[4]) && (w[5] == "down" || w[5] == "up"))
        {
            e.kind = ScriptedInput::kControllerButton;
            e.name = w[4];
            e.down = w[5] == "down";
            return {};
        }
        if (action == "axis" && w.size() == 6 && IsControllerAxis(w[4]) && ToFloat(w[5], e.value) && e.value >= -1 &&
            e.value <= 1)
        {
            e.kind = ScriptedInput::kControllerAxis;
            e.name = w[4];
            return {};
        }
        return "bad controller action";
    }
    if (what == "screen")
    {
        long size[2] = {0, 0};
        // Ids start at 2 because 1 is the main screen, which a script can neither connect nor
        // disconnect.
        if (w.size() == 6 && w[2] == "connect" && ToInt(w[3], 2, 1L << 30, number) && ToInt(w[4], 1, 16384, size[0]) &&
            ToInt(w[5], 1, 16384, size[1]))
        {
            e.kind = ScriptedInput::kScreenConnect;
            // The scale is fixed at 1, so the size in the script is the screen's size in pixels.
            e.screen = {static_cast<int>(number), static_cast<int>(size[0]), static_cast<int>(size[1]), 1.0f};
            return {};
        }
        if (w.size() == 4 && w[2] == "disconnect" && ToInt(w[3], 2, 1L << 30, number))
        {
            e.kind = ScriptedInput::kScreenDisconnect;
            e.screen.id = static_cast<int>(number);
            return {};
        }
        return "screen expects connect ID WIDTH HEIGHT or disconnect ID (the main screen is 1)";
    }
    if (what == "quit")
    {
        if (w.size() != 2)
            return "quit takes nothing more";
        e.kind = ScriptedInput::kQuit;
        return {};
    }
    return "unknown entry '" + what + "'";
}
} // namespace

bool ParseInputScript(const std::string& text, InputScript& script, std::string& error)
{
    // Filled in place of the caller's script, which therefore stays unchanged when a line is bad.
    InputScript parsed;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line))
    {
        ++lineNumber;
        std::string_view content = line;
        // A quoted text may hold "#": only a "#" outside quotes starts a comment.
        bool quoted = false;
        for (std::size_t i = 0; i < content.size(); ++i)
        {
            // An escaped quote does not end the text, so in `6 text "a\"#b"` the # is still quoted
            // and kept.
            if (content[i] == '"' && (i == 0 || content[i - 1] != '\\'))
                quoted = !quoted;
            else if (content[i] == '#' && !quoted)
            {
                content = content.substr(0, i);
                break;
            }
        }
        const std::vector<std::string> words = SplitWords(content);
        // Blank and comment-only lines are skipped after they were counted, so the number in an
        // error is the line's place in the file.
        if (words.empty())
            continue;
        std::string reason;
        if (words[0] == "after")
        {
            std::string awaited;
            // An empty text is refused because every log line would contain it.
            if (words.size() < 2 || words[1].front() != '"' || !QuotedText(content, awaited) || awaited.empty())
                reason = "after expects a quoted text the log prints";
            else
                parsed.awaited.push_back(std::move(awaited));
        }
        else
        {
            ScriptedInput entry;
            // The number of `after` lines read so far: 0 before the first, 2 for entries that
            // follow the second. It is one more than the index of the awaited text they count
            // from.
            entry.after = static_cast<int>(parsed.awaited.size());
            long frame = 0;
            if (words.size() < 2 || !ToInt(words[0], 1, kMaxFrame, frame))
                reason = "an entry starts with a frame number from 1";
            else
            {
                entry.frame = static_cast<int>(frame);
                reason = ParseEntry(words, content, entry);
            }
            // Entries stay in file order; frames may repeat or go backwards and are not sorted
            // here.
            if (reason.empty())
                parsed.entries.push_back(std::move(entry));
        }
        if (!reason.empty())
        {
            error = "line " + std::to_string(lineNumber) + ": " + reason;
            return false;
        }
    }
    script = std::move(parsed);
    return true;
}

bool LoadInputScript(const std::string& path, InputScript& script, std::string& error)
{
    std::string text;
    std::string why;
    switch (platform::ReadKeptFile(path, kMaxScriptBytes, text, why))
    {
    case platform::KeptFileRead::kRead:
        break;
    case platform::KeptFileRead::kMissing:
        error = "cannot read the input script " + path + ": it does not exist";
        return false;
    case platform::KeptFileRead::kRefused:
        error = "cannot read the input script " + path + ": " + why;
        return false;
    }
    if (!ParseInputScript(text, script, error))
    {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool ParseInputScript(const std::string& text, std::vector<ScriptedInput>& entries, std::string& error)
{
    InputScript script;
    if (!ParseInputScript(text, script, error))
        return false;
    // The awaited texts are dropped, but an entry's `after` stays, so the frame of an entry with a
    // nonzero `after` must not be read as counted from the run's start.
    entries = std::move(script.entries);
    return true;
}

bool LoadInputScript(const std::string& path, std::vector<ScriptedInput>& entries, std::string& error)
{
    InputScript script;
    if (!LoadInputScript(path, script, error))
        return false;
    entries = std::move(script.entries);
    return true;
}

} // namespace platform::uikit
