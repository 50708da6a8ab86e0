/*
 * Keeps linked programs on disk and gives them back to the driver. InitProgramBinaryCache has to
 * succeed first: it fills the folder, the driver identity and the format list that the other
 * functions read from file-level variables. A caller then asks for a path, tries to load from it,
 * and after a failed load compiles and stores under the same path. A load that fails on an
 * existing file also removes that file.
 */
#include "engine/gfx/internal/ProgramBinaryCache.h"

#include "engine/base/StringUtils.h"
#include "engine/gfx/GlDispatch.h"
#include "engine/gfx/GlEntryPoints.h"
#include "engine/gfx/GraphicsCaps.h"
#include "platform/foundation/DataHome.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace Orvex
{
namespace
{

std::string g_Folder;
std::string g_DriverIdentity;
std::vector<GLenum> g_Formats;

std::string HexDigest128(const std::string& data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
    // SHA-256 yields 32 bytes; the first 16 are enough for a file name of 32 hex digits.
    return BytesToHexString(digest, 16);
}

void AppendField(std::string& key, const std::string& field)
{
    // Length-prefixed, so no two different field lists give the same key.
    key += std::to_string(field.size());
    // The fields "ab" and "c" give "2:ab1:c", while "a" and "bc" give "1:a2:bc"; plain joining
    // would make both "abc".
    key += ':';
    key += field;
}

} // namespace

bool InitProgramBinaryCache(const GraphicsCaps& caps)
{
    if (caps.rendererString.find("Immersion") != std::string::npos ||
        caps.rendererString.find("GC1000") != std::string::npos)
        return false;
    const GlesEntryPoints& entryPoints = GetGlesEntryPoints();
    if (entryPoints.glGetProgramBinary == nullptr || entryPoints.glProgramBinary == nullptr)
        return false;
    GLint formats = 0;
    gl().GetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0)
        return false;
    // glProgramBinary raises GL_INVALID_ENUM for a format the driver does not list, so a file
    // naming any other is turned away before it reaches the driver.
    std::vector<GLint> listed(static_cast<size_t>(formats));
    gl().GetIntegerv(GL_PROGRAM_BINARY_FORMATS, listed.data());
    g_Formats.clear();
    for (const GLint value : listed)
        g_Formats.push_back(static_cast<GLenum>(value));

    g_DriverIdentity.clear();
    AppendField(g_DriverIdentity, caps.rendererString);
    AppendField(g_DriverIdentity, caps.vendorString);
    // The version string is part of the identity, so a driver that reports a new version gets new
    // paths and does not meet the old binaries.
    AppendField(g_DriverIdentity, caps.versionString);
    const std::filesystem::path folder = platform::CachesFolder() / "OrvexShaderCache";
    g_Folder = folder.string() + "/";
    // A folder that cannot be made only means every later open fails.
    platform::EnsureFolder(folder);
    return true;
}

const std::string& GetProgramBinaryCacheFolder()
{
    return g_Folder;
}

std::string GetProgramBinaryCachePath(const std::string& vertexText, const std::string& fragmentText, int variant)
{
    std::string key = g_DriverIdentity;
    AppendField(key, vertexText);
    AppendField(key, fragmentText);
    AppendField(key, std::to_string(variant));
    return g_Folder + HexDigest128(key);
}

bool LoadProgramBinary(GLuint program, const std::string& path)
{
    std::vector<char> data;
    {
        // The inner scope closes the file before it may be removed below. A missing file returns
        // early, with nothing to remove.
        std::ifstream file(path, std::ios::binary);
        if (!file)
            return false;
        data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    GLenum format = 0;
    // At least one byte must follow the format word, so with a 4-byte word the smallest usable
    // file has 5 bytes.
    bool usable = data.size() > sizeof(format);
    if (usable)
    {
        std::memcpy(&format, data.data(), sizeof(format));
        usable = std::find(g_Formats.begin(), g_Formats.end(), format) != g_Formats.end();
    }
    if (usable)
    {
        GetGlesEntryPoints().glProgramBinary(program, format, data.data() + sizeof(format),
                                             static_cast<GLsizei>(data.size() - sizeof(format)));
        GLint linked = GL_FALSE;
        // The driver may refuse a binary even in a listed format, and the link status is where it
        // says so.
        gl().GetProgramiv(program, GL_LINK_STATUS, &linked);
        usable = linked == GL_TRUE;
    }
    if (!usable)
    {
        // A damaged or foreign file would fail the same way on every run; the fresh compile rewrites it.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    return usable;
}

void StoreProgramBinary(GLuint program, const std::string& path)
{
    GLint length = 0;
    gl().GetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0)
        return;
    // Room for the format word comes first, because the driver reports the format only while it
    // writes the binary behind it.
    std::vector<char> data(sizeof(GLenum) + static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    GetGlesEntryPoints().glGetProgramBinary(program, length, &written, &format, data.data() + sizeof(GLenum));
    if (written <= 0)
        return;
    std::memcpy(data.data(), &format, sizeof(format));
    // The driver may write less than it announced: a length of 1000 with 900 written leaves a file
    // of 904 bytes.
    data.resize(sizeof(GLenum) + static_cast<size_t>(written));

    platform::WritePrivateFile(path, data.data(), data.size());
}

} // namespace Orvex
