#include "engine/scripting/FinalizerNativeCalls.h"

#include "engine/base/Log.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/internal/ScriptMethodCalls.h"

#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/image.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/row-indexes.h>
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
    for (std::uint32_t token : CalledMethodTokens(method))
    {
        MonoMethod* called = mono_get_method(image, token, nullptr);
        if (called == nullptr)
            continue;
        MonoClass* declaring = mono_method_get_class(called);
        std::uint32_t implFlags = 0;
        const std::uint32_t flags = mono_method_get_flags(called, &implFlags);
        if ((implFlags & kInternalCallImpl) != 0)
        {
            if (InEngineNamespace(declaring))
                StandIn(called);
        }
        else if ((mono_class_get_flags(declaring) & kInterfaceType) != 0 || (flags & kAbstractMethod) != 0)
        {
            // An interface or abstract method: the finalizer's own class implements it.
            MonoMethod* implementation = ImplementationIn(owner, called);
            if (implementation != nullptr && mono_class_get_image(mono_method_get_class(implementation)) == image)
                WalkCalls(image, owner, implementation, depth + 1, seen);
        }
        else if (mono_class_get_image(declaring) == image)
            WalkCalls(image, owner, called, depth + 1, seen);
    }
}

void CheckFinalizers(MonoImage* image)
{
    // Found by name in the method table: loading every type's class to ask it
    // for a finalizer took a millisecond of every start.
    const MonoTableInfo* methods = mono_image_get_table_info(image, MONO_TABLE_METHOD);
    const int rows = mono_table_info_get_rows(methods);
    for (int row = 0; row < rows; ++row)
    {
        const char* name =
            mono_metadata_string_heap(image, mono_metadata_decode_row_col(methods, row, MONO_METHOD_NAME));
        if (std::strcmp(name, "Finalize") != 0)
            continue;
        MonoMethod* finalizer =
            mono_get_method(image, MONO_TOKEN_METHOD_DEF | static_cast<std::uint32_t>(row + 1), nullptr);
        if (finalizer == nullptr || mono_signature_get_param_count(mono_method_signature(finalizer)) != 0)
            continue;
        std::set<MonoMethod*> seen;
        WalkCalls(image, mono_method_get_class(finalizer), finalizer, 0, seen);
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
