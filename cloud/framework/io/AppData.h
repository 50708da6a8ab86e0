#pragma once

#include "cloud/framework/io/FileInputStream.h"
#include "cloud/framework/io/FileOutputStream.h"
#include "cloud/framework/io/FileSearch.h"
#include "cloud/framework/io/InputStream.h"
#include "cloud/framework/io/OutputStream.h"

#include <cstdint>
#include <string>
#include <vector>

// The application-data folder (files that must survive) and the cache folder
// (files that may be dropped). File names are relative to their folder; a
// leading '/' is ignored, and a name whose ".." segments would leave the
// folder is refused with IOException.
namespace io
{

void setResourcePath(const std::string& path);
// Until set, the application data live in the data home's Documents folder.
void setAppDataPath(const std::string& path);
std::string getAppDataPath();
// Until set, the cache is "Pellbrook-Cache" in the application-data folder.
void setCachePath(const std::string& path);
std::string getCachePath();

// Reads an application-data file; behaves as the file stream it is.
class AppDataInputStream : public FileInputStream
{
public:
    explicit AppDataInputStream(const std::string& name);
};

// Writes an application-data file atomically: the bytes go to name + ".tmp",
// which replaces the file when the last reference to the stream goes. After
// any failure the old file stays as it was.
class AppDataOutputStream : public OutputStream
{
public:
    explicit AppDataOutputStream(const std::string& name);
    ~AppDataOutputStream() override;

    // Throws IOException; after one failure every later write throws too.
    void write(const void* data, int32_t count) override;
    std::string getName() override;

    class Impl;

private:
    lang::Ptr<Impl> m_impl;
};

lang::Ptr<AppDataOutputStream> openAppDataOutputStream(const std::string& name, bool createParents);
bool isAppDataDirectory(const std::string& name);
void createAppDataDirectory(const std::string& name, bool createParents);
bool appDataFileExists(const std::string& name);

lang::Ptr<FileInputStream> openCacheInputStream(const std::string& name);
// Creates the cache folder when missing; the new file is kept out of backups.
lang::Ptr<FileOutputStream> openCacheOutputStream(const std::string& name, bool createParents);
bool isCacheDirectory(const std::string& name);
bool isCacheFile(const std::string& name);
int32_t getCacheFileSize(const std::string& name);
int64_t getCacheFileModificationTime(const std::string& name);
void touchCacheFile(const std::string& name);
void renameCacheFile(const std::string& from, const std::string& to);
void removeCacheFile(const std::string& name);
void createCacheDirectory(const std::string& name, bool createParents);
void findCacheFiles(std::vector<DirEntry>& out, const std::string& directory, const std::string& pattern, int32_t kinds,
                    int32_t recursive);

// Marks (or unmarks) a file as one that backups leave out.
void setExcludeFromBackupFlag_iOS(const std::string& path, bool exclude);

} // namespace io
