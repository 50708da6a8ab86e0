#pragma once

// Turns the bytes of a web-stream file held in memory into an asset bundle:
// a loader decodes them on its own thread, the loading thread waits for it, and
// the main thread creates the bundle.

#include <cstddef>
#include <cstdint>

#include "engine/serialize/streaming/AsyncOperation.h"

namespace Orvex
{
class WebStreamLoader;

class AssetBundleCreateRequest : public PreloadManagerOperation
{
public:
    // Refused bytes report their error and leave the request done and unqueued.
    AssetBundleCreateRequest(const uint8_t* bytes, size_t length);
    ~AssetBundleCreateRequest() override;

    float GetProgress() override;
    void Perform() override;
    void IntegrateMainThread() override;
    bool HasIntegrateMainThread() override { return true; }

    int GetAssetBundleInstanceID() const { return m_Bundle; }
    void DisableCompatibilityChecks() { m_CheckCompatibility = false; }

private:
    WebStreamLoader* m_Loader = nullptr;
    int m_Bundle = 0;
    bool m_CheckCompatibility = true;
};

// Queues the request (unless its bytes were refused); the caller owns it.
AssetBundleCreateRequest* CreateAssetBundleFromMemory(const uint8_t* bytes, size_t length);

} // namespace Orvex
