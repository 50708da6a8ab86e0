/*
 * Lets tests create managed script objects, reach their fields by name and run them through the
 * field serializer. The four transfer helpers pass the instance and its class to the same
 * TransferScriptFields and differ in the transfer object: write, read, type tree or reference
 * remap. Bytes from WriteScriptFields can go to ReadScriptFields to check a round trip.
 */
#include "engine/scripting/tests/support/ScriptFieldTestSupport.h"

#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/serialization/ScriptFieldTransfer.h"
#include "engine/scripting/tests/support/ScriptingTestSupport.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/CacheReader.h"
#include "engine/transfer/CacheWriter.h"
#include "engine/transfer/RemapPPtrTransfer.h"
#include "engine/transfer/TypeTreeTransfer.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace scripting_test
{
// mono_object_new just allocates zeroed memory; field initializers take effect when the
// constructor runs.
ScriptingObjectPtr NewTestInstance(const char* className)
{
    ScriptingObjectPtr instance = mono_object_new(mono_domain_get(), TestClass(className));
    ScriptingRunDefaultConstructor(instance);
    return instance;
}

// The argument count picks the overload. A failed ASSERT returns from this helper alone, so the
// calling test continues.
void CallInstance(ScriptingObjectPtr instance, const char* method, void** arguments, int count)
{
    MonoMethod* found = mono_class_get_method_from_name(mono_object_get_class(instance), method, count);
    ASSERT_NE(found, nullptr) << method;
    ScriptingExceptionPtr exception = nullptr;
    mono_runtime_invoke(found, instance, arguments, &exception);
    ASSERT_EQ(exception, nullptr) << method;
}

// The offset counts from the start of the object, header included, so it is added to the object
// pointer itself. The search goes from the object's class upwards and the nearest match wins. An
// unknown name fails the test but still returns scratch memory, so the caller has something to
// read or write.
char* FieldAddress(ScriptingObjectPtr instance, const char* name)
{
    for (MonoClass* klass = mono_object_get_class(instance); klass != nullptr; klass = mono_class_get_parent(klass))
    {
        if (MonoClassField* field = mono_class_get_field_from_name(klass, name))
            return reinterpret_cast<char*>(instance) + mono_field_get_offset(field);
    }
    ADD_FAILURE() << "no field " << name;
    static char scratch[64];
    return scratch;
}

ScriptingObjectPtr GetObjectField(ScriptingObjectPtr instance, const char* name)
{
    return GetField<ScriptingObjectPtr>(instance, name);
}

// The store goes through the write barrier so that the garbage collector learns of the new
// reference; a plain assignment could hide it.
void SetObjectField(ScriptingObjectPtr instance, const char* name, ScriptingObjectPtr value)
{
    mono_gc_wbarrier_generic_store(FieldAddress(instance, name), value);
}

std::vector<std::uint8_t> WriteScriptFields(ScriptingObjectPtr instance)
{
    std::vector<std::uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    BinaryWriteTransfer transfer;
    transfer.GetCursor().Begin(writer);
    TransferScriptFields(transfer, instance, mono_object_get_class(instance), nullptr);
    // Completes the writer before bytes is returned.
    transfer.GetCursor().Complete();
    return bytes;
}

void ReadScriptFields(ScriptingObjectPtr instance, const std::vector<std::uint8_t>& bytes)
{
    MemoryCacheReader reader(bytes);
    BinaryReadTransfer transfer;
    transfer.GetCursor().Begin(reader, 0, bytes.size());
    TransferScriptFields(transfer, instance, mono_object_get_class(instance), nullptr);
    // Reading must end exactly at the last byte; a shorter or longer read means the fields don't
    // match the data.
    EXPECT_EQ(transfer.GetCursor().End(), bytes.size());
}

std::string DumpScriptFieldTree(ScriptingObjectPtr instance)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    // The script fields need a parent node, so a root is opened around them and closed before the
    // dump.
    transfer.BeginField("Base", "MonoBehaviour", nullptr, 0);
    TransferScriptFields(transfer, instance, mono_object_get_class(instance), nullptr);
    transfer.EndField();
    return DumpTypeTree(tree);
}

void RemapScriptFields(ScriptingObjectPtr instance, GenerateIDFunctor& functor, bool readBack)
{
    RemapPPtrTransfer transfer(0, readBack);
    transfer.SetGenerateIDFunctor(&functor);
    TransferScriptFields(transfer, instance, mono_object_get_class(instance), nullptr);
}

} // namespace scripting_test
} // namespace Orvex
