#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace Orvex
{
struct GraphicsCaps;

// Linked GLSL programs kept as files ("<format word><driver binary>") in the
// "OrvexShaderCache" folder of the caches folder, so later runs load them
// instead of compiling.

// Decides whether the cache can be used with this driver; creates the folder.
bool InitProgramBinaryCache(const GraphicsCaps& caps);
const std::string& GetProgramBinaryCacheFolder();

// The file a program's binary is kept in: a digest of everything the binary
// depends on (driver, both stage texts, fog variant), so a binary is only
// ever offered to the program it was made from.
std::string GetProgramBinaryCachePath(const std::string& vertexText, const std::string& fragmentText, int variant);

// Hands the stored binary to the driver; true when the program then links.
// Attributes must be bound before.
bool LoadProgramBinary(GLuint program, const std::string& path);
// Writes the linked program's binary; failures are silent.
void StoreProgramBinary(GLuint program, const std::string& path);

} // namespace Orvex
