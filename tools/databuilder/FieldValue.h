#pragma once

// A value written in a data description: a number, a string, a reference to
// an object on disk, or a list of values.

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
struct FieldValue
{
    enum class Kind
    {
        Number,
        String,
        Reference,
        List,
    };

    Kind kind = Kind::Number;
    std::string text;         // a number as written, or the string's bytes
    std::string filePath;     // references: empty for the file being described
    std::int64_t localID = 0; // references: the object's local ID, 0 for null
    std::vector<FieldValue> items;

    static FieldValue Number(std::string text);
    static FieldValue String(std::string bytes);
    static FieldValue Reference(std::string filePath, std::int64_t localID);
    static FieldValue List(std::vector<FieldValue> items);
};

// The description form of a value ("12", "\"text\"", "ref 3", "ref \"other\" 4", "[1, 2]").
std::string FormatFieldValue(const FieldValue& value);
std::string QuoteString(const std::string& bytes);

// Reads one value at position of text; false with an error text on malformed input.
bool ParseFieldValue(const std::string& text, std::size_t& position, FieldValue& value, std::string& error);

} // namespace Orvex
