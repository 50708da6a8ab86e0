#pragma once

// Looks a bundle up in the bundle cache on the loading thread, registers its
// files with the persistent manager and prepares the bundle object.

#include <cstdint>
#include <string>

#include "engine/serialize/streaming/AsyncOperation.h"

namespace Orvex
{
class AssetBundle;

class AsyncCachedOrvexWebStream : public PreloadManagerOperation
{
public:
    AsyncCachedOrvexWebStream(const std::string& url, int version, uint32_t expectedCRC);

    void Perform() override;
    void IntegrateMainThread() override;
    bool HasIntegrateMainThread() override { return true; }

    int GetResult() const { return m_Result; }
    const std::string& GetError() const { return m_Error; }
    bool HasConflict() const { return m_Conflict; }

private:
    void LoadFromCache();

    int m_Result = 0;
    AssetBundle* m_Prepared = nullptr;
    std::string m_Url;
    std::string m_Error;
    int m_Version;
    uint32_t m_ExpectedCRC;
    bool m_Conflict = false;
};

// Queued at once; the caller owns the returned reference.
AsyncCachedOrvexWebStream* CreateCachedBundleLoad(const std::string& url, int version, uint32_t expectedCRC);

} // namespace Orvex
