/*
 * Ties a script asset, stored as class, namespace and assembly names, to the managed class of
 * those names. Rebuild asks the manager for the class and SetClass puts it into a
 * reference-counted cache that the script holds until the next SetClass or its destruction.
 * Scripts set up through Init also enter the manager's script set, which the lookups at the end
 * search.
 */
#include "engine/scripting/MonoScript.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/scripting/MonoManager.h"

namespace Orvex
{
MonoScript::~MonoScript()
{
    ReleaseCache();
}

template <class TransferFunction>
void MonoScript::Transfer(TransferFunction& transfer)
{
    // The text of the text asset is not part of a script asset.
    NamedObject::Transfer(transfer);
    transfer.SetVersion(4);
    transfer.Transfer(m_ExecutionOrder, "m_ExecutionOrder", kMetaReadOnlyFact);
    transfer.Transfer(m_PropertiesHash, "m_PropertiesHash", kMetaReadOnlyFact);
    transfer.Transfer(m_ClassName, "m_ClassName", kMetaReadOnlyFact);
    transfer.Transfer(m_Namespace, "m_Namespace", kMetaReadOnlyFact);
    transfer.Transfer(m_AssemblyName, "m_AssemblyName", kMetaReadOnlyFact);
    transfer.Transfer(m_IsEditorScript, "m_IsEditorScript", kMetaInternalField);
}

ORVEX_IMPLEMENT_CLASS(MonoScript)

void MonoScript::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    // An awake flagged as coming from the loading thread does not look up the class; the cache is
    // left as it was.
    if ((mode & kAwakeFromLoadingThread) == 0)
        Rebuild();
}

void MonoScript::Init(const std::string& text, const std::string& className, const std::string& nameSpace,
                      const std::string& assemblyName, bool isEditorScript)
{
    // Init fills in the names but binds no class; Rebuild has to follow for that.
    SetScriptText(text);
    m_ClassName = className;
    m_Namespace = nameSpace;
    m_AssemblyName = assemblyName;
    m_IsEditorScript = isEditorScript;
    m_PropertiesHash = 0;
    // Without a manager the script is still usable, but it is not entered in the set and
    // FindRuntimeScript cannot find it.
    if (MonoManager* manager = GetMonoManagerPtr())
        manager->RegisterRuntimeScript(GetInstanceID());
}

void MonoScript::InitFromClass(ScriptingClassPtr klass)
{
    MonoAssembly* assembly = mono_image_get_assembly(mono_class_get_image(klass));
    // The runtime's assembly name has no file ending, while the manager's list does. Adding ".dll"
    // turns "Game" into "Game.dll", which GetAssemblyIndex can match. The class must not be null.
    const std::string assemblyName = mono_assembly_name_get_name(mono_assembly_get_name(assembly));
    Init("", mono_class_get_name(klass), mono_class_get_namespace(klass), assemblyName + ".dll", false);
}

void MonoScript::Rebuild()
{
    MonoManager* manager = GetMonoManagerPtr();
    ScriptingClassPtr klass = nullptr;
    if (manager != nullptr)
        klass = manager->GetClass(m_AssemblyName.c_str(), m_Namespace.c_str(), m_ClassName.c_str());
    // A missing manager or class still goes through SetClass with null, so a cache for the old
    // class does not survive.
    SetClass(klass);
}

void MonoScript::SetClass(ScriptingClassPtr klass)
{
    ReleaseCache();
    m_ScriptCache = BuildMonoScriptCache(klass, m_IsEditorScript, GetInstanceID());
    // This reference is the script's own and is given back by ReleaseCache.
    MonoScriptCache::Retain(m_ScriptCache);
}

void MonoScript::ReleaseCache()
{
    if (m_ScriptCache == nullptr)
        return;
    MonoScriptCache::Release(m_ScriptCache);
    // The reset makes a second call do nothing, so the reference is not given back twice.
    m_ScriptCache = nullptr;
}

std::string MonoScript::GetScriptFullClassName() const
{
    // Class "Player" in namespace "Game" gives "Game.Player"; without a namespace it is just
    // "Player".
    return m_Namespace.empty() ? m_ClassName : m_Namespace + "." + m_ClassName;
}

MonoScript* CreateMonoScriptForClass(ScriptingClassPtr klass)
{
    MonoScript* script = ProduceObject<MonoScript>(kMemScriptManager);
    script->Reset();
    script->InitFromClass(klass);
    // Messages about the script name it, as they name a script loaded from data.
    script->SetName(mono_class_get_name(klass));
    // The awake comes last because Rebuild finds the class by the names that InitFromClass stored.
    script->AwakeAfterLoad(kAwakeCreatedOrCloned);
    return script;
}

namespace
{

template <class Match>
MonoScript* FindScript(ScriptSet& scripts, Match match)
{
    // An ID counts as alive only if its object exists and is a MonoScript, which is what permits
    // the static casts in the match and the result.
    auto alive = [](int instanceID) { return dynamic_cast<MonoScript*>(InstanceIDToObject(instanceID)) != nullptr; };
    const int found = scripts.FindFirst(alive, [&](int instanceID)
                                        { return match(*static_cast<MonoScript*>(InstanceIDToObject(instanceID))); });
    // An ID of 0 stands for no match.
    return found != 0 ? static_cast<MonoScript*>(InstanceIDToObject(found)) : nullptr;
}

} // namespace

MonoScript* MonoManager::FindRuntimeScript(const std::string& className)
{
    // Only the class name is compared, so of two classes "Player" in different namespaces the
    // script with the lower instance ID is returned.
    return FindScript(m_Scripts, [&](MonoScript& script) { return script.GetScriptClassName() == className; });
}

MonoScript* MonoManager::FindRuntimeScript(const std::string& className, const std::string& nameSpace,
                                           const std::string& assemblyName)
{
    return FindScript(m_Scripts,
                      [&](MonoScript& script)
                      {
                          return script.GetScriptClassName() == className && script.GetNameSpace() == nameSpace &&
                                 script.GetAssemblyName() == assemblyName;
                      });
}

MonoScript* MonoManager::FindScriptByClass(ScriptingClassPtr klass)
{
    // Null is turned away first, since it could otherwise match a script whose own class was not
    // found.
    if (klass == nullptr)
        return nullptr;
    return FindScript(m_Scripts, [&](MonoScript& script) { return script.GetClass() == klass; });
}

} // namespace Orvex
