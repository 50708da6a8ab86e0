#pragma once

#include <string>

namespace io
{

// A path name joined, normalised and split into its parts inside a fixed
// store of its own (no heap). '/' is the separator; backslashes become '/';
// "." and ".." segments are collapsed where they are followed by more text,
// except that a path beginning with ".." is kept as it is.
class Path
{
public:
    static constexpr int STORE_SIZE = 1024;

    explicit Path(const char* path);
    explicit Path(const std::string& path);
    // Joins with one '/' between them; a leading separator of `name` is
    // dropped when `directory` is not empty.
    Path(const std::string& directory, const std::string& name);
    Path(const Path& directory, const Path& name);
    Path(const Path& other);
    Path& operator=(const Path& other);

    const char* fullPath() const { return m_store + m_fullPath; }
    // Up to and including the first ':', or empty.
    const char* drive() const { return m_store + m_drive; }
    // After the drive, up to and including the last '/', or empty.
    const char* directory() const { return m_store + m_directory; }
    // The file name without its extension.
    const char* baseName() const { return m_store + m_baseName; }
    // From the file name's last '.', or empty.
    const char* extension() const { return m_store + m_extension; }

    Path getParent() const;
    std::string getFileName() const;

private:
    void build(const std::string& base, const std::string* name);
    // Hands out `length` zeroed bytes of the store; throws IOException when
    // the store is exhausted.
    int allocate(int length);
    int storeText(const char* text, int length);

    // Offsets into the store; 0 is a shared empty text.
    int m_fullPath = 0;
    int m_drive = 0;
    int m_directory = 0;
    int m_baseName = 0;
    int m_extension = 0;
    int m_used = 1;
    char m_store[STORE_SIZE];
};

} // namespace io
