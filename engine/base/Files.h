#pragma once

// The engine's only way to the file system: '/'-separated path texts, a
// working directory that relative paths resolve against, a small file
// object over C streams, whole-file helpers, directory operations and the
// application folders. Texts are UTF-8 byte strings.

#include <cstddef>
#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace Orvex
{
// Path texts.
std::string AppendPathName(const std::string& a, const std::string& b);
std::string JoinPathExtension(const std::string& base, const std::string& extension);
std::string PathExtensionOf(const std::string& path);
std::string StripPathExtension(const std::string& path);
std::string ParentPathOf(const std::string& path);
std::string GetLastPathNameComponent(const std::string& path);
bool PathIsAbsolute(const std::string& path);
// The path itself when absolute, else joined to the working directory.
std::string MakeAbsolutePath(const std::string& path);

std::string GetWorkingDirectory();
void SetWorkingDirectory(const std::string& path);
void ClearWorkingDirectory();

enum FileOpenMode
{
    kFileRead = 0,      // "rb"
    kFileWrite = 1,     // "wb", truncating
    kFileReadWrite = 2, // "r+b"
    kFileAppend = 3,    // "ab"
};

enum FileOpenOptions
{
    kFileOptionNone = 0,
    kFileOptionSilent = 1, // no report when opening fails
    kFileOptionRetry = 2,  // four more tries, 0.2 s apart
};

class FileAccessor
{
public:
    FileAccessor();
    ~FileAccessor(); // releases the path only: Close first
    FileAccessor(const FileAccessor&) = delete;
    FileAccessor& operator=(const FileAccessor&) = delete;

    bool Open(const std::string& path, FileOpenMode mode, int options = kFileOptionNone);
    bool Close();
    size_t Read(void* buffer, size_t length);
    size_t ReadAt(long offset, void* buffer, size_t length);
    bool Write(const void* data, size_t length);
    bool WriteAt(long offset, const void* data, size_t length);

    bool IsOpen() const { return m_Stream != nullptr; }
    // The offset of the next transfer as tracked; -1 after a failed seek or
    // positioned transfer.
    long Position() const { return m_Position; }
    const std::string& Path() const { return m_Path; }

private:
    long m_Position;
    std::string m_Path;
    FILE* m_Stream;
};

// Largest file ReadFileToString takes in whole.
const size_t kMaxWholeFileBytes = size_t(1) << 30;

// Files are opened only when they are regular files: a directory, FIFO or
// device in their place fails like a missing file (and never blocks).
FILE* OpenStdFile(const std::string& path, FileOpenMode mode);
// Reads exactly `length` bytes from the start of the file.
bool ReadFileBytes(const std::string& path, void* buffer, size_t position, size_t length);
// False for a file larger than kMaxWholeFileBytes.
bool ReadFileToString(std::string& text, const std::string& path);
bool WriteFileBytes(const void* data, size_t length, const std::string& path);
// Bytes in the file, 0 when it is missing or not a regular file.
long QueryFileLength(const std::string& path);

bool IsFileCreated(const std::string& path);
bool IsDirectoryCreated(const std::string& path);
bool MakeDirectory(const std::string& path);
bool MakeDirectoryTree(const std::string& path);
bool RemovePathTree(const std::string& path);
bool RenamePath(const std::string& from, const std::string& to);
// Adds path/entry for every entry not skipped; false when the folder cannot be read.
bool ListDirectoryEntries(const std::string& path, std::set<std::string>& entries);
// The same entries, each with whether it is a folder (a link to one counts);
// the folder's own listing tells, so most entries cost no stat.
bool ListDirectoryEntries(const std::string& path, std::map<std::string, bool>& entries);
// Hidden names, "cvs" in any case, backups ending in '~' and ".tmp" files.
bool IsSkippedEntryName(const char* name, size_t length);
// True when a file (or one under a folder) is locked by another process.
bool IsPathLocked(const std::string& path);

// Application folders. The bundle path is where the player's "Data" folder
// lives (the executable's folder unless the host sets it); the persistent
// and cache folders live under the data home and are created on demand.
void SetApplicationBundlePath(const std::string& path);
std::string GetApplicationBundlePath();
std::string GetDataFolderPath();
std::string GetStreamingAssetsFolderPath();
std::string GetPersistentDataFolderPath();
std::string GetTemporaryCacheFolderPath();

} // namespace Orvex
