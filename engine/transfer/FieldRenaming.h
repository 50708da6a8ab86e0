#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

namespace Orvex
{
// Old serialized field names that a class has renamed. Kept for readers of
// older data; nothing looks names up yet.
class FieldRenamingTable
{
public:
    using Key = std::pair<std::string, std::string>; // (class name, old field name)

    void Register(const char* className, const char* oldName, const char* newName);
    const std::set<std::string>* Find(const std::string& className, const std::string& oldName) const;
    void Clear();

private:
    std::map<Key, std::set<std::string>> m_Renamings;
};

FieldRenamingTable& GetFieldRenamingTable();
void RegisterFieldRenaming(const char* className, const char* oldName, const char* newName);
// The renamings of the engine's own classes (run by the engine's start-up).
void RegisterEngineFieldRenamings();

} // namespace Orvex
