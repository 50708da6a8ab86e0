/*
 * Finds and shares linked GL programs through one static table keyed by the SHA-256 digest of
 * their link inputs. A caller builds the inputs, tries to acquire a program, and on null links one
 * itself and lists it. The user count decides when the GL objects go, while the listed flag tells
 * whether the table entry belongs to that program.
 */
#include "engine/gfx/gles2/SharedGlslProgram.h"

#include "engine/gfx/GlDispatch.h"
#include "engine/gfx/gles2/GlslGpuProgramGLES.h"

#include <openssl/evp.h>

#include <unordered_map>

namespace Orvex
{
namespace
{

// Keyed by a digest of the inputs; the inputs themselves are compared before a
// program is handed out, so a digest collision only costs a second link.
std::unordered_map<std::string, SharedGlslProgram*>& Table()
{
    static std::unordered_map<std::string, SharedGlslProgram*> table;
    return table;
}

std::string Digest(const std::string& data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
    return std::string(reinterpret_cast<const char*>(digest), length);
}

// For example, "ab" and "c" give "2:ab1:c", while "a" and "bc" give "1:a2:bc".
void AppendField(std::string& inputs, const std::string& field)
{
    // Length-prefixed, so no two different field lists give the same inputs.
    inputs += std::to_string(field.size());
    inputs += ':';
    inputs += field;
}

void DeleteGlObjects(SharedGlslProgram& shared)
{
    if (shared.vertexShader != 0)
        gl().DeleteShader(shared.vertexShader);
    if (shared.fragmentShader != 0)
        gl().DeleteShader(shared.fragmentShader);
    if (shared.program != 0)
    {
        gl().DeleteProgram(shared.program);
        // GL may hand out a deleted name again, so a remembered current program must not match the
        // next one by accident.
        ForgetCurrentGlProgram(shared.program);
    }
}

} // namespace

std::string SharedGlslProgramInputs(const std::string& bindingText, const std::string& vertexText,
                                    const std::string& fragmentText, int variant)
{
    std::string inputs;
    AppendField(inputs, bindingText);
    AppendField(inputs, vertexText);
    AppendField(inputs, fragmentText);
    AppendField(inputs, std::to_string(variant));
    return inputs;
}

SharedGlslProgram* AcquireSharedGlslProgram(const std::string& inputs)
{
    const auto it = Table().find(Digest(inputs));
    if (it == Table().end() || it->second->inputs != inputs)
        return nullptr;
    ++it->second->users;
    return it->second;
}

void ListSharedGlslProgram(SharedGlslProgram* shared)
{
    // emplace keeps an existing entry, so after a digest collision the new program stays unlisted
    // and its release cannot erase the other program's entry.
    const auto inserted = Table().emplace(Digest(shared->inputs), shared);
    shared->listed = inserted.second;
}

void ReleaseSharedGlslProgram(SharedGlslProgram* shared)
{
    if (shared == nullptr || --shared->users > 0)
        return;
    if (shared->listed)
        Table().erase(Digest(shared->inputs));
    DeleteGlObjects(*shared);
    delete shared;
}

void ForgetSharedGlslPrograms()
{
    // Clearing the flags keeps a later release from erasing a new program listed under the same
    // digest.
    for (auto& entry : Table())
        entry.second->listed = false;
    Table().clear();
}

size_t GetSharedGlslProgramCount()
{
    return Table().size();
}

} // namespace Orvex
