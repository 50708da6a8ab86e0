#pragma once

// The sharing screen's preview: an image view that downloads its picture
// from an address. Until the picture has arrived, or when it cannot, the
// view shows its empty frame with a white border. The picture goes to a
// file of the caches folder (the view layer shows image files), which the
// view removes again when it goes. Main thread only.

#include "platform/socialnetworks/ViewLayer.h"

#include <optional>
#include <string>

namespace social
{

class SocialImageView : public platform::socialnetworks::ImageView
{
public:
    explicit SocialImageView(platform::socialnetworks::Rect frame);
    ~SocialImageView() override;

    // Starts the download (10 seconds at most); needs the shared owner.
    void setImageURL(const std::string& url);

    // The file of the picture shown; "" until one has arrived.
    const std::string& pictureFile() const { return m_file; }

    // The bytes of the download under way, none otherwise.
    std::optional<std::string> imageData;

private:
    void received(int status, const std::string& bytes);
    std::string m_file;
};

} // namespace social
