#include "engine/scripting/ScriptingMethod.h"

#include <cstring>

namespace Orvex
{
namespace
{

MonoMethodSignature* SignatureOf(MonoMethod* method)
{
    return method != nullptr ? mono_method_signature(method) : nullptr;
}

} // namespace

bool MethodPassesSearchFlags(MonoMethod* method, int flags)
{
    MonoMethodSignature* signature = SignatureOf(method);
    if (signature == nullptr)
        return false;
    const bool instance = mono_signature_is_instance(signature) != 0;
    if ((flags & kSearchInstanceOnly) && !instance)
        return false;
    if ((flags & kSearchStaticOnly) && instance)
        return false;
    if ((flags & kSearchNoParameters) && mono_signature_get_param_count(signature) != 0)
        return false;
    return true;
}

MonoMethod* ScriptingMethodFactory_Mono::FindMethod(ScriptingClassPtr klass, const char* name, int flags)
{
    void* iterator = nullptr;
    while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
    {
        if (std::strcmp(mono_method_get_name(method), name) == 0 && MethodPassesSearchFlags(method, flags))
            return method;
    }
    return nullptr;
}

ScriptingMethod* ScriptingMethodFactory_Mono::Produce(MonoMethod* method)
{
    MonoMethodSignature* signature = SignatureOf(method);
    if (signature == nullptr)
        return nullptr;
    return new ScriptingMethod{method, nullptr, mono_signature_is_instance(signature) != 0};
}

void ScriptingMethodFactory_Mono::Release(ScriptingMethod* method)
{
    delete method;
}

const char* ScriptingMethodGetName(MonoMethod* method)
{
    return method != nullptr ? mono_method_get_name(method) : "";
}

int ScriptingMethodGetParameterCount(MonoMethod* method)
{
    MonoMethodSignature* signature = SignatureOf(method);
    return signature != nullptr ? static_cast<int>(mono_signature_get_param_count(signature)) : 0;
}

ScriptingClassPtr ScriptingMethodGetReturnClass(MonoMethod* method)
{
    MonoMethodSignature* signature = SignatureOf(method);
    if (signature == nullptr)
        return nullptr;
    MonoType* type = mono_signature_get_return_type(signature);
    return type != nullptr ? mono_class_from_mono_type(type) : nullptr;
}

ScriptingClassPtr ScriptingMethodGetParameterClass(MonoMethod* method, int index)
{
    MonoMethodSignature* signature = SignatureOf(method);
    if (signature == nullptr)
        return nullptr;
    void* iterator = nullptr;
    int i = 0;
    while (MonoType* type = mono_signature_get_params(signature, &iterator))
    {
        if (i++ == index)
            return mono_class_from_mono_type(type);
    }
    return nullptr;
}

bool ScriptingClassIsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr base)
{
    if (klass == nullptr || base == nullptr)
        return false;
    return mono_class_is_subclass_of(klass, base, 1) != 0;
}

} // namespace Orvex
