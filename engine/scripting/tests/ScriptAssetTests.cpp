/*
 * Checks how script and text assets behave once created: which managed class a script asset
 * resolves to, which lookups in the shared MonoManager find it, and what its serialized form
 * contains. The manager outlives each test, so every test destroys the assets it made; the first
 * one ends by expecting null from a lookup by class name, which needs no other asset of that class
 * to be registered.
 */
#include "engine/core/object/SerializeUtility.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/tests/support/ScriptingTestSupport.h"

#include <gtest/gtest.h>

namespace Orvex
{
using namespace scripting_test;

TEST(ScriptAsset, CreatedForAClassItResolvesAndJoinsTheScriptSet)
{
    MonoManager& manager = GetMonoManager();
    ScriptingClassPtr klass = TestClass("PlainStart");
    MonoScript* script = CreateMonoScriptForClass(klass);
    EXPECT_EQ("PlainStart", script->GetScriptClassName());
    EXPECT_EQ("ScriptTests.PlainStart", script->GetScriptFullClassName());
    EXPECT_EQ("ScriptingTestScripts.dll", script->GetAssemblyName());
    EXPECT_EQ(klass, script->GetClass());
    EXPECT_EQ(kScriptTypeMonoBehaviourDerived, script->GetScriptType());

    EXPECT_EQ(script, manager.FindRuntimeScript("PlainStart"));
    // The namespace and assembly narrow the search: the same class name under "Other" finds
    // nothing, although the name alone matches.
    EXPECT_EQ(script, manager.FindRuntimeScript("PlainStart", "ScriptTests", "ScriptingTestScripts.dll"));
    EXPECT_EQ(nullptr, manager.FindRuntimeScript("PlainStart", "Other", "ScriptingTestScripts.dll"));
    EXPECT_EQ(script, manager.FindScriptByClass(klass));
    EXPECT_EQ(nullptr, manager.FindScriptByClass(nullptr));

    // Two script assets of one class share one cache, freed with the last of them.
    MonoScript* second = CreateMonoScriptForClass(klass);
    EXPECT_EQ(script->GetScriptCache(), second->GetScriptCache());
    // Copied out now, because the asset that leads to the cache is destroyed before the cache is
    // looked up again by key.
    const std::uint32_t key = script->GetScriptCache()->key;
    DestroySingleObject(script);
    EXPECT_NE(nullptr, manager.FindScriptCache(key));
    EXPECT_EQ(second, manager.FindRuntimeScript("PlainStart")) << "the destroyed asset's entry is dropped";
    DestroySingleObject(second);
    EXPECT_EQ(nullptr, manager.FindScriptCache(key));
    EXPECT_EQ(nullptr, manager.FindRuntimeScript("PlainStart"));
}

TEST(ScriptAsset, AMissingClassGivesTheMissingScriptType)
{
    MonoScript* script = ProduceObject<MonoScript>();
    script->Init("", "NoSuchScript", "ScriptTests", "ScriptingTestScripts.dll", false);
    script->Rebuild();
    EXPECT_EQ(nullptr, script->GetClass());
    EXPECT_EQ(kScriptTypeScriptMissing, script->GetScriptType());
    // The full name is joined from the strings given to Init, so it is there even though no class
    // was found.
    EXPECT_EQ("ScriptTests.NoSuchScript", script->GetScriptFullClassName());
    DestroySingleObject(script);
}

TEST(ScriptAsset, SerializedFormLeavesTheTextOut)
{
    MonoScript* script = CreateMonoScriptForClass(TestClass("Settings"));
    TypeTree tree;
    GenerateTypeTree(*script, tree);
    EXPECT_EQ(4, tree.m_Version);
    const std::string dump = DumpTypeTree(tree);
    // Searches the whole dump for the substring, so a longer field name beginning with m_Script
    // would fail this too.
    EXPECT_EQ(std::string::npos, dump.find("m_Script")) << dump;
    for (const char* field : {"m_Name", "m_ExecutionOrder", "m_PropertiesHash", "m_ClassName", "m_Namespace",
                              "m_AssemblyName", "m_IsEditorScript"})
        EXPECT_NE(nullptr, tree.FindChildByPath(field)) << field;
    EXPECT_LT(dump.find("m_AssemblyName"), dump.find("m_IsEditorScript"));

    script->SetExecutionOrder(-50);
    std::vector<std::uint8_t> bytes;
    WriteObjectToVector(*script, bytes);
    MonoScript* copy = ProduceObject<MonoScript>();
    ReadObjectFromVector(*copy, bytes);
    // The stored fields name the class only as text, so the copy is awakened before its class and
    // cache are compared with the original's.
    copy->AwakeAfterLoad(kAwakeFromFile);
    EXPECT_EQ(-50, copy->GetExecutionOrder());
    EXPECT_EQ(script->GetClass(), copy->GetClass());
    EXPECT_EQ(script->GetScriptCache(), copy->GetScriptCache());
    DestroySingleObject(copy);
    DestroySingleObject(script);
}

TEST(TextAssetObject, StoresItsTextByTheScriptsRuleAndSerializesTextThenPath)
{
    TextAsset* text = ProduceObject<TextAsset>();
    // In UTF-8 the byte C3 opens a two-byte sequence, but 28 cannot continue one. SetScriptText
    // drops the broken lead byte and keeps 28, while SetScript with true keeps both bytes.
    text->SetScriptText("\xC3\x28");
    EXPECT_EQ("\x28", text->GetScript());
    text->SetScript("\xC3\x28", true);
    EXPECT_EQ("\xC3\x28", text->GetScript());
    EXPECT_EQ("", text->GetScriptClassName());

    TypeTree tree;
    GenerateTypeTree(*text, tree);
    const std::string dump = DumpTypeTree(tree);
    EXPECT_LT(dump.find("m_Name"), dump.find("m_Script"));
    EXPECT_LT(dump.find("m_Script"), dump.find("m_PathName"));
    DestroySingleObject(text);
}

} // namespace Orvex
