/*
 * Walks a method's IL instruction by instruction and gathers the metadata tokens named by method
 * operands and static field accesses. Methods without IL of their own are filtered out first and
 * give empty lists. Mono's opcode table tells which kind of operand follows each opcode,
 * OperandSize turns that into a byte count, and AddOnce files the token. The walk stays in step
 * only while each operand size is exact.
 */
#include "engine/scripting/internal/ScriptMethodCalls.h"

#include <mono/metadata/attrdefs.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/opcodes.h>
#include <mono/metadata/tokentype.h>

#include <algorithm>

namespace Orvex
{
namespace
{
std::size_t OperandSize(const std::uint8_t* ip, const std::uint8_t* end, int argument)
{
    switch (argument)
    {
    case MonoInlineNone:
        return 0;
    case MonoShortInlineVar:
    case MonoShortInlineBrTarget:
    case MonoShortInlineI:
        return 1;
    case MonoInlineVar:
        return 2;
    case MonoInlineR:
    case MonoInlineI8:
        return 8;
    case MonoInlineSwitch:
    {
        // A target count cut off by the end of the code takes up whatever is left, so the walk
        // ends here.
        if (end - ip < 4)
            return static_cast<std::size_t>(end - ip);
        const std::uint32_t targets = static_cast<std::uint32_t>(ip[0]) | static_cast<std::uint32_t>(ip[1]) << 8 |
                                      static_cast<std::uint32_t>(ip[2]) << 16 | static_cast<std::uint32_t>(ip[3]) << 24;
        // A switch holds a 4-byte target count, then 4 bytes per target: 3 targets make 4 + 12 =
        // 16 bytes.
        return 4 + static_cast<std::size_t>(targets) * 4;
    }
    default:
        return 4;
    }
}

void AddOnce(std::vector<std::uint32_t>& tokens, std::uint32_t token)
{
    if (std::find(tokens.begin(), tokens.end(), token) == tokens.end())
        tokens.push_back(token);
}

bool IsStaticFieldAccess(int opcode)
{
    return opcode == MONO_CEE_LDSFLD || opcode == MONO_CEE_LDSFLDA || opcode == MONO_CEE_STSFLD;
}
} // namespace

std::vector<std::uint32_t> CalledMethodTokens(MonoMethod* method)
{
    return ReadMethodCodeTokens(method).calls;
}

MethodCodeTokens ReadMethodCodeTokens(MonoMethod* method)
{
    MethodCodeTokens tokens;
    // A method the runtime made has no definition row of its own.
    if (method == nullptr || (mono_method_get_token(method) & 0xff000000u) != MONO_TOKEN_METHOD_DEF ||
        (mono_method_get_token(method) & 0x00ffffffu) == 0)
        return tokens;
    std::uint32_t implementation = 0;
    const std::uint32_t flags = mono_method_get_flags(method, &implementation);
    // The code type bits are zero for IL, so a non-zero value means native or runtime-provided
    // code.
    if ((flags & (MONO_METHOD_ATTR_ABSTRACT | MONO_METHOD_ATTR_PINVOKE_IMPL)) != 0 ||
        (implementation & (MONO_METHOD_IMPL_ATTR_INTERNAL_CALL | MONO_METHOD_IMPL_ATTR_CODE_TYPE_MASK)) != 0)
        return tokens;
    MonoMethodHeader* header = mono_method_get_header(method);
    if (header == nullptr)
        return tokens;
    std::uint32_t size = 0, maxStack = 0;
    const std::uint8_t* ip = mono_method_header_get_code(header, &size, &maxStack);
    const std::uint8_t* end = ip != nullptr ? ip + size : nullptr;
    while (ip != nullptr && ip < end)
    {
        // Leaves ip on the opcode's last byte.
        const int opcode = mono_opcode_value(&ip, end);
        if (opcode < 0 || opcode >= MONO_CEE_LAST)
            break;
        ++ip;
        const int argument = mono_opcodes[opcode].argument;
        const std::size_t operand = OperandSize(ip, end, argument);
        // A truncated operand ends the walk before its bytes are read; tokens found so far are
        // kept.
        if (static_cast<std::size_t>(end - ip) < operand)
            break;
        // Instance field accesses also carry a field operand, so the opcode has to be checked as
        // well.
        if (argument == MonoInlineMethod || (argument == MonoInlineField && IsStaticFieldAccess(opcode)))
        {
            const std::uint32_t token = static_cast<std::uint32_t>(ip[0]) | static_cast<std::uint32_t>(ip[1]) << 8 |
                                        static_cast<std::uint32_t>(ip[2]) << 16 |
                                        static_cast<std::uint32_t>(ip[3]) << 24;
            AddOnce(argument == MonoInlineMethod ? tokens.calls : tokens.staticFields, token);
        }
        ip += operand;
    }
    // The breaks above land here too, so the header is released however the walk ends.
    mono_metadata_free_mh(header);
    return tokens;
}

} // namespace Orvex
