/*
 * Finds files by wildcard on top of the system's glob(). FindFile walks the matches of one
 * pattern, optionally through all subdirectories, and describes the current one in an Entry.
 * findFiles() handles patterns with several segments: it narrows a list of candidate directories
 * segment by segment, then match() runs a FindFile in each and appends names relative to the base
 * directory.
 */
#include "cloud/framework/io/FileSearch.h"

#include "cloud/framework/io/IOException.h"
#include "cloud/framework/lang/Log.h"

#include <cerrno>
#include <cstring>
#include <glob.h>
#include <sys/stat.h>

namespace io
{

namespace
{

// Called by glob() for a directory it cannot read; a nonzero result would end the whole search.
int reportUnreadable(const char* path, int error)
{
    lang::log::log("FindFile", __FILE__, "error_func", __LINE__, lang::log::ERROR, "error_func(%d): %s", error, path);
    return 0; // go on with the rest
}

// Appends the matches of `pattern` (directories marked with a trailing '/')
// in the system's sorted order.
void globInto(std::vector<std::string>& results, const std::string& pattern)
{
    glob_t found{};
    const int code = glob(pattern.c_str(), GLOB_MARK, reportUnreadable, &found);
    if (code != 0 && code != GLOB_NOMATCH)
    {
        // Saved before globfree(), which may change errno.
        const int error = errno;
        globfree(&found);
        throw IOException(lang::Format("Error globbing '{0}' with error {1} (errno:{2})", pattern,
                                       static_cast<double>(code), std::strerror(error)));
    }
    for (std::size_t i = 0; i < found.gl_pathc; ++i)
        results.emplace_back(found.gl_pathv[i]);
    globfree(&found);
}

// stat() follows symbolic links, so a link to a directory counts as a directory.
bool statOf(const std::string& path, struct stat& status)
{
    return stat(path.c_str(), &status) == 0;
}

} // namespace

// Holds a stack of directories still to search and the matches found so far. next() moves through
// the matches, and the search is over when both are used up.
class FindFile::Impl : public lang::Object
{
public:
    Impl(const std::string& patternText, int32_t flags)
    {
        const Path path(patternText);
        pattern = path.getFileName();
        directory = path.getParent().fullPath();
        if (flags & DESCEND)
            listSubDirs(directory);
        // Pushed last and popped first, so matches in the starting directory lead those from its
        // subdirectories.
        pending.push_back(directory);
        next();
    }

    void next()
    {
        // With three matches the index goes 0, 1, 2; the next call fails this test, clears the
        // results and finds nothing pending, so hasEntry() turns false. The constructor's first
        // call comes here with no results and goes straight on to search.
        if (index + 1 < results.size())
        {
            ++index;
            updateData();
            return;
        }
        results.clear();
        index = 0;
        // Searches all pending directories in one go, so results holds the matches of the whole
        // walk.
        while (!pending.empty())
        {
            directory = pending.back();
            pending.pop_back();
            globInto(results, Path(directory, pattern).fullPath());
        }
        updateData();
    }

    void updateData()
    {
        // Without a match the entry keeps its old contents, so it may be read only while
        // hasEntry() is true.
        if (results.empty())
            return;
        struct stat status;
        entry = Entry();
        if (statOf(results[index], status))
        {
            entry.attributes = S_ISREG(status.st_mode) ? REGULAR_FILE : S_ISDIR(status.st_mode) ? DIRECTORY_ENTRY : 0;
            entry.modificationTime = static_cast<int32_t>(status.st_mtime);
            entry.size = static_cast<int32_t>(static_cast<uint32_t>(status.st_size));
        }
        entry.path = Path(results[index]);
    }

    void listSubDirs(const std::string& parent)
    {
        std::vector<std::string> found;
        // In glob(), "*" does not match names that start with a dot, so hidden directories are not
        // descended into.
        globInto(found, Path(parent, "*").fullPath());
        const std::size_t first = pending.size();
        for (const std::string& path : found)
        {
            struct stat status;
            if (!statOf(path, status))
            {
                lang::log::log("FindFile", __FILE__, "listSubDirs", __LINE__, lang::log::ERROR,
                               "stat(\"%s\") failed with %s", path.c_str(), std::strerror(errno));
                continue;
            }
            if (S_ISDIR(status.st_mode))
                pending.push_back(Path(path).fullPath());
        }
        const std::size_t last = pending.size();
        // The bounds cover just this parent's children, since the recursion appends deeper ones
        // behind them. Indexes and a copy of the string are used because that growth can move the
        // vector's elements.
        for (std::size_t i = first; i < last; ++i)
            listSubDirs(std::string(pending[i]));
    }

    std::string pattern;
    std::string directory;
    std::vector<std::string> pending;
    Entry entry;
    std::size_t index = 0;
    std::vector<std::string> results;
};

FindFile::FindFile(const std::string& pattern, int32_t flags) : m_impl(new Impl(pattern, flags))
{
}

FindFile::~FindFile() = default;

bool FindFile::hasEntry() const
{
    return (!m_impl->results.empty() && m_impl->index < m_impl->results.size()) || !m_impl->pending.empty();
}

// The next call of next() overwrites the entry behind this reference, so copy what must last.
const FindFile::Entry& FindFile::getEntry() const
{
    return m_impl->entry;
}

void FindFile::next()
{
    m_impl->next();
}

namespace
{

bool hasWildcard(const std::string& text)
{
    return text.find('*') != std::string::npos;
}

std::string join(const std::string& directory, const std::string& name)
{
    return Path(directory, name).fullPath();
}

// Lists what `piece` matches in base/relative, naming entries relative to
// the base.
void match(const std::string& base, const std::string& relative, const std::string& piece, int32_t kinds,
           std::vector<DirEntry>& out)
{
    std::string full = join(join(base, relative), piece);
    struct stat status;
    const bool exists = statOf(full, status);
    const bool directory = exists && S_ISDIR(status.st_mode);
    // A piece without an asterisk must name an existing directory or regular file, otherwise there
    // is nothing to list.
    if (!hasWildcard(piece) && !directory && !(exists && S_ISREG(status.st_mode)))
        return;
    if (!hasWildcard(piece) && directory)
        full += "/*";
    for (FindFile find(full, 0); find.hasEntry(); find.next())
    {
        const FindFile::Entry& entry = find.getEntry();
        if (entry.attributes & FindFile::DIRECTORY_ENTRY)
        {
            if (!(kinds & FIND_DIRECTORIES))
                continue;
            std::string name = entry.path.fullPath();
            // GLOB_MARK ends directories with '/', which must go before the last segment is cut
            // out, or the name would be empty: "base/a/sub/" becomes "base/a/sub", then "sub".
            if (!name.empty() && name.back() == '/')
                name.pop_back();
            name.erase(0, name.rfind('/') + 1);
            out.push_back({join(relative, name), DirEntry::DIRECTORY});
        }
        else if (kinds & FIND_FILES)
            out.push_back({join(relative, entry.path.getFileName()), DirEntry::FILE});
    }
}

// Appends each directory followed directly by its own subtree, for instance "a", "a/x", "b".
void appendSubdirectories(const std::string& base, const std::string& relative, std::vector<std::string>& out)
{
    std::vector<DirEntry> found;
    match(base, relative, "", FIND_DIRECTORIES, found);
    for (const DirEntry& entry : found)
    {
        out.push_back(entry.name);
        appendSubdirectories(base, entry.name, out);
    }
}

} // namespace

void findFiles(std::vector<DirEntry>& out, const std::string& baseDirectory, const std::string& pattern, int32_t kinds,
               int32_t recursive)
{
    out.clear();
    // glob() would expand an asterisk in the base, and entries could then come from several
    // folders.
    if (hasWildcard(baseDirectory))
        throw IOException(lang::Format("base directory must not contain asterisks"));

    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t slash = pattern.find('/'); slash != std::string::npos; slash = pattern.find('/', start))
    {
        if (slash > start)
            pieces.push_back(pattern.substr(start, slash - start));
        start = slash + 1;
    }
    const std::string filePattern = pattern.substr(start);

    // The empty name stands for the base directory itself. A recursive search adds all directories
    // below it as further starting points.
    std::vector<std::string> candidates{""};
    if (recursive == 1)
        appendSubdirectories(baseDirectory, "", candidates);

    for (const std::string& piece : pieces)
    {
        std::vector<std::string> next;
        for (const std::string& candidate : candidates)
        {
            if (!hasWildcard(piece))
            {
                // Joined without looking at the disk; if the directory is missing, the final match
                // finds nothing there.
                next.push_back(join(candidate, piece));
                continue;
            }
            std::vector<DirEntry> found;
            match(baseDirectory, candidate, piece, FIND_DIRECTORIES, found);
            for (DirEntry& entry : found)
                next.push_back(std::move(entry.name));
        }
        // Each piece replaces the whole list: from {""}, the piece "b*" with directories b1 and b2
        // leads to {"b1", "b2"}.
        candidates = std::move(next);
    }

    for (const std::string& candidate : candidates)
        match(baseDirectory, candidate, filePattern, kinds, out);
}

} // namespace io
