/*
 * Backs the script component hooks with plain in-memory records, so that the component rules can
 * be tested without a scripting runtime. Constructing the bridge fills the global hook table with
 * captureless lambdas, which reach the bridge through a file-level pointer. Destroying it deletes
 * the script assets and puts a default hook table back. Class handles are addresses of records
 * inside the bridge, so no handle may be used after the bridge is gone.
 */
#include "engine/core/tests/rules/ComponentRulesTestSupport.h"

#include "engine/core/tests/rules/RuleTestClasses.h"

namespace Orvex
{
namespace
{
// One bridge at a time: a second would take over this pointer, and the first destructor to run
// clears it.
FakeScriptBridge* gBridge = nullptr;

FakeScriptClass* AsClass(ScriptClassHandle klass)
{
    return static_cast<FakeScriptClass*>(klass);
}

FakeScriptClass* ClassOfScript(Object& script)
{
    // Compares asset addresses. Classes without a script asset hold null here and cannot match.
    for (auto& [name, klass] : gBridge->classes)
    {
        if (klass.script == &script)
            return &klass;
    }
    return nullptr;
}
} // namespace

FakeScriptBridge::FakeScriptBridge()
{
    gBridge = this;
    ScriptComponentHooks& hooks = GetScriptComponentHooks();
    hooks.findScriptByClass = [](ScriptClassHandle klass) { return AsClass(klass)->script; };
    hooks.findScriptByClassName = [](const char* name) -> Object*
    {
        auto found = gBridge->classes.find(name);
        return found == gBridge->classes.end() ? nullptr : found->second.script;
    };
    hooks.getScriptClass = [](Object& script) -> ScriptClassHandle { return ClassOfScript(script); };
    hooks.getScriptTypeCode = [](Object& script) { return ClassOfScript(script)->typeCode; };
    hooks.isEditorScript = [](Object& script) { return ClassOfScript(script)->editorScript; };
    hooks.getDisallowingScriptClass = [](ScriptClassHandle klass) -> ScriptClassHandle
    {
        // The nearest entry wins: a class's own disallowing class is returned before its base's is
        // looked at.
        for (FakeScriptClass* current = AsClass(klass); current; current = current->base)
        {
            if (current->disallowing)
                return current->disallowing;
        }
        return nullptr;
    };
    hooks.getRequiredScriptClasses = [](ScriptClassHandle klass, std::vector<ScriptClassHandle>& out)
    {
        for (FakeScriptClass* required : AsClass(klass)->required)
            out.push_back(required);
    };
    hooks.isSubclassOf = [](ScriptClassHandle klass, ScriptClassHandle base)
    {
        // The walk starts at the class itself, so a class counts as its own subclass.
        for (FakeScriptClass* current = AsClass(klass); current; current = current->base)
        {
            if (current == base)
                return true;
        }
        return false;
    };
    hooks.getClassName = [](ScriptClassHandle klass) { return AsClass(klass)->name.c_str(); };
    hooks.getClassNamespace = [](ScriptClassHandle klass) { return AsClass(klass)->nameSpace.c_str(); };
    hooks.getClassForClassID = [](int classID) -> ScriptClassHandle
    {
        auto found = gBridge->engineClasses.find(classID);
        return found == gBridge->engineClasses.end() ? nullptr : found->second;
    };
    hooks.getBehaviourClass = [](Object& behaviour) -> ScriptClassHandle
    {
        auto found = gBridge->behaviourClasses.find(behaviour.GetInstanceID());
        return found == gBridge->behaviourClasses.end() ? nullptr : found->second;
    };
    hooks.setBehaviourScript = [](Object& behaviour, Object& script)
    { gBridge->behaviourClasses[behaviour.GetInstanceID()] = ClassOfScript(script); };
    hooks.setBehaviourClass = [](Object& behaviour, ScriptClassHandle klass)
    { gBridge->behaviourClasses[behaviour.GetInstanceID()] = AsClass(klass); };
    // A source without a recorded class leaves null for the clone too, which getBehaviourClass
    // reports as no class.
    hooks.bindCloneToSourceScript = [](Object& clone, Object& source)
    { gBridge->behaviourClasses[clone.GetInstanceID()] = gBridge->behaviourClasses[source.GetInstanceID()]; };
}

FakeScriptBridge::~FakeScriptBridge()
{
    for (auto& [name, klass] : classes)
    {
        // Engine classes and those added with withScript false have no asset to delete.
        if (klass.script)
            DestroySingleObject(klass.script);
    }
    GetScriptComponentHooks() = ScriptComponentHooks{};
    gBridge = nullptr;
}

FakeScriptClass& FakeScriptBridge::AddClass(const std::string& name, FakeScriptClass* base, bool withScript)
{
    // std::map keeps its nodes in place, so this reference and the base, required and handle
    // pointers stay valid while more classes are added.
    FakeScriptClass& klass = classes[name];
    klass.name = name;
    klass.base = base;
    if (withScript)
    {
        // A texture serves as the script asset: the hooks need just an object with a name and an
        // address.
        klass.script = ProduceObject<ruletest::Texture>();
        klass.script->SetName(name.c_str());
    }
    return klass;
}

FakeScriptClass& FakeScriptBridge::AddEngineClass(const std::string& name, int classID)
{
    FakeScriptClass& klass = classes[name];
    klass.name = name;
    klass.nameSpace = "OrvexEngine";
    // Found by class ID. With no script asset, the script lookups give null for it.
    engineClasses[classID] = &klass;
    return klass;
}

} // namespace Orvex
