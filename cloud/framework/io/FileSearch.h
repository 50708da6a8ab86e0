#pragma once

#include "cloud/framework/io/Path.h"
#include "cloud/framework/lang/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace io
{

// One search result, named relative to the searched base directory.
struct DirEntry
{
    enum Type : int32_t
    {
        FILE = 1,
        DIRECTORY = 2,
    };

    std::string name;
    int32_t type = FILE;
};

// Kinds of entries a search lists; may be combined.
enum FindKinds : int32_t
{
    FIND_FILES = 1,
    FIND_DIRECTORIES = 2,
};

// Lists the entries below `baseDirectory` matching `pattern`, whose '/'
// separated pieces may hold '*' wildcards. A pattern naming a directory
// lists its contents; an empty pattern lists the base. With `recursive` = 1
// every subdirectory of the base is searched too. `out` is cleared first.
// Throws IOException when the base directory holds a '*'.
void findFiles(std::vector<DirEntry>& out, const std::string& baseDirectory, const std::string& pattern, int32_t kinds,
               int32_t recursive);

// Cursor over the matches of one pattern:
//     for (FindFile find(pattern, 0); find.hasEntry(); find.next()) ...
class FindFile : public lang::Object
{
public:
    enum Flags
    {
        DESCEND = 1, // also search every subdirectory of the pattern's directory
    };
    enum Attributes
    {
        REGULAR_FILE = 1,
        DIRECTORY_ENTRY = 8,
    };

    struct Entry
    {
        int32_t attributes = 0;
        int32_t modificationTime = 0;
        int32_t size = 0;
        Path path{""}; // a directory ends in '/'
    };

    FindFile(const std::string& pattern, int32_t flags);
    ~FindFile() override;

    bool hasEntry() const;
    const Entry& getEntry() const;
    void next();

    class Impl;

private:
    lang::Ptr<Impl> m_impl;
};

} // namespace io
