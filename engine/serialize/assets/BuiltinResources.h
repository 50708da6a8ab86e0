#pragma once

// The engine's own assets (shaders, the default font, primitive meshes, GUI
// skin textures, a few scripts), found by name and class in the default
// resources file and loaded on first use.

#include <string>
#include <vector>

namespace Orvex
{
class Object;

struct BuiltinResourceEntry
{
    const char* name;
    int classID;
    int localID;
    int instanceID;
};

class BuiltinResourceManager
{
public:
    static constexpr const char* kResourceFile = "Library/orvex default resources";

    // Fills the table; the instance IDs are handed out now, nothing is read.
    void Initialize();
    // The resource of exactly that (name, class) or null; names are case-sensitive.
    Object* GetResource(int classID, const char* name) const;
    // The same for a resource the data may leave out: null without an error when it is not there.
    Object* FindOptionalResource(int classID, const char* name) const;
    const std::vector<BuiltinResourceEntry>& GetEntries() const { return m_Entries; }
    // Grows with every Initialize: what a caller keeps from the table is good for one filling.
    int GetGeneration() const { return m_Generation; }

private:
    Object* Lookup(int classID, const char* name, bool& listed) const;

    std::vector<BuiltinResourceEntry> m_Entries;
    std::string m_ResourceFile;
    int m_Generation = 0;
};

BuiltinResourceManager& GetBuiltinResourceManager();
void InitializeBuiltinResources();

template <class T>
T* GetBuiltinResource(const char* name)
{
    return static_cast<T*>(GetBuiltinResourceManager().GetResource(T::kClassID, name));
}

} // namespace Orvex
