#pragma once

#include "cloud/framework/util/JSON.h"

#include <string>
#include <vector>

namespace util
{

// Turns a JSON traversal into ASCII-only JSON text, compact or indented with
// TABs. Numbers are written from their double with 16 significant digits.
class JSONWriter : public JSON::Visitor
{
public:
    struct Entry
    {
        int32_t containerType; // JSON::Type: root 0, Array 4, Object 5
        bool isFirst;
    };

    explicit JSONWriter(bool pretty);

    void visit(const std::string& key) override;
    void visit(const std::string& key, bool value) override;
    void visit(const std::string& key, double value, int64_t intValue) override;
    void visit(const std::string& key, const std::string& value) override;
    void beginObject(const std::string& key) override;
    void endObject() override;
    void beginArray(const std::string& key) override;
    void endArray() override;

    // Writes the separator, indentation and quoted key that precede a value.
    void appendKey(const std::string& key);
    std::string getOutput() const { return output; }
    // Hands the text over, leaving the writer's empty.
    std::string takeOutput() { return std::move(output); }

private:
    void begin(const std::string& key, JSON::Type type, char bracket);
    void end(char bracket);
    void newLine(size_t depth);
    void appendEscaped(const std::string& text);
    void appendEscapedUnit(unsigned short unit);

    std::vector<Entry> stack;
    std::string output;
    bool pretty;
};

} // namespace util
