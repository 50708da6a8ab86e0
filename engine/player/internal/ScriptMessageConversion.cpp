/*
 * Converts by argument kind, calling itself for each list element; a per-thread depth counter
 * bounds that recursion. A missing scripting class gives null instead of a boxed value or array.
 */
#include "engine/player/internal/ScriptMessageConversion.h"

#include "engine/scripting/CommonScriptingClasses.h"
#include "engine/scripting/MonoManager.h"

namespace Orvex
{
namespace
{

constexpr int kMaxNesting = 10;
// Per thread, so conversions running at the same time do not add to each other's depth.
thread_local int tNesting = 0;

struct NestingScope
{
    NestingScope() { ++tNesting; }
    ~NestingScope() { --tNesting; }
};

ScriptingClassPtr CommonClass(CommonScriptingSlot slot)
{
    const CommonScriptingClasses* classes = GetCommonScriptingClassesPtr();
    return classes != nullptr ? classes->Class(slot) : nullptr;
}

} // namespace

ScriptingObjectPtr ConvertScriptMessageArgument(const ScriptMessageArgument& argument)
{
    NestingScope scope;
    // The outermost argument counts as level 1: level 10 is still converted and level 11 becomes
    // null. The scope lowers the counter on this early return too.
    if (tNesting > kMaxNesting)
        return nullptr;
    MonoDomain* domain = mono_domain_get();
    switch (argument.kind)
    {
    case ScriptMessageArgument::kInteger:
    {
        std::int32_t value = argument.integerValue;
        ScriptingClassPtr klass = CommonClass(kCommonInt32);
        return klass != nullptr ? mono_value_box(domain, klass, &value) : nullptr;
    }
    case ScriptMessageArgument::kFloat:
    {
        float value = argument.floatValue;
        ScriptingClassPtr klass = CommonClass(kCommonSingle);
        return klass != nullptr ? mono_value_box(domain, klass, &value) : nullptr;
    }
    case ScriptMessageArgument::kText:
        return reinterpret_cast<ScriptingObjectPtr>(CreateScriptingStringFromStdString(argument.text));
    case ScriptMessageArgument::kList:
    {
        ScriptingClassPtr klass = CommonClass(kCommonSystemObject);
        if (klass == nullptr)
            return nullptr;
        MonoArray* array = mono_array_new(domain, klass, argument.list.size());
        // Elements are stored through mono_array_setref because the garbage collector must learn
        // of references written into an array. An element that converts to null keeps its place in
        // the list.
        for (std::size_t i = 0; i < argument.list.size(); ++i)
            mono_array_setref(array, i, ConvertScriptMessageArgument(argument.list[i]));
        return reinterpret_cast<ScriptingObjectPtr>(array);
    }
    // kNone ends up here: no argument is a null reference.
    default:
        return nullptr;
    }
}

} // namespace Orvex
