#pragma once

// A downloaded package of serialized files. The AssetBundle object of its main
// file maps asset names to assets and lists, for each asset, the objects to
// load before it.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object/ClassIDs.h"
#include "engine/core/object/NamedObject.h"
#include "engine/core/object/PPtr.h"

namespace Orvex
{
class PreloadLevelOperation;
class WebStreamLoader;

struct AssetInfo
{
    std::int32_t preloadIndex = 0;
    std::int32_t preloadSize = 0;
    PPtr<Object> asset;

    static const char* GetTypeString() { return "AssetInfo"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(preloadIndex, "preloadIndex");
        transfer.Transfer(preloadSize, "preloadSize");
        transfer.Transfer(asset, "asset");
    }
};

struct AssetBundleScriptInfo
{
    std::string className;
    std::string nameSpace;
    std::string assemblyName;
    std::uint32_t hash = 0;

    static const char* GetTypeString() { return "AssetBundleScriptInfo"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(className, "className");
        transfer.Transfer(nameSpace, "nameSpace");
        transfer.Transfer(assemblyName, "assemblyName");
        transfer.Transfer(hash, "hash");
    }
};

// Name to asset, several entries per name in read order; stored as a "map".
struct AssetBundleContainer
{
    std::vector<std::pair<std::string, AssetInfo>> entries;

    static const char* GetTypeString() { return "map"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(entries);
    }
};

// The files a bundle loaded from the bundle cache came from.
struct CachedBundleFiles
{
    int version = 0;
    std::vector<std::string> names;
};

class AssetBundle : public NamedObject
{
    ORVEX_OBJECT_CLASS(AssetBundle, NamedObject, kAssetBundleClassID)
public:
    AssetBundle(MemoryLabel label, ObjectCreationMode mode);
    ~AssetBundle() override;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    bool QueryClassTrait() const override { return true; }

    typedef std::vector<std::pair<std::string, AssetInfo>>::const_iterator EntryIterator;
    std::pair<EntryIterator, EntryIterator> FindAssetsByName(const std::string& name) const;
    // The first asset of the name that is of the class or, for a game object,
    // its component of the class; its preload slice is loaded first.
    Object* LoadAsset(const std::string& name, int classID);
    void LoadAllAssets(int classID, std::vector<Object*>& out);
    Object* GetMainAsset();
    void PreloadAsset(const std::string& name);
    // The caller owns the returned reference.
    PreloadLevelOperation* LoadAssetAsync(const std::string& name);

    void SetSourceLoader(WebStreamLoader* loader);
    WebStreamLoader* GetSourceLoader() const { return m_SourceLoader; }
    void SetCachedFiles(std::unique_ptr<CachedBundleFiles> files) { m_CachedFiles = std::move(files); }
    const CachedBundleFiles* GetCachedFiles() const { return m_CachedFiles.get(); }

    std::uint32_t m_RuntimeCompatibility = 1;
    std::vector<AssetBundleScriptInfo> m_ScriptCompatibility;
    std::vector<std::pair<std::int32_t, std::uint32_t>> m_ClassCompatibility;
    AssetInfo m_MainAsset;
    std::vector<PPtr<Object>> m_PreloadTable;
    AssetBundleContainer m_Container;

private:
    const AssetInfo* ChooseEntry(const std::string& name) const;
    void LoadPreloadSlice(const AssetInfo& info);
    void CollectMatchingAssets(EntryIterator begin, EntryIterator end, int classID, std::vector<Object*>& out,
                               bool firstOnly);

    WebStreamLoader* m_SourceLoader = nullptr;
    std::unique_ptr<CachedBundleFiles> m_CachedFiles;
};

// The bundle of a decoded stream, registering its files as memory streams; null
// with an error report when the stream is no bundle or clashes with a loaded one.
AssetBundle* GetAssetBundleFromStream(WebStreamLoader* loader, const std::string& bundleName, bool checkCompatibility);
AssetBundle* CreateAssetBundleObject(const std::string& bundleName, const std::string& mainFile,
                                     WebStreamLoader* loader, bool checkCompatibility);
// 1 when compatible; 0 with the error text.
int CheckAssetBundleCompatibility(AssetBundle& bundle, const std::string& bundleName, std::string& error);
void UnloadAssetBundle(AssetBundle* bundle, bool unloadAllObjects);
// Deletes the file's loaded objects, all but `keepInstanceID`, and forgets their IDs.
void UnloadAllObjectsOfFile(const std::string& pathName, int keepInstanceID = 0);

// Serialization hashes the running engine and script runtime answer; 0 means
// unknown, and unknown classes are not checked. Filled by their owners.
struct AssetBundleCompatibilityHooks
{
    std::uint32_t (*classHash)(int classID) = nullptr;
    // Whether the script class is loaded; its current hash and full name then.
    bool (*scriptHash)(const AssetBundleScriptInfo& script, std::uint32_t& hash, std::string& fullName) = nullptr;
};
AssetBundleCompatibilityHooks& GetAssetBundleCompatibilityHooks();

} // namespace Orvex
