#pragma once

// A script asset: names one managed class by assembly, namespace and name,
// and holds the shared method cache of that class once resolved.

#include "engine/scripting/MonoScriptCache.h"
#include "engine/scripting/TextAsset.h"

namespace Orvex
{
class MonoScript : public TextAsset
{
    ORVEX_OBJECT_CLASS(MonoScript, TextAsset, kMonoScriptClassID)
public:
    MonoScript(MemoryLabel label, ObjectCreationMode mode) : TextAsset(label, mode) {}
    ~MonoScript() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Main thread: rebuilds the cache unless the asset was prepared on the loading thread.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Loading thread.
    void ThreadAwake() override { Rebuild(); }

    void Init(const std::string& text, const std::string& className, const std::string& nameSpace,
              const std::string& assemblyName, bool isEditorScript);
    void InitFromClass(ScriptingClassPtr klass);

    // Resolves the class through the manager and attaches its cache.
    void Rebuild();
    void SetClass(ScriptingClassPtr klass);

    ScriptingClassPtr GetClass() const { return m_ScriptCache != nullptr ? m_ScriptCache->klass : nullptr; }
    int GetScriptType() const { return m_ScriptCache != nullptr ? m_ScriptCache->scriptType : -1; }
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }
    const std::string& GetScriptClassName() const override { return m_ClassName; }
    std::string GetScriptFullClassName() const;
    const std::string& GetNameSpace() const { return m_Namespace; }
    const std::string& GetAssemblyName() const { return m_AssemblyName; }
    int GetExecutionOrder() const { return m_ExecutionOrder; }
    void SetExecutionOrder(int order) { m_ExecutionOrder = order; }

private:
    void ReleaseCache();

    std::int32_t m_ExecutionOrder = 0;
    std::uint32_t m_PropertiesHash = 0;
    MonoScriptCache* m_ScriptCache = nullptr;
    std::string m_ClassName;
    std::string m_Namespace;
    std::string m_AssemblyName;
    bool m_IsEditorScript = false;
};

// A script asset for a class that has none yet (loaded as if from code).
MonoScript* CreateMonoScriptForClass(ScriptingClassPtr klass);

} // namespace Orvex
