#pragma once

#include <cstdint>
#include <string>

// File-system queries and changes. Paths are used exactly as given (not
// normalised); every failure throws io::IOException with the path, the
// system error number and its text.
namespace io
{

// Never throws.
bool fileExists(const std::string& path);
// Low 32 bits of the size.
int32_t getFileSize(const std::string& path);
// Whole seconds since 1970-01-01 UTC.
int64_t getFileModificationTime(const std::string& path);
// Sets the times to now, creating an empty file when there is none.
void touchFile(const std::string& path);
// False when nothing exists there.
bool isDirectory(const std::string& path);
bool isFile(const std::string& path);
// An entry that already exists (of any kind) is not an error.
void createDirectory(const std::string& path, bool createParents);
// A regular file, or a directory with everything below it.
void removeFile(const std::string& path);
// Replaces an existing target as rename(2) does.
void renameFile(const std::string& from, const std::string& to);

} // namespace io
