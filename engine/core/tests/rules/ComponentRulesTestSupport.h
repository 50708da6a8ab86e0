#pragma once

// A fake script bridge for the component rules: script classes are plain
// records with a base, and script components remember their class.

#include "engine/core/hooks/ScriptComponentHooks.h"
#include "engine/core/tests/support/CoreTestSupport.h"

#include <map>
#include <string>
#include <vector>

namespace Orvex
{
struct FakeScriptClass
{
    std::string name;
    std::string nameSpace;
    FakeScriptClass* base = nullptr;
    FakeScriptClass* disallowing = nullptr;
    std::vector<FakeScriptClass*> required;
    int typeCode = 0;
    bool editorScript = false;
    Object* script = nullptr; // the script asset, when one exists
};

// Installs the hooks for its lifetime; script components' classes are kept by instance ID.
class FakeScriptBridge
{
public:
    FakeScriptBridge();
    ~FakeScriptBridge();
    FakeScriptBridge(const FakeScriptBridge&) = delete;
    FakeScriptBridge& operator=(const FakeScriptBridge&) = delete;

    // A class with a script asset (a named asset carrying the class name).
    FakeScriptClass& AddClass(const std::string& name, FakeScriptClass* base = nullptr, bool withScript = true);
    // The engine-side scripting class of an engine class ID.
    FakeScriptClass& AddEngineClass(const std::string& name, int classID);

    std::map<std::string, FakeScriptClass> classes;
    std::map<int, FakeScriptClass*> engineClasses;
    std::map<int, FakeScriptClass*> behaviourClasses;
};

} // namespace Orvex
