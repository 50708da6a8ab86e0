/*
 * Loads the player's script assemblies in two stages and answers class lookups and static calls
 * from the images it gets. OnAfterLoad drives it: ReloadAssembly drops the old managed state and
 * loads index 0, then EndReloadAssembly loads the rest and builds the class tables and common
 * classes. Names, images and selections share one index, so a slot means the same assembly in all
 * three. The free functions reach the manager through its global slot; those that return pointers,
 * GetMonoManagerPtr aside, give null when the slot is empty.
 */
#include "engine/scripting/MonoManager.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/TimeSinceStartup.h"
#include "engine/core/managers/AwakeFromLoadQueue.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/Object.h"
#include "engine/scripting/AssemblyDigests.h"
#include "engine/scripting/AssemblyReadAhead.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptEngineHooks.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/serialize/streaming/PreloadManager.h"

#include <mono/metadata/mono-debug.h>

#include <algorithm>

namespace Orvex
{
namespace
{

// Search order of FindEngineScriptMethod: a class found in an earlier namespace hides one of the
// same name in a later one.
const char* const kEngineNamespaces[] = {"OrvexEngine", "OrvexEditor", "OrvexEditorInternal"};

ScriptingClassPtr FindClassInImage(ScriptingImagePtr image, const char* nameSpace, const char* name)
{
    return image != nullptr ? mono_class_from_name(image, nameSpace, name) : nullptr;
}

// Symbols are optional: a player without them logs frames without files.
void LoadDebugSymbols(ScriptingImagePtr image, const std::string& assemblyPath)
{
    // The symbol file's name is the full assembly name plus the suffix: "Game.dll" is paired with
    // "Game.dll.mdb".
    std::string symbols;
    if (!ReadFileToString(symbols, assemblyPath + ".mdb") || symbols.empty())
        return;
    mono_debug_open_image_from_memory(image, reinterpret_cast<const mono_byte*>(symbols.data()),
                                      static_cast<int>(symbols.size()));
}

} // namespace

MonoManager::MonoManager(MemoryLabel label, ObjectCreationMode mode) : ScriptingManager(label, mode)
{
    // The manager can be found from construction on, before its data is read; until the load has
    // run, its image list is empty and lookups by image find nothing.
    SetMonoManager(this);
}

MonoManager::~MonoManager()
{
    SetLogEntryPreprocessHook(nullptr);
    // The base class releases the script caches next; they must not reach
    // back into a manager that is half destroyed.
    if (GetMonoManagerPtr() == this)
        SetMonoManager(nullptr);
}

template <class TransferFunction>
void MonoManager::Transfer(TransferFunction& transfer)
{
    // Images, vtables and common classes are not transferred; the load rebuilds them from the
    // assembly names.
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Scripts, "m_Scripts");
    transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
}

ORVEX_IMPLEMENT_CLASS(MonoManager)

void RegisterScriptingClassCallbacks()
{
    RegisterClassWithCallbacks<MonoManager>();
    RegisterClassWithCallbacks<TextAsset>();
    RegisterClassWithCallbacks<MonoScript>();
}

void MonoManager::OnAfterLoad(int)
{
    // 2 means the engine assembly did not load. The second stage is then skipped, so no game
    // assembly is loaded and the class tables stay empty.
    if (ReloadAssembly() == 2)
        return;
    EndReloadAssembly(GetAvailableAssemblies());
}

std::vector<int> CollectScriptComponentsInExecutionOrder()
{
    std::vector<int> ids;
    Object::FindAllDerivedObjects(kMonoBehaviourClassID, &ids, false);
    std::sort(ids.begin(), ids.end(), CompareByExecutionOrder);
    return ids;
}

int MonoManager::ReloadAssembly()
{
    PrintConsole("Begin MonoManager ReloadAssembly\n");
    // Objects still arriving from the loading thread would bind to the old classes.
    if (HasPreloadManager())
    {
        // Waiting comes before the teardown below, so that no object is still being loaded while
        // wrappers and caches are cleared.
        WaitForPreloadOperations();
        StopPreloading();
    }
    // The reload's time runs from here, over both stages.
    m_ReloadStartTime = GetHostClockSeconds();
    // A non-empty image list shows that a load has already run. The call is reported but still
    // carried out.
    if (!m_Images.empty())
        ReportLogEntry("Reload Assembly may not be called multiple times in the player", 0, "", 1168, kLogModeError);

    if (const auto release = GetScriptBehaviourAccess().releaseScriptInstance)
    {
        // The IDs are collected up front and each is resolved again here, so a component that has
        // gone since then is skipped.
        for (int id : CollectScriptComponentsInExecutionOrder())
            if (Object* behaviour = InstanceIDToObject(id))
                release(*behaviour);
    }

    // Every managed wrapper refers to a class of the assemblies being replaced.
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(kObjectClassID, &objects, false);
    for (Object* object : objects)
    {
        if (object->GetCachedScriptingObject() != nullptr)
            object->SetCachedScriptingObject(nullptr);
    }

    // These caches hold classes and methods of the old images, so they are emptied before anything
    // is looked up in the new ones.
    m_CommonClasses.Clear();
    GetMethodRegistry().InvalidateCache();
    GetTypeRegistry().InvalidateCache();
    // The slots must be null here: LoadAssemblies takes a non-null image at index 0 as already
    // loaded and would keep the old one.
    for (ScriptingImagePtr& image : m_Images)
        image = nullptr;

    // The hooks go in before the load because LoadAssemblies itself runs managed code once the
    // engine assembly is in.
    InstallScriptRuntimeHooks();
    // LoadAssemblies returns true on failure, so false leads to the success code 0. The
    // one-element selection picks index 0; with three names the slots end up as engine image,
    // null, null.
    if (!LoadAssemblies({true}))
        return 0;

    // After a failure the images, class tables and common classes are all emptied, so that later
    // lookups give null instead of a half-loaded state.
    for (size_t i = 0; i < m_Images.size() && i < 2; ++i)
        m_Images[i] = nullptr;
    ClearClassIDTables();
    m_CommonClasses.Clear();
    return 2;
}

bool MonoManager::LoadAssemblies(const std::vector<bool>& selection)
{
    // A failed assembly does not end the loop: the others are still tried and the flag is returned
    // at the end. An empty name list loads nothing and returns false.
    bool failed = false;
    bool engineAssemblyLoaded = false;
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
    {
        if (m_Images.size() <= i)
            m_Images.resize(i + 1, nullptr);
        // Indices past the end of the selection count as not selected, and an unselected slot is
        // emptied even if it held an image.
        if (i >= selection.size() || !selection[i])
        {
            m_Images[i] = nullptr;
            continue;
        }
        // In the second stage index 0 is selected again; this keeps the image from the first stage
        // instead of loading the engine assembly twice.
        if (i <= 1 && m_Images[i] != nullptr)
            continue;

        m_Images[i] = nullptr;
        const std::string relativePath = GetAssemblyPath(static_cast<int>(i));
        const std::string absolutePath = MakeAbsolutePath(relativePath);

        std::string bytes, sha256;
        // Bytes read in advance come with their hash, which is handed to the digest check; bytes
        // read from disk here are passed without one.
        const bool readAhead = TakeReadAheadAssembly(absolutePath, bytes, sha256);
        const bool read = readAhead || ReadFileToString(bytes, absolutePath);
        const AssemblyDigestCheck digest = read
                                               ? CheckAssemblyDigest(absolutePath, bytes, readAhead ? &sha256 : nullptr)
                                               : AssemblyDigestCheck::kNoList;
        if (digest == AssemblyDigestCheck::kMismatch || digest == AssemblyDigestCheck::kUnreadableList)
        {
            // Damaged bytes would reach the runtime's metadata checks, which abort.
            PrintConsole(digest == AssemblyDigestCheck::kMismatch
                             ? "Failed loading assembly %s: it does not match its digest in %s\n"
                             : "Failed loading assembly %s: its digest list %s cannot be read\n",
                         relativePath.c_str(), kAssemblyDigestListName);
        }
        else if (read)
        {
            // The argument 1 makes the runtime copy the data, which it needs because the byte
            // buffer dies at the end of this pass of the loop.
            MonoImageOpenStatus status = MONO_IMAGE_OK;
            MonoImage* image = mono_image_open_from_data_with_name(
                bytes.data(), static_cast<std::uint32_t>(bytes.size()), 1, &status, 0, absolutePath.c_str());
            if (image == nullptr)
            {
                PrintConsole("Failed loading assembly %s\n", relativePath.c_str());
            }
            else
            {
                PrintConsole("Loading %s into Orvex Child Domain\n", absolutePath.c_str());
                MonoAssembly* assembly = mono_assembly_load_from_full(image, absolutePath.c_str(), &status, 0);
                if (assembly == nullptr)
                    PrintConsole("Failed loading assembly '%s'\n", absolutePath.c_str());
                else
                {
                    // The image is taken from the loaded assembly and not from the handle opened
                    // above, whose reference is given back below.
                    m_Images[i] = mono_assembly_get_image(assembly);
                    LoadDebugSymbols(m_Images[i], absolutePath);
                }
                // The assembly holds its own reference to its image.
                mono_image_close(image);
            }
        }
        // One test covers each way to fail: an unreadable file, a refused digest, bytes that are
        // no image, or an assembly the runtime would not load.
        if (m_Images[i] == nullptr)
        {
            ReportLogEntry(("Loading script assembly \"" + relativePath + "\" failed!").c_str(), 0,
                           "Runtime/Mono/MonoManager", 1065, 68, GetInstanceID());
            failed = true;
        }
        // The reporter lives in the engine assembly: only one that loaded can install it.
        if (i < 2 && m_Images[i] != nullptr)
            engineAssemblyLoaded = true;
    }
    // The flag is set only in a pass that loaded the engine assembly itself. When the second stage
    // skips index 0 the flag stays false, so the handler is not registered again.
    if (engineAssemblyLoaded)
        CallStaticScriptMethodByClassName("UnhandledExceptionHandler", "RegisterUECatcher", nullptr);
    return failed;
}

bool MonoManager::EndReloadAssembly(const std::vector<bool>& selection)
{
    // The order matters: the class tables and common classes are looked up in the images, so both
    // steps follow the load. A failed assembly does not stop them; the flag is just passed on.
    const bool failed = LoadAssemblies(selection);
    ReleaseAssemblyReadAhead();
    RebuildClassIDToScriptingClass();
    SetupCommonClasses();

    // Script components and script assets are expected to load after this point, when their
    // classes can be found. Any that exist already are reported, without changing the result.
    if (Object::FindAllDerivedObjects(kMonoBehaviourClassID, nullptr, false) != 0)
        ReportLogEntry("Object::FindAllDerivedObjects (ClassID(MonoBehaviour), NULL) != 0", 0, "", 1463, kLogModeError);
    if (Object::FindAllDerivedObjects(kMonoScriptClassID, nullptr, false) != 0)
        ReportLogEntry("Object::FindAllDerivedObjects (ClassID(MonoScript), NULL) != 0", 0, "", 1464, kLogModeError);

    const double seconds = GetHostClockSeconds() - m_ReloadStartTime;
    PrintConsole("- Completed reload, in %6.3f seconds\n", seconds);
    return failed;
}

std::vector<bool> MonoManager::GetAvailableAssemblies() const
{
    std::vector<bool> selection(m_AssemblyNames.size(), false);
    for (size_t i = 0; i < selection.size(); ++i)
    {
        // The engine assembly is selected without looking for its file, so a missing one is
        // reported as a failed load. From index 2 on a missing file just leaves the assembly out.
        // With "OrvexEngine.dll", "" and an existing "Game.dll" the result is true, false, true.
        if (i == 0)
            selection[i] = true;
        else if (i >= 2)
            selection[i] = IsFileCreated(MakeAbsolutePath(GetAssemblyPath(static_cast<int>(i))));
    }
    return selection;
}

std::string MonoManager::GetAssemblyPath(int index) const
{
    // The index is not checked here, so it must lie within the name list.
    return AppendPathName("Managed", m_AssemblyNames[index]);
}

int MonoManager::GetAssemblyIndex(const std::string& name) const
{
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
    {
        // The comparison is exact, including case and the ".dll" ending; of duplicate names the
        // lowest index wins.
        if (m_AssemblyNames[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}

int MonoManager::GetAssemblyIndex(ScriptingImagePtr image) const
{
    for (size_t i = 0; i < m_Images.size(); ++i)
    {
        // A null image matches the first empty slot, such as index 1, and does not give -1.
        if (m_Images[i] == image)
            return static_cast<int>(i);
    }
    return -1;
}

ScriptingImagePtr MonoManager::GetAssemblyImage(int index) const
{
    // The range check also takes the -1 of a failed GetAssemblyIndex and turns it into null.
    return index >= 0 && index < static_cast<int>(m_Images.size()) ? m_Images[index] : nullptr;
}

ScriptingClassPtr MonoManager::FindClassInLoadedImages(const char* nameSpace, const char* name)
{
    // The core library is searched first, then the images by index. A game class with the
    // namespace and name of an engine class is therefore not found here; GetClass with its
    // assembly name reaches it.
    if (ScriptingClassPtr klass = FindClassInImage(mono_get_corlib(), nameSpace, name))
        return klass;
    for (ScriptingImagePtr image : m_Images)
    {
        if (ScriptingClassPtr klass = FindClassInImage(image, nameSpace, name))
            return klass;
    }
    return nullptr;
}

ScriptingClassPtr MonoManager::GetClass(const char* assembly, const char* nameSpace, const char* name)
{
    const int index = GetAssemblyIndex(assembly);
    // A listed assembly is searched alone: if its image is null or lacks the class, the result is
    // null and no other assembly is tried.
    if (index != -1)
        return FindClassInImage(GetAssemblyImage(index), nameSpace, name);

    // An assembly outside the list is only searched when the runtime has loaded it already.
    std::string assemblyName = assembly;
    // The runtime knows assemblies by their simple name, so "Game.dll" is looked up as "Game".
    const size_t suffix = assemblyName.rfind(".dll");
    if (suffix != std::string::npos)
        assemblyName.erase(suffix);
    MonoAssemblyName* parsed = mono_assembly_name_new(assemblyName.c_str());
    if (parsed == nullptr)
        return nullptr;
    MonoAssembly* loaded = mono_assembly_loaded(parsed);
    mono_assembly_name_free(parsed);
    return loaded != nullptr ? FindClassInImage(mono_assembly_get_image(loaded), nameSpace, name) : nullptr;
}

void MonoManager::ClearClassIDTables()
{
    // The three tables are cleared together because the vtables are indexed by the same class IDs
    // as the classes.
    m_ClassIDToClass.clear();
    m_ClassToClassID.clear();
    m_ClassVTables.clear();
}

void MonoManager::RebuildClassIDToScriptingClass()
{
    // The base class fills the ID-to-class table first, since the vtable list takes its size and
    // contents from it.
    ScriptingManager::RebuildClassIDToScriptingClass();
    m_ClassVTables.assign(m_ClassIDToClass.size(), nullptr);
    for (size_t i = 0; i < m_ClassIDToClass.size(); ++i)
    {
        // A class ID without a managed class keeps a null vtable, which makes NewObjectForClassID
        // return null for it.
        if (m_ClassIDToClass[i] != nullptr)
            m_ClassVTables[i] = mono_class_vtable(mono_domain_get(), m_ClassIDToClass[i]);
    }
}

void MonoManager::SetupCommonClasses()
{
    // Filling comes first: the object layout and the project folder call below both use entries of
    // this table.
    m_CommonClasses.Fill(*this);
    InitializeScriptingObjectLayout(m_CommonClasses.Class(kCommonEngineObject));

    // The folder is passed with a trailing slash, "/game" becoming "/game/"; an empty one stays
    // empty and does not turn into the root.
    std::string folder = GetWorkingDirectory();
    if (!folder.empty())
        folder += "/";
    ScriptingInvocation invocation(m_CommonClasses.Method(kCommonSetProjectFolder));
    // Both conditions are tested before the string argument is added, because creating a managed
    // string needs a thread attached to the runtime.
    if (invocation.method == nullptr || !CheckCurrentThreadAttachedToScriptRuntime())
        return;
    invocation.Arguments().AddString(folder.c_str());
    invocation.Invoke();
}

ScriptingObjectPtr MonoManager::NewObjectForClassID(int classID) const
{
    // Negative IDs, IDs past the table and IDs without a managed class all give null, as does any
    // ID before the tables are built.
    if (classID < 0 || classID >= static_cast<int>(m_ClassVTables.size()) || m_ClassVTables[classID] == nullptr)
        return nullptr;
    return ScriptingInstantiateUnmovedObject(mono_vtable_class(m_ClassVTables[classID]));
}

MonoManager* GetMonoManagerPtr()
{
    return GetManager<MonoManager>(kMonoManager);
}

MonoManager& GetMonoManager()
{
    return *GetMonoManagerPtr();
}

void SetMonoManager(MonoManager* manager)
{
    SetManagerPtrInContext(kMonoManager, manager);
}

CommonScriptingClasses* GetCommonScriptingClassesPtr()
{
    MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr ? &manager->GetCommonClasses() : nullptr;
}

ScriptingObjectPtr NewScriptingObjectForClassID(int classID)
{
    MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr ? manager->NewObjectForClassID(classID) : nullptr;
}

ScriptingClassPtr GetBuiltinScriptingClass(const char* name, bool optional)
{
    return GetBuiltinScriptingClass("OrvexEngine", name, optional);
}

ScriptingClassPtr GetBuiltinScriptingClass(const char* nameSpace, const char* name, bool optional)
{
    MonoManager* manager = GetMonoManagerPtr();
    // The search covers the image at index 0 alone, so a class of a game assembly is a miss here,
    // and so is any class while that image is not loaded.
    ScriptingClassPtr klass =
        manager != nullptr ? FindClassInImage(manager->GetAssemblyImage(0), nameSpace, name) : nullptr;
    if (klass == nullptr && !optional)
        ReportLogEntry(
            LogFormat("Mono Class %s couldn't be found! This might lead to random crashes later on!", name).c_str(), 0,
            "", 1541, kLogModeError);
    return klass;
}

MonoMethod* FindEngineScriptMethod(const char* className, const char* methodName)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr)
        return nullptr;
    for (const char* nameSpace : kEngineNamespaces)
    {
        // The first namespace that has the class decides: if the method is missing there the
        // result is null and later namespaces are not tried. The -1 accepts any number of
        // parameters.
        if (ScriptingClassPtr klass = manager->FindClassInLoadedImages(nameSpace, className))
            return mono_class_get_method_from_name(klass, methodName, -1);
    }
    return nullptr;
}

ScriptingObjectPtr CallStaticScriptMethodByClassName(const char* className, const char* methodName, void** arguments)
{
    // The lookups below already need the runtime.
    if (!CheckCurrentThreadAttachedToScriptRuntime())
        return nullptr;
    MonoMethod* method = FindEngineScriptMethod(className, methodName);
    if (method == nullptr)
    {
        ReportLogEntry(LogFormat("Couldn't call method %s because the class %s or method couldn't be found.",
                                 methodName, className)
                           .c_str(),
                       0, "", 203, kLogModeError);
        return nullptr;
    }
    // Null can mean a detached thread, a missing method or a call that returned nothing, so
    // callers cannot tell these apart by the result.
    return InvokeScriptMethodLogged(method, arguments, nullptr);
}

ScriptingObjectPtr CallStaticScriptMethod(ScriptingClassPtr klass, const char* methodName, void** arguments)
{
    if (!CheckCurrentThreadAttachedToScriptRuntime())
        return nullptr;
    // A null class takes the same path as a missing method and is logged with an empty class name.
    MonoMethod* method = klass != nullptr ? mono_class_get_method_from_name(klass, methodName, -1) : nullptr;
    if (method == nullptr)
    {
        ReportLogEntry(LogFormat("Couldn't call method %s in class %s because it wasn't found.", methodName,
                                 klass != nullptr ? mono_class_get_name(klass) : "")
                           .c_str(),
                       0, "", 191, kLogModeError);
        return nullptr;
    }
    return InvokeScriptMethodLogged(method, arguments, nullptr);
}

void PostprocessStackTrace(const char* rawStackTrace, std::string& out)
{
    // The raw text is stored first, so each early return below leaves it as the result.
    out = rawStackTrace != nullptr ? rawStackTrace : "";
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    ScriptingMethod* method = common != nullptr ? common->Method(kCommonPostprocessStacktrace) : nullptr;
    if (method == nullptr || !CheckCurrentThreadAttachedToScriptRuntime())
        return;

    ScriptingInvocation invocation(method);
    // The exception is not logged by the invocation; it is tested below and answered with a
    // console line.
    invocation.logException = false;
    invocation.Arguments().AddString(out.c_str());
    invocation.Arguments().AddBoolean(true);
    ScriptingObjectPtr result = invocation.Invoke();
    if (invocation.exception != nullptr)
    {
        PrintConsole("Failed to postprocess stacktrace\n");
        return;
    }
    // The result is read as a string only after the exception test, since a call that threw has no
    // usable result.
    out = ScriptingStringToStdString(reinterpret_cast<ScriptingStringPtr>(result));
}

} // namespace Orvex
