/*
 * Turns a decoded web stream into an AssetBundle object, finds assets in it by name or class, and
 * takes the bundle and its files down again. Creation registers the stream's files as memory
 * streams with the persistent manager, reads the bundle object from the first one and can then
 * check its compatibility data. Lookups walk the container, whose entries name an asset and a
 * slice of one shared preload table. Bundle and loader are linked both ways: the bundle keeps a
 * reference on the loader, and the loader keeps the bundle's instance ID.
 */
#include "engine/serialize/streaming/AssetBundle.h"

#include <algorithm>
#include <set>

#include "engine/base/Log.h"
#include "engine/base/StringUtils.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/serialize/streaming/LevelLoading.h"
#include "engine/serialize/streaming/PreloadManager.h"
#include "engine/serialize/streaming/WebStreamLoader.h"

namespace Orvex
{
// The hooks are created on the first call and shared by all callers. The reference is mutable, so
// hooks can be installed through it; the check treats a null hook as nothing to compare.
AssetBundleCompatibilityHooks& GetAssetBundleCompatibilityHooks()
{
    static AssetBundleCompatibilityHooks hooks;
    return hooks;
}

AssetBundle::AssetBundle(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    SetHideFlags(kHideFlagDontUnload);
}

AssetBundle::~AssetBundle()
{
    if (m_SourceLoader != nullptr)
        m_SourceLoader->Release();
}

template <class TransferFunction>
void AssetBundle::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_PreloadTable, "m_PreloadTable");
    transfer.Transfer(m_Container, "m_Container");
    transfer.Transfer(m_MainAsset, "m_MainAsset");
    transfer.Transfer(m_ScriptCompatibility, "m_ScriptCompatibility");
    transfer.Transfer(m_ClassCompatibility, "m_ClassCompatibility");
    transfer.Transfer(m_RuntimeCompatibility, "m_RuntimeCompatibility");
}

ORVEX_IMPLEMENT_CLASS(AssetBundle)

void AssetBundle::SetSourceLoader(WebStreamLoader* loader)
{
    // Retain comes before Release so that passing the loader already held cannot drop its last
    // reference. The destructor gives back the reference taken here.
    if (loader != nullptr)
        loader->Retain();
    if (m_SourceLoader != nullptr)
        m_SourceLoader->Release();
    m_SourceLoader = loader;
}

std::pair<AssetBundle::EntryIterator, AssetBundle::EntryIterator>
AssetBundle::FindAssetsByName(const std::string& name) const
{
    // The name is lowered but the keys are compared as stored, so a key with capitals cannot
    // match. Entries with equal keys must be adjacent, since the range ends at the first different
    // key: for keys a, b, b, c the name B gives the two middle entries. Without a match both
    // iterators are the end, which is an empty range.
    const std::string key = ToLower(name);
    const auto& entries = m_Container.entries;
    auto begin = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == key; });
    auto end = std::find_if(begin, entries.end(), [&](const auto& entry) { return entry.first != key; });
    return {begin, end};
}

void AssetBundle::LoadPreloadSlice(const AssetInfo& info)
{
    // Indices outside the table are skipped one by one: with index 3, size 4 and a table of 5,
    // entries 3 and 4 are loaded while 5 and 6 are passed over. The returned pointers are dropped
    // because the call is made for the loading it causes.
    for (int i = info.preloadIndex; i < info.preloadIndex + info.preloadSize; ++i)
    {
        if (i >= 0 && size_t(i) < m_PreloadTable.size())
            InstanceIDToObject(m_PreloadTable[size_t(i)].GetInstanceID());
    }
}

void AssetBundle::CollectMatchingAssets(EntryIterator begin, EntryIterator end, int classID, std::vector<Object*>& out,
                                        bool firstOnly)
{
    for (EntryIterator entry = begin; entry != end; ++entry)
    {
        // The class can be tested once the object is in memory, so each entry visited is loaded,
        // even one that then does not match. The preload slice is loaded for matches alone.
        Object* asset = InstanceIDToObject(entry->second.asset.GetInstanceID());
        if (asset == nullptr)
            continue;
        if (asset->IsDerivedFrom(classID))
        {
            LoadPreloadSlice(entry->second);
            out.push_back(asset);
            if (firstOnly)
                return;
        }
        // A game object also answers for its components: asked for a component class, the entry
        // yields the component instead. Asked for a base class of GameObject without firstOnly,
        // one entry can add both the object and a component. The second condition leaves out this
        // search when game objects themselves are wanted.
        if (asset->IsDerivedFrom(kGameObjectClassID) && classID != kGameObjectClassID)
        {
            Object* component = static_cast<Orvex::GameObject*>(asset)->QueryComponentDerivedFrom(classID);
            if (component != nullptr)
            {
                LoadPreloadSlice(entry->second);
                out.push_back(component);
                if (firstOnly)
                    return;
            }
        }
    }
}

// Several entries may share a name, so this takes the first in container order whose asset or
// component fits the class, and gives null when none does.
Object* AssetBundle::LoadAsset(const std::string& name, int classID)
{
    auto range = FindAssetsByName(name);
    std::vector<Object*> found;
    CollectMatchingAssets(range.first, range.second, classID, found, true);
    return found.empty() ? nullptr : found[0];
}

void AssetBundle::LoadAllAssets(int classID, std::vector<Object*>& out)
{
    CollectMatchingAssets(m_Container.entries.begin(), m_Container.entries.end(), classID, out, false);
}

// Unlike LoadAsset this ignores the class and takes the first entry of the name. The pointer
// refers into the bundle, so it holds only while the container is unchanged. Null means an unknown
// name; the main asset's entry is returned even if it refers to nothing.
const AssetInfo* AssetBundle::ChooseEntry(const std::string& name) const
{
    if (name.empty())
        return &m_MainAsset;
    auto range = FindAssetsByName(name);
    return range.first == range.second ? nullptr : &range.first->second;
}

void AssetBundle::PreloadAsset(const std::string& name)
{
    const AssetInfo* info = ChooseEntry(name);
    // An asset already in memory ends the call, even if other objects of its slice are not loaded.
    // The check uses the lookup that does not load, as the plain one would bring the asset in
    // itself.
    if (info == nullptr || InstanceIDToObjectNoLoad(info->asset.GetInstanceID()) != nullptr)
        return;
    if (info->preloadSize >= 1)
        LoadPreloadSlice(*info);
}

Object* AssetBundle::GetMainAsset()
{
    PreloadAsset("");
    // Still needed after preloading, which does nothing for an empty slice and need not include
    // the asset itself.
    return InstanceIDToObject(m_MainAsset.asset.GetInstanceID());
}

PreloadLevelOperation* AssetBundle::LoadAssetAsync(const std::string& name)
{
    const AssetInfo* info = ChooseEntry(name);
    // An unknown name, an asset in memory and an empty slice all give a completed operation, so
    // callers get an operation to wait on in each case but cannot tell the three apart by it.
    if (info == nullptr || InstanceIDToObjectNoLoad(info->asset.GetInstanceID()) != nullptr || info->preloadSize == 0)
        return CreateCompletedLevelOperation();
    PreloadLevelOperation* operation = new PreloadLevelOperation;
    operation->m_LoadMode = kLoadPreloadListOnly;
    // The operation gets its own list of instance IDs, with the same bounds rule as
    // LoadPreloadSlice. Mode and list are filled in before queueing, because the preload manager
    // may take the operation up from then on.
    for (int i = info->preloadIndex; i < info->preloadIndex + info->preloadSize; ++i)
    {
        if (i >= 0 && size_t(i) < m_PreloadTable.size())
            operation->m_PreloadList.push_back(m_PreloadTable[size_t(i)].GetInstanceID());
    }
    GetPreloadManager().AddToQueue(operation);
    return operation;
}

// Creation from a decoded stream.

namespace
{

bool IsValidBundleFileList(const std::vector<WebStreamFileEntry>& files)
{
    // Guards the access to files[0] below. The second file is considered for the BuildPlayer-
    // prefix alone: a first file named x followed by BuildPlayer-Main passes, but x followed by
    // CAB-1 does not.
    if (files.empty())
        return false;
    return BeginsWith(files[0].name, "BuildPlayer-") ||
           (files.size() >= 2 && BeginsWith(files[1].name, "BuildPlayer-")) ||
           BeginsWith(files[0].name, "CustomAssetBundle") || BeginsWith(files[0].name, "CAB");
}

} // namespace

AssetBundle* GetAssetBundleFromStream(WebStreamLoader* loader, const std::string& bundleName, bool checkCompatibility)
{
    if (loader == nullptr || loader->GetStream() == nullptr)
        return nullptr;
    FileStream& stream = *loader->GetStream();
    std::vector<WebStreamFileEntry> files;
    {
        // The list is copied under its mutex, so the rest works on a stable copy without holding
        // the stream's lock.
        Mutex::AutoLock lock(stream.GetFileListMutex());
        files = stream.GetFiles();
    }
    if (!files.empty())
    {
        // A loader that already produced a bundle gives the same one again, without a second
        // compatibility check.
        Object* existing = InstanceIDToObject(loader->GetBundleInstanceID());
        if (existing != nullptr && existing->IsDerivedFrom(kAssetBundleClassID))
            return static_cast<AssetBundle*>(existing);
    }
    if (!IsValidBundleFileList(files))
    {
        ErrorString("The orvex3d file is not a valid asset bundle.");
        return nullptr;
    }
    PersistentManager& manager = GetPersistentManager();
    // The lock spans both loops, so no other thread that takes it can load one of these names
    // between the check and the registration. Names are all checked before the first is
    // registered, so a clash changes nothing. Each return inside must unlock by hand.
    manager.Lock();
    for (const WebStreamFileEntry& file : files)
    {
        if (manager.IsStreamLoaded(file.name))
        {
            manager.Unlock();
            ErrorStringFormat("The asset bundle '%s' can't be loaded because another asset bundle with the same files "
                              "are already loaded",
                              RedactURLForLog(bundleName).c_str());
            return nullptr;
        }
    }
    for (const WebStreamFileEntry& file : files)
    {
        if (file.blocks == nullptr ||
            !manager.LoadMemoryStream(file.name, file.blocks->GetBlockPointers(), file.start, int(file.end)))
        {
            manager.Unlock();
            ErrorStringFormat("The asset bundle '%s' can't be loaded because it was not built with the right version "
                              "or build target.",
                              RedactURLForLog(bundleName).c_str());
            return nullptr;
        }
    }
    manager.Unlock();
    // The manager is unlocked by now; CreateAssetBundleObject takes the lock itself where it needs
    // it.
    return CreateAssetBundleObject(bundleName, files[0].name, loader, checkCompatibility);
}

AssetBundle* CreateAssetBundleObject(const std::string& bundleName, const std::string& mainFile,
                                     WebStreamLoader* loader, bool checkCompatibility)
{
    PersistentManager& manager = GetPersistentManager();
    int localID = 0;
    // The bundle object is looked for under local ID 1, then 2; 0 stands for neither.
    if (manager.GetClassIDOnDisk(mainFile, 1) == kAssetBundleClassID)
        localID = 1;
    else if (manager.GetClassIDOnDisk(mainFile, 2) == kAssetBundleClassID)
        localID = 2;
    AssetBundle* bundle = nullptr;
    if (localID != 0)
    {
        int instanceID;
        {
            manager.Lock();
            instanceID = manager.GetInstanceIDForPath(mainFile, localID);
            manager.Unlock();
        }
        Object* object = InstanceIDToObject(instanceID);
        if (object != nullptr && object->IsDerivedFrom(kAssetBundleClassID))
            bundle = static_cast<AssetBundle*>(object);
    }
    if (bundle == nullptr)
    {
        // With no stored bundle object an empty one stands in. Its runtime compatibility is set to
        // 0 after Reset, so it is usable when the check is off and refused by the check when it is
        // on.
        bundle = ProduceObject<AssetBundle>();
        bundle->Reset();
        bundle->AwakeAfterLoad(kAwakeCreatedOrCloned);
        bundle->m_RuntimeCompatibility = 0;
    }
    // Must precede the compatibility check: when that fails, UnloadAssetBundle learns the file
    // names from this loader.
    bundle->SetSourceLoader(loader);
    if (loader != nullptr)
        loader->SetBundleInstanceID(bundle->GetInstanceID());
    if (checkCompatibility)
    {
        std::string error;
        if (!CheckAssetBundleCompatibility(*bundle, bundleName, error))
        {
            ErrorString(error.c_str());
            UnloadAssetBundle(bundle, true);
            return nullptr;
        }
    }
    return bundle;
}

// Returns 1 and clears the error, or returns 0 with a message for the user. Scripts, classes and
// runtime are checked in that order, and the first stage that fails decides the message. Within
// the script and class stages every mismatch is logged before returning.
int CheckAssetBundleCompatibility(AssetBundle& bundle, const std::string& bundleName, std::string& error)
{
    const std::string name = RedactURLForLog(bundleName);
    const AssetBundleCompatibilityHooks& hooks = GetAssetBundleCompatibilityHooks();
    bool scriptsDiffer = false;
    for (const AssetBundleScriptInfo& script : bundle.m_ScriptCompatibility)
    {
        std::uint32_t current = 0;
        std::string fullName;
        // A script that the hook cannot resolve is not counted as different; only a hash that was
        // found and differs is.
        if (hooks.scriptHash != nullptr && hooks.scriptHash(script, current, fullName) && current != script.hash)
        {
            WarningStringFormat("AssetBundle loading failed because the %s script serialization hash does not match. "
                                "Supported: %08x, loading: %08x\n",
                                fullName.c_str(), current, script.hash);
            scriptsDiffer = true;
        }
    }
    if (scriptsDiffer)
    {
        error = FormatString("The asset bundle '%s' could not be loaded because it references scripts that are not "
                             "compatible with the currently loaded ones. Rebuild the AssetBundle to fix this error.",
                             name.c_str());
        return 0;
    }
    bool classesDiffer = false;
    for (const auto& entry : bundle.m_ClassCompatibility)
    {
        std::uint32_t current = hooks.classHash != nullptr ? hooks.classHash(entry.first) : 0;
        // A current hash of 0 means there is nothing to compare: stored 0x10 against 0x12 fails,
        // against 0 it passes.
        if (current != 0 && current != entry.second)
        {
            WarningStringFormat("AssetBundle loading failed because the %s class serialization hash does not match. "
                                "Supported: %08x, loading: %08x\n",
                                Object::ClassIDToString(entry.first).c_str(), current, entry.second);
            classesDiffer = true;
        }
    }
    if (classesDiffer)
    {
        error = FormatString("The asset bundle '%s' could not be loaded because it contains run-time classes of "
                             "incompatible version. Rebuild the AssetBundle to fix this error.",
                             name.c_str());
        return 0;
    }
    if (bundle.m_RuntimeCompatibility == 0)
    {
        error = FormatString("The asset bundle '%s' could not be loaded because it is not compatible with this newer "
                             "version of the Orvex runtime. Rebuild the AssetBundle to fix this error.",
                             name.c_str());
        return 0;
    }
    error.clear();
    return 1;
}

void UnloadAllObjectsOfFile(const std::string& pathName, int keepInstanceID)
{
    PersistentManager& manager = GetPersistentManager();
    std::set<int> loaded;
    manager.GetLoadedInstanceIDsOfPath(pathName, loaded);
    for (int instanceID : loaded)
    {
        if (instanceID == keepInstanceID)
            continue;
        // Looked up without loading, so that unloading does not read an object back in just to
        // delete it.
        if (Object* object = InstanceIDToObjectNoLoad(instanceID))
            DeleteObjectThreadSafe(object);
    }
    manager.ForgetInstanceIDsOfPath(pathName);
}

void UnloadAssetBundle(AssetBundle* bundle, bool unloadAllObjects)
{
    if (bundle == nullptr)
        return;
    PreloadManager& preload = GetPreloadManager();
    // Preloading stays locked throughout the teardown, so queued loads do not run against files
    // that are being dropped. The null return comes before the lock, and every path after it
    // reaches the unlock at the end.
    preload.LockPreloading();
    // The names are copied because deleting the bundle releases its loader, while the names are
    // needed once more afterwards.
    std::vector<std::string> names;
    WebStreamLoader* loader = bundle->GetSourceLoader();
    bool haveList = true;
    if (loader != nullptr && loader->GetStream() != nullptr && loader->GetStream()->IsMemoryKind())
    {
        Mutex::AutoLock lock(loader->GetStream()->GetFileListMutex());
        for (const WebStreamFileEntry& file : loader->GetStream()->GetFiles())
            names.push_back(file.name);
    }
    else if (bundle->GetCachedFiles() != nullptr)
    {
        names = bundle->GetCachedFiles()->names;
    }
    else
    {
        ErrorString("Resource file has already been unloaded.");
        haveList = false;
    }
    if (haveList)
    {
        PersistentManager& manager = GetPersistentManager();
        for (const std::string& name : names)
        {
            // The bundle object itself is deleted below, once.
            if (unloadAllObjects)
                UnloadAllObjectsOfFile(name, bundle->GetInstanceID());
            else
                manager.ForgetInstanceIDsOfPath(name);
        }
        // The order matters: the bundle is detached while it still exists, then deleted, and the
        // streams are closed last, after the objects read from them have been dealt with. Without
        // unloadAllObjects the loaded assets stay in memory and only their link to the files is
        // forgotten.
        manager.DetachObjectFromDisk(bundle->GetInstanceID(), false);
        DeleteObjectThreadSafe(bundle);
        for (const std::string& name : names)
            manager.UnloadStream(name);
    }
    preload.UnlockPreloading();
}

} // namespace Orvex
