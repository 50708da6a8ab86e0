#pragma once

// Named files the cloud publishes, kept on the device. A load asks the
// service for the assets' descriptions (name, hash, address, size), reuses
// a local copy whose stored hash equals the server's and whose size
// matches, downloads the rest into "assets_service/" + name in the
// application-data folder and answers with each asset's absolute path.
// Two generations of the service stand behind one facade: the older one
// (service "assets") and the newer one (service "moxtern", chosen by
// `segmentation`), which refuses a whole call when it cannot serve a name.
//
// Every load and metadata call runs on a worker of its own; its callbacks
// run on the main thread inside tmv::Cloud::update. onSuccess and onError
// must hold a target; onProgress may be empty.
//
// Names are refused when they are empty or hold "/", "\" or "..", whether
// they come from the caller or from the server, so no file outside the
// assets folder is touched. A download is written aside and moved into
// place only when its byte count equals the description's size; a short
// or failed download leaves the previous copy and fails the load.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tmv
{

class Identity;
class AssetsImpl;

class Assets
{
public:
    struct AssetInfo
    {
        std::string name;
        std::string hash; // the server's text, compared, never computed
        std::string cdnURL;
        std::string os;
        std::string distributionChannel;
        std::string clientVersion;
        uint32_t size = 0;
    };
    using AssetInfoMap = std::map<std::string, AssetInfo>;

    // The code of a failed request (HTTP status or -1) for the older
    // service; -1 "Assets not found" or -100 for the newer one.
    using ErrorCode = int32_t;
    static constexpr ErrorCode NOT_FOUND = -1;
    static constexpr ErrorCode FAILED = -100;

    using LoadSuccess = std::function<void(const std::map<std::string, std::string>& paths)>;
    using MetadataSuccess = std::function<void(const AssetInfoMap& descriptions)>;
    using Error = std::function<void(const std::vector<std::string>& requested, const std::vector<std::string>& failed,
                                     ErrorCode code, const std::string& message)>;
    using Progress = std::function<void(const std::map<std::string, std::string>& loaded,
                                        const std::vector<std::string>& pending, double total, double current)>;

    // Throws CloudServiceException "Assets::Assets: Invalid 'identity'
    // parameter." for a null identity. The identity must outlive every call.
    Assets(Identity* identity, bool segmentation);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    void load(const std::vector<std::string>& names, const LoadSuccess& onSuccess, const Error& onError,
              const Progress& onProgress);
    void loadMetadata(const std::vector<std::string>& names, const MetadataSuccess& onSuccess, const Error& onError);
    // Every asset the service offers.
    void loadMetadata(const MetadataSuccess& onSuccess, const Error& onError);
    // The absolute path of the local copy; "" when there is none.
    std::string get(const std::string& name);
    // The stored hash of a local copy; "" when there is no copy.
    std::string getChecksum(const std::string& name);
    // True once constructed, whichever generation was chosen.
    bool isSegmentation() const;

    // False for names that could leave the assets folder.
    static bool isSafeName(const std::string& name);

private:
    std::shared_ptr<AssetsImpl> m_impl;
};

} // namespace tmv
