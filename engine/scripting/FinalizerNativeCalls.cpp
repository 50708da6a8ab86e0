#include "engine/scripting/FinalizerNativeCalls.h"

#include "engine/base/Log.h"
#include "engine/scripting/InternalCallTable.h"

#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/image.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/opcodes.h>
#include <mono/metadata/tokentype.h>

#include <cstdint>
#include <cstring>
#include <set>

namespace Orvex
{
namespace
{
const char kEngineAssemblyName[] = "OrvexEngine";
const char kEngineNamespace[] = "OrvexEngine";
// Flags of the metadata standard: MethodImplAttributes.InternalCall,
// MethodAttributes.Abstract, TypeAttributes.Interface.
constexpr std::uint32_t kInternalCallImpl = 0x1000;
constexpr std::uint32_t kAbstractMethod = 0x0400;
constexpr std::uint32_t kInterfaceType = 0x20;
// Managed helpers a finalizer calls (Dispose(false) and the like) are
// followed this deep.
constexpr int kMaxCallDepth = 4;

std::vector<std::string> s_StoodIn;

void NoNativeFunction()
{
}

std::string QualifiedClassName(MonoClass* klass)
{
    if (MonoClass* outer = mono_class_get_nesting_type(klass))
        return QualifiedClassName(outer) + "/" + mono_class_get_name(klass);
    const char* space = mono_class_get_namespace(klass);
    return (space != nullptr && *space != '\0' ? std::string(space) + "." : std::string()) + mono_class_get_name(klass);
}

bool InEngineNamespace(MonoClass* klass)
{
    while (MonoClass* outer = mono_class_get_nesting_type(klass))
        klass = outer;
    const char* space = mono_class_get_namespace(klass);
    return space != nullptr && std::strcmp(space, kEngineNamespace) == 0;
}

// Bytes of an instruction's operand after its opcode.
int OperandSize(int argument, const mono_byte* operand, const mono_byte* end)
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
        if (end - operand < 4)
            return static_cast<int>(end - operand);
        std::uint32_t count;
        std::memcpy(&count, operand, 4);
        return 4 + 4 * static_cast<int>(count);
    }
    default:
        return 4;
    }
}

// A finalizer that calls an interface method on itself reaches its own
// implementation: explicit ("System.IDisposable.Dispose") or by name.
MonoMethod* ImplementationIn(MonoClass* owner, MonoMethod* method)
{
    MonoClass* declaring = mono_method_get_class(method);
    const int parameters = mono_signature_get_param_count(mono_method_signature(method));
    const std::string explicitName = QualifiedClassName(declaring) + "." + mono_method_get_name(method);
    for (MonoClass* klass = owner; klass != nullptr; klass = mono_class_get_parent(klass))
    {
        if (MonoMethod* found = mono_class_get_method_from_name(klass, explicitName.c_str(), parameters))
            return found;
        if (MonoMethod* found = mono_class_get_method_from_name(klass, mono_method_get_name(method), parameters))
            if (found != method)
                return found;
    }
    return nullptr;
}

void StandIn(MonoMethod* method)
{
    const std::string name = QualifiedClassName(mono_method_get_class(method)) + "::" + mono_method_get_name(method);
    if (IsInternalCallInTables(name.c_str()))
        return;
    for (const std::string& known : s_StoodIn)
        if (known == name)
            return;
    MonoType* returned = mono_signature_get_return_type(mono_method_signature(method));
    if (returned == nullptr || mono_type_get_type(returned) != MONO_TYPE_VOID)
    {
        PrintConsole("A finalizer calls %s, which has no native function in this build\n", name.c_str());
        return;
    }
    PrintConsole("A finalizer calls %s, which has no native function in this build: it does nothing\n", name.c_str());
    mono_add_internal_call(name.c_str(), reinterpret_cast<const void*>(&NoNativeFunction));
    s_StoodIn.push_back(name);
}

void WalkCalls(MonoImage* image, MonoClass* owner, MonoMethod* method, int depth, std::set<MonoMethod*>& seen)
{
    if (depth > kMaxCallDepth || !seen.insert(method).second)
        return;
    MonoMethodHeader* header = mono_method_get_header(method);
    if (header == nullptr)
        return;
    std::uint32_t size = 0;
    std::uint32_t maxStack = 0;
    const mono_byte* ip = mono_method_header_get_code(header, &size, &maxStack);
    const mono_byte* end = ip + size;
    while (ip != nullptr && ip < end)
    {
        const int opcode = mono_opcode_value(&ip, end);
        if (opcode < 0)
            break;
        ++ip;
        const int argument = mono_opcodes[opcode].argument;
        if (argument == MonoInlineMethod && end - ip >= 4)
        {
            std::uint32_t token;
            std::memcpy(&token, ip, 4);
            if (MonoMethod* called = mono_get_method(image, token, nullptr))
            {
                std::uint32_t implFlags = 0;
                const std::uint32_t flags = mono_method_get_flags(called, &implFlags);
                if ((implFlags & kInternalCallImpl) != 0)
                {
                    if (InEngineNamespace(mono_method_get_class(called)))
                        StandIn(called);
                }
                else if ((mono_class_get_flags(mono_method_get_class(called)) & kInterfaceType) != 0 ||
                         (flags & kAbstractMethod) != 0)
                {
                    // An interface or abstract method: the finalizer's own class implements it.
                    if (MonoMethod* implementation = ImplementationIn(owner, called))
                        if (mono_class_get_image(mono_method_get_class(implementation)) == image)
                            WalkCalls(image, owner, implementation, depth + 1, seen);
                }
                else if (mono_class_get_image(mono_method_get_class(called)) == image)
                    WalkCalls(image, owner, called, depth + 1, seen);
            }
        }
        ip += OperandSize(argument, ip, end);
    }
    mono_metadata_free_mh(header);
}

void CheckFinalizers(MonoImage* image)
{
    const int types = mono_image_get_table_rows(image, MONO_TABLE_TYPEDEF);
    for (int row = 2; row <= types; ++row)
    {
        MonoClass* klass = mono_class_get(image, MONO_TOKEN_TYPE_DEF | static_cast<std::uint32_t>(row));
        if (klass == nullptr)
            continue;
        MonoMethod* finalizer = mono_class_get_method_from_name(klass, "Finalize", 0);
        if (finalizer == nullptr || mono_method_get_class(finalizer) != klass)
            continue;
        std::set<MonoMethod*> seen;
        WalkCalls(image, klass, finalizer, 0, seen);
    }
}

void OnAssemblyLoad(MonoAssembly* assembly, void*)
{
    MonoAssemblyName* name = mono_assembly_get_name(assembly);
    const char* text = name != nullptr ? mono_assembly_name_get_name(name) : nullptr;
    if (text != nullptr && std::strcmp(text, kEngineAssemblyName) == 0)
        CheckFinalizers(mono_assembly_get_image(assembly));
}

} // namespace

void InstallFinalizerNativeCallCheck()
{
    mono_install_assembly_load_hook(&OnAssemblyLoad, nullptr);
}

const std::vector<std::string>& GetFinalizerCallsWithoutNative()
{
    return s_StoodIn;
}

} // namespace Orvex
