#include "cloud/socialnetwork/SocialImageView.h"

#include "cloud/framework/lang/Log.h"
#include "cloud/socialnetwork/NetworkTransport.h"
#include "platform/foundation/DataHome.h"

#include <atomic>
#include <filesystem>
#include <fstream>

namespace social
{

namespace ps = platform::socialnetworks;

namespace
{

const char TAG[] = "SocialImageView";
const int DOWNLOAD_TIMEOUT_MS = 10000;

// One file per download, so a picture shown earlier in the run is never
// taken for a newer one.
std::string nextPreviewFile()
{
    static std::atomic<int> counter{0};
    const std::filesystem::path folder = platform::CachesFolder() / "sharing";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return (folder / ("preview-" + std::to_string(++counter) + ".png")).string();
}

} // namespace

SocialImageView::SocialImageView(ps::Rect frame) : ps::ImageView(frame)
{
    borderWidth = 2;
}

SocialImageView::~SocialImageView()
{
    if (!m_file.empty())
    {
        std::error_code error;
        std::filesystem::remove(m_file, error);
    }
}

void SocialImageView::setImageURL(const std::string& url)
{
    imageData = std::string();
    HttpCall call;
    call.url = url;
    call.timeoutMs = DOWNLOAD_TIMEOUT_MS;
    std::weak_ptr<ps::View> self = shared_from_this();
    sendHttp(call,
             [self](const HttpAnswer& answer)
             {
                 if (std::shared_ptr<ps::View> view = self.lock())
                     static_cast<SocialImageView&>(*view).received(answer.transportError ? 0 : answer.status,
                                                                   answer.body);
             });
}

void SocialImageView::received(int status, const std::string& bytes)
{
    imageData.reset();
    if (status != 200 || bytes.empty())
    {
        LANG_LOG(TAG, lang::log::INFO, "no preview picture (status %d)", status);
        return;
    }
    const std::string file = nextPreviewFile();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
        {
            LANG_LOG(TAG, lang::log::INFO, "cannot keep the preview picture");
            return;
        }
    }
    if (ps::imageSize(file).width <= 0)
    {
        std::error_code error;
        std::filesystem::remove(file, error);
        LANG_LOG(TAG, lang::log::INFO, "the preview download is not a picture");
        return;
    }
    if (!m_file.empty())
    {
        std::error_code error;
        std::filesystem::remove(m_file, error);
    }
    m_file = file;
    image = file;
    borderWidth = 0;
}

} // namespace social
