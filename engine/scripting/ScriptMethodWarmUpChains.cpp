/*
 * Walks the class library's call graph breadth-first from a fixed table of entry methods and
 * returns what it reaches as one list, entries first and deeper callees after. Each level of
 * methods is read for its calls, and the callees that pass the compile filter become the next
 * level. One table of the class library's generic types and methods is built per public call and
 * handed down to the filters. Nothing is compiled here; the result is only a selection.
 */
#include "engine/scripting/ScriptMethodWarmUpChains.h"

#include "engine/scripting/internal/ScriptGenericOwners.h"
#include "engine/scripting/internal/ScriptMethodCalls.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/image.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/row-indexes.h>
#include <mono/metadata/tokentype.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <utility>

namespace Orvex
{
namespace
{

struct ChainEntry
{
    const char* nameSpace;
    const char* className;
    const char* method; // every overload of that name
};

// Formatting (a composite format with numbers in it), splitting, and a
// reflected property write: what the scripts' text and animation set-up
// reach first in a race, each behind one call.
constexpr ChainEntry kChainEntries[] = {
    {"System", "String", "Format"},
    {"System", "String", "Split"},
    {"System", "String", "Join"},
    {"System.Text", "StringBuilder", "AppendFormat"},
    {"System.Globalization", "CultureInfo", "GetFormat"},
    {"System.Globalization", "NumberFormatInfo", "GetInstance"},
    {"System", "Int32", "ToString"},
    {"System", "Int32", "TryFormat"},
    {"System", "Int64", "TryFormat"},
    {"System", "Single", "ToString"},
    {"System", "Single", "TryFormat"},
    {"System", "Double", "ToString"},
    {"System", "Double", "TryFormat"},
    {"System", "Math", "Truncate"},
    {"System.Reflection", "PropertyInfo", "SetValue"},
    {"System.Reflection", "RuntimePropertyInfo", "SetValue"},
};

// Calls followed from an entry; the chains above end within it.
constexpr int kChainDepth = 5;
// A bound on what the walk may bring, whatever the class library holds.
constexpr std::size_t kMostChainMethods = 1500;

// True for a class made with actual type arguments, such as a list of ints, and false for the
// generic definition itself.
bool IsGenericInstanceClass(MonoClass* klass)
{
    return mono_type_get_type(mono_class_get_type(klass)) == MONO_TYPE_GENERICINST;
}

// A method with code of its own the runtime compiles without further types.
bool IsCompilable(MonoMethod* method, const ScriptGenericOwners& generics)
{
    if (!IsCompiledAlone(method, generics))
        return false;
    MonoClass* klass = mono_method_get_class(method);
    if (IsClassLibraryTimerClass(klass))
        return false;
    // The low 24 bits of a token are its metadata row: 0x02000005 gives 5, the key looked up here.
    // An instance carries its definition's row, so it has to be accepted before the lookup or it
    // would be refused as a definition.
    return IsGenericInstanceClass(klass) || generics.types.count(mono_class_get_type_token(klass) & 0x00ffffffu) == 0;
}

// Whose code can be read without an instance's types: a plain class's.
bool HasReadableCode(MonoMethod* method, const ScriptGenericOwners& generics)
{
    MonoClass* klass = mono_method_get_class(method);
    // Stricter than IsCompilable: a generic instance's method can be selected, but the walk stops
    // there because its calls are not followed.
    return !IsGenericInstanceClass(klass) &&
           generics.types.count(mono_class_get_type_token(klass) & 0x00ffffffu) == 0 &&
           generics.methods.count(mono_method_get_token(method) & 0x00ffffffu) == 0;
}

std::vector<MonoMethod*> Callees(MonoMethod* method, MonoImage* corlib, const ScriptGenericOwners& generics)
{
    std::vector<MonoMethod*> callees;
    // Tokens only have meaning within their own image, and those below are resolved against
    // corlib, so a method from elsewhere yields an empty list.
    if (mono_class_get_image(mono_method_get_class(method)) != corlib || !HasReadableCode(method, generics))
        return callees;
    std::set<MonoMethod*> seen;
    for (const std::uint32_t token : CalledMethodTokens(method))
    {
        // A generic method's instance needs its own types; left to its call.
        if ((token & 0xff000000u) == MONO_TOKEN_METHOD_SPEC)
            continue;
        MonoMethod* callee = mono_get_method(corlib, token, nullptr);
        // Unresolved tokens are dropped, and a method called several times is kept once, at its
        // first call.
        if (callee != nullptr && mono_class_get_image(mono_method_get_class(callee)) == corlib &&
            seen.insert(callee).second)
            callees.push_back(callee);
    }
    return callees;
}

} // namespace

bool IsClassLibraryTimerClass(MonoClass* klass)
{
    if (klass == nullptr)
        return false;
    // A nested type has no namespace of its own in metadata, so the names are compared on the
    // outermost class; a type nested in Timer therefore matches too.
    while (MonoClass* outer = mono_class_get_nesting_type(klass))
        klass = outer;
    return mono_class_get_image(klass) == mono_get_corlib() &&
           std::strcmp(mono_class_get_namespace(klass), "System.Threading") == 0 &&
           std::strcmp(mono_class_get_name(klass), "Timer") == 0;
}

std::vector<MonoMethod*> DirectClassLibraryCallees(MonoMethod* method)
{
    MonoImage* corlib = mono_get_corlib();
    if (method == nullptr || corlib == nullptr)
        return {};
    // One step only, without the IsCompilable filter, so the caller may receive methods that the
    // chain walk would refuse.
    return Callees(method, corlib, FindScriptGenericOwners(corlib));
}

std::vector<MonoMethod*> SelectClassLibraryChainMethods()
{
    std::vector<MonoMethod*> methods;
    MonoImage* corlib = mono_get_corlib();
    if (corlib == nullptr)
        return methods;
    const ScriptGenericOwners generics = FindScriptGenericOwners(corlib);
    std::set<MonoMethod*> taken;
    std::vector<MonoMethod*> level;
    for (const ChainEntry& entry : kChainEntries)
    {
        MonoClass* klass = mono_class_from_name(corlib, entry.nameSpace, entry.className);
        if (klass == nullptr)
            continue;
        // Must start at null for each class; the iteration then covers the methods the class
        // itself declares, not inherited ones.
        void* iterator = nullptr;
        while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
            if (std::strcmp(mono_method_get_name(method), entry.method) == 0 && IsCompilable(method, generics) &&
                taken.insert(method).second)
                level.push_back(method);
    }
    methods = level;
    // Depth 0 reads the entries, so the last pass adds methods five calls away. An empty level or
    // a full list ends the walk sooner.
    for (int depth = 0; depth < kChainDepth && !level.empty() && methods.size() < kMostChainMethods; ++depth)
    {
        std::vector<MonoMethod*> next;
        for (MonoMethod* method : level)
            for (MonoMethod* callee : Callees(method, corlib, generics))
                if (IsCompilable(callee, generics) && methods.size() + next.size() < kMostChainMethods &&
                    taken.insert(callee).second)
                    next.push_back(callee);
        methods.insert(methods.end(), next.begin(), next.end());
        level = std::move(next);
    }
    return methods;
}

} // namespace Orvex
