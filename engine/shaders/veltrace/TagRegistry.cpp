/*
 * Interns tags with two tables that must change together: a case-insensitive map from text to ID,
 * and a vector from ID back to text.
 */
#include "engine/shaders/veltrace/TagRegistry.h"

#include "engine/base/StringUtils.h"

#include <map>
#include <vector>

namespace Orvex::Veltrace
{
namespace
{
struct CaseInsensitiveLess
{
    bool operator()(const std::string& a, const std::string& b) const { return StrICmp(a.c_str(), b.c_str()) < 0; }
};

std::map<std::string, int, CaseInsensitiveLess>& Table()
{
    static std::map<std::string, int, CaseInsensitiveLess> table;
    return table;
}

std::vector<std::string>& Texts()
{
    static std::vector<std::string> texts;
    return texts;
}
} // namespace

int InternTag(const std::string& text)
{
    auto it = Table().find(text);
    if (it != Table().end())
        return it->second;
    // The ID is the index the text is about to take, so the size is read before push_back; the
    // first tag gets 0.
    const int id = static_cast<int>(Texts().size());
    Table().emplace(text, id);
    Texts().push_back(text);
    return id;
}

const char* GetTagText(int id)
{
    if (id < 0 || id >= static_cast<int>(Texts().size()))
        return "<unknown tag>";
    // Interning a new tag may move the strings, so don't hold this pointer across InternTag.
    return Texts()[id].c_str();
}

void ClearTagRegistry()
{
    Table().clear();
    Texts().clear();
}

} // namespace Orvex::Veltrace
