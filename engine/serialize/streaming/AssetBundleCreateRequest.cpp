/*
 * Checks the stream header at construction, then feeds the bytes to a loader that the request
 * holds until its destructor releases it. A refused or incomplete header leaves no loader, so the
 * request is already done and its progress reads 1. Otherwise the loader supplies the progress,
 * and the finished bundle is remembered by instance ID, with 0 when none could be created.
 */
#include "engine/serialize/streaming/AssetBundleCreateRequest.h"

#include "engine/base/Log.h"
#include "engine/serialize/streaming/AssetBundle.h"
#include "engine/serialize/streaming/PreloadManager.h"
#include "engine/serialize/streaming/WebStreamLoader.h"

namespace Orvex
{
AssetBundleCreateRequest::AssetBundleCreateRequest(const uint8_t* bytes, size_t length)
{
    WebStreamHeader header;
    int result = ParseWebStreamHeader(header, bytes, bytes + length);
    if (result != kWebStreamParsed)
    {
        ErrorString(result == kWebStreamInvalid ? "Error parsing asset bundle" : "Asset bundle is incomplete");
        MarkDone();
        return;
    }
    m_Loader = new WebStreamLoader("", 0, 0);
    m_Loader->SetThreadPriority(GetPreloadManager().GetThreadPriority());
    m_Loader->FeedData(bytes, length, 1);
}

AssetBundleCreateRequest::~AssetBundleCreateRequest()
{
    if (m_Loader != nullptr)
        m_Loader->Release();
}

float AssetBundleCreateRequest::GetProgress()
{
    if (m_Loader == nullptr)
        return 1.0f;
    m_Loader->Update();
    float progress = m_Loader->GetDownloadProgress();
    SetProgress(progress);
    return progress;
}

void AssetBundleCreateRequest::Perform()
{
    if (m_Loader != nullptr)
        m_Loader->WaitForDecompression();
}

void AssetBundleCreateRequest::IntegrateMainThread()
{
    AssetBundle* bundle = GetAssetBundleFromStream(m_Loader, "<unknown>", m_CheckCompatibility);
    m_Bundle = bundle != nullptr ? bundle->GetInstanceID() : 0;
    // Done without forcing the progress: it keeps coming from the loader.
    MarkDoneKeepingProgress();
}

AssetBundleCreateRequest* CreateAssetBundleFromMemory(const uint8_t* bytes, size_t length)
{
    AssetBundleCreateRequest* request = new AssetBundleCreateRequest(bytes, length);
    // A refused request is already done, so it stays out of the queue and IntegrateMainThread is
    // not reached without a loader.
    if (!request->IsDone())
        GetPreloadManager().AddToQueue(request);
    return request;
}

} // namespace Orvex
