#pragma once

// The two generations of the assets service behind one interface. A load
// runs on a fresh implementation object of its own (its byte counts,
// progress callback and lists are private to it); metadata calls share the
// facade's object and read only the identity.

#include "cloud/storage/Assets.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tmv
{

class AssetsImpl
{
public:
    explicit AssetsImpl(Identity* identity) : identity(identity) {}
    virtual ~AssetsImpl() = default;

    std::string get(const std::string& name);
    std::string getChecksum(const std::string& name);
    // The whole load on the calling thread; throws CloudServiceException.
    virtual std::map<std::string, std::string> load(const std::vector<std::string>& names) = 0;
    // Run on a worker; the outcome is posted.
    virtual void load(const std::vector<std::string>& names, const Assets::LoadSuccess& onSuccess,
                      const Assets::Error& onError, const Assets::Progress& onProgress) = 0;
    virtual void loadMetadata(const std::vector<std::string>& names, const Assets::MetadataSuccess& onSuccess,
                              const Assets::Error& onError) = 0;
    virtual void loadMetadata(const Assets::MetadataSuccess& onSuccess, const Assets::Error& onError) = 0;
    virtual AssetsImpl* fresh() const = 0;

    // The transfer's progress; only the downloaded count is used.
    bool httpProgressFunction(double downloadTotal, double downloadNow, double uploadTotal, double uploadNow);

protected:
    // One asset of a load: reuse the local copy or download it.
    void loadAsset(const Assets::AssetInfo& info, bool first, const std::string& previous,
                   std::map<std::string, std::string>& result);
    // Downloads and stores one asset; throws CloudServiceException.
    void loadFromServerAndSave(const Assets::AssetInfo& info);
    void startLoad(std::vector<std::string> pending);

    Identity* identity;
    double totalBytes = 0;
    double loadedBytes = 0;
    double lastReportedBytes = 0;
    Assets::Progress progressCallback;
    std::map<std::string, std::string> loadedAssets;
    std::vector<std::string> pendingAssets;
};

class OldAssetsImpl : public AssetsImpl
{
public:
    using AssetsImpl::AssetsImpl;
    std::map<std::string, std::string> load(const std::vector<std::string>& names) override;
    void load(const std::vector<std::string>& names, const Assets::LoadSuccess& onSuccess, const Assets::Error& onError,
              const Assets::Progress& onProgress) override;
    void loadMetadata(const std::vector<std::string>& names, const Assets::MetadataSuccess& onSuccess,
                      const Assets::Error& onError) override;
    void loadMetadata(const Assets::MetadataSuccess& onSuccess, const Assets::Error& onError) override;
    AssetsImpl* fresh() const override { return new OldAssetsImpl(identity); }

    Assets::AssetInfoMap fetchAssetInfo(const std::vector<std::string>& names);
};

class NewAssetsImpl : public AssetsImpl
{
public:
    using AssetsImpl::AssetsImpl;
    std::map<std::string, std::string> load(const std::vector<std::string>& names) override;
    void load(const std::vector<std::string>& names, const Assets::LoadSuccess& onSuccess, const Assets::Error& onError,
              const Assets::Progress& onProgress) override;
    void loadMetadata(const std::vector<std::string>& names, const Assets::MetadataSuccess& onSuccess,
                      const Assets::Error& onError) override;
    void loadMetadata(const Assets::MetadataSuccess& onSuccess, const Assets::Error& onError) override;
    AssetsImpl* fresh() const override { return new NewAssetsImpl(identity); }

    std::pair<Assets::AssetInfoMap, std::vector<std::string>> fetchAssetInfo(const std::vector<std::string>& names);
    std::map<std::string, std::string> loadFromAssetInfo(const Assets::AssetInfoMap& descriptions);
};

} // namespace tmv
