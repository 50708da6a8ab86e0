/*
 * Turns the text form of a data description into files, objects and field values, and such a
 * structure back into text. Parsing goes line by line: a file line opens a file, an object line
 * opens an object in the latest file, and other non-empty lines set a field of the latest object,
 * so the order of lines decides what belongs to what. A value is offered to ReadTextValue first
 * and then, unless that produced bytes, to ParseFieldValue. The first problem stops the parse with
 * its line number; what was added to the output before it stays there.
 */
#include "tools/databuilder/DataDescription.h"

#include "engine/base/Files.h"

#include <cctype>
#include <sstream>
#include <unordered_map>

namespace Orvex
{
namespace
{
std::string Trim(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    // The cast is needed because std::isspace is undefined for negative values, which a plain char
    // can hold for bytes above 0x7F.
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

// Drops a comment that is not inside a string.
std::string StripComment(const std::string& line)
{
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i)
    {
        // Inside quotes a backslash also skips the next character, so an escaped quote does not
        // end the string. In `a = "x\"#" # note` the first # is kept and the line is cut at the
        // second.
        if (line[i] == '\\' && quoted)
            ++i;
        else if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == '#' && !quoted)
            return line.substr(0, i);
    }
    return line;
}

// A `text "<file>"` value becomes the file's bytes; other values are left to ParseFieldValue.
bool ReadTextValue(const std::string& line, std::size_t& position, const std::string& folder, FieldValue& value,
                   std::string& error)
{
    std::size_t at = position;
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])))
        ++at;
    // Returning true with value and position untouched means this is not a text value. The caller
    // can tell because value.kind becomes String only after a file was read.
    if (line.compare(at, 5, "text ") != 0)
        return true;
    at += 5;
    FieldValue name;
    if (!ParseFieldValue(line, at, name, error) || name.kind != FieldValue::Kind::String || name.text.empty())
    {
        error = "expected text \"<file>\"";
        return false;
    }
    const std::string path = folder.empty() ? name.text : AppendPathName(folder, name.text);
    std::string bytes;
    if (!ReadFileToString(bytes, path))
    {
        error = "cannot read " + path;
        return false;
    }
    value = FieldValue::String(std::move(bytes));
    position = at;
    return true;
}

bool Fail(std::string& error, int line, const std::string& text)
{
    error = "line " + std::to_string(line) + ": " + text;
    return false;
}

// A value as an error quotes it: a file's bytes would drown the message.
std::string QuotedForError(const FieldValue& value)
{
    constexpr std::size_t kLongest = 80;
    std::string text = FormatFieldValue(value);
    if (text.size() > kLongest)
        text = text.substr(0, kLongest - 3) + "...";
    return text;
}

// Where each field of the object being read was set. A second setting would
// silently replace the first: a list index given twice (two resources in one
// slot of the resource table) keeps only the later entry.
class FieldsSetOnce
{
public:
    void StartObject() { m_SetAt.clear(); }

    // False with the error when the object already sets the path.
    bool Add(const ObjectDescription& object, const std::string& path, const FieldValue& value, int line,
             std::string& error)
    {
        // emplace leaves an existing entry alone, so on a repeat `at` still points to the first
        // setting. The stored index is the one the field gets when the caller appends it, so Add
        // must run before the append.
        const auto [at, added] = m_SetAt.emplace(path, Place{line, object.fields.size()});
        if (added)
            return true;
        error = path + " of object " + std::to_string(object.localID) + " " + object.className +
                " is set twice: line " + std::to_string(at->second.line) + " gives " +
                QuotedForError(object.fields[at->second.index].second) + ", line " + std::to_string(line) + " gives " +
                QuotedForError(value);
        return false;
    }

private:
    struct Place
    {
        int line;
        std::size_t index;
    };
    std::unordered_map<std::string, Place> m_SetAt;
};
} // namespace

bool ParseDataDescription(const std::string& text, DataDescription& out, std::string& error, const std::string& folder)
{
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    FieldsSetOnce setOnce;
    while (std::getline(lines, raw))
    {
        ++number;
        const std::string line = Trim(StripComment(raw));
        if (line.empty())
            continue;
        if (line.compare(0, 5, "file ") == 0)
        {
            std::size_t position = 5;
            FieldValue name;
            std::string parseError;
            if (!ParseFieldValue(line, position, name, parseError) || name.kind != FieldValue::Kind::String ||
                name.text.empty() || !Trim(line.substr(position)).empty())
                return Fail(error, number, "expected file \"<path name>\"");
            out.files.push_back(FileDescription{name.text, {}});
            continue;
        }
        if (line.compare(0, 7, "object ") == 0)
        {
            if (out.files.empty())
                return Fail(error, number, "object before any file");
            std::istringstream words(line.substr(7));
            ObjectDescription object;
            std::string rest;
            // A third word makes the line malformed. Local ID 0 is refused because a reference
            // uses 0 for null, so nothing could refer to such an object.
            if (!(words >> object.localID >> object.className) || (words >> rest) || object.localID == 0)
                return Fail(error, number, "expected object <local ID> <class name>");
            object.line = number;
            out.files.back().objects.push_back(std::move(object));
            setOnce.StartObject();
            continue;
        }
        // The first = splits the line, so a field name may contain spaces, as in `image data`, and
        // a string value may contain further = signs.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            return Fail(error, number, "expected <field> = <value>");
        // A new file starts without objects, so a field right after its line is refused instead of
        // going to the previous file's last object.
        if (out.files.empty() || out.files.back().objects.empty())
            return Fail(error, number, "field before any object");
        const std::string path = Trim(line.substr(0, equals));
        std::size_t position = equals + 1;
        FieldValue value;
        std::string parseError;
        if (!path.empty() && !ReadTextValue(line, position, folder, value, parseError))
            return Fail(error, number, parseError);
        // value starts as a Number, so a String here means ReadTextValue has filled it and moved
        // position past it. With an empty path neither parser runs and parseError stays empty,
        // which selects the missing name message.
        if (path.empty() ||
            (value.kind != FieldValue::Kind::String && !ParseFieldValue(line, position, value, parseError)))
            return Fail(error, number, parseError.empty() ? "missing field name" : parseError);
        if (!Trim(line.substr(position)).empty())
            return Fail(error, number, "unexpected text after the value");
        ObjectDescription& object = out.files.back().objects.back();
        if (!setOnce.Add(object, path, value, number, parseError))
            return Fail(error, number, parseError);
        object.fields.emplace_back(path, std::move(value));
    }
    return true;
}

std::string FormatDataDescription(const DataDescription& description)
{
    std::string text;
    for (const FileDescription& file : description.files)
    {
        text += "file " + QuoteString(file.pathName) + "\n";
        for (const ObjectDescription& object : file.objects)
        {
            text += "object " + std::to_string(object.localID) + " " + object.className + "\n";
            // A value read through `text` is a plain String by now, so it comes out as quoted
            // bytes without its file name. QuoteString escapes line breaks, which keeps each field
            // on the single line the parser needs.
            for (const auto& [path, value] : object.fields)
                text += "  " + path + " = " + FormatFieldValue(value) + "\n";
        }
    }
    return text;
}

} // namespace Orvex
