#include "host/GpuSupport.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace
{
const char* ExtensionString()
{
    static const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions;
}
} // namespace

bool QueryGLExtension(const char* name)
{
    const char* extensions = ExtensionString();
    if (name == nullptr || *name == '\0' || std::strchr(name, ' ') != nullptr || extensions == nullptr)
        return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at != nullptr; at = std::strstr(at + 1, name))
    {
        const bool startsWord = at == extensions || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

std::string CheckGPUSupport() { return {}; }
