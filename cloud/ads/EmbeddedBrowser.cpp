/*
 * Forwards its calls to a BrowserController that it alone owns.
 */
#include "cloud/ads/EmbeddedBrowser.h"

#include "cloud/ads/internal/BrowserController.h"

namespace tmv::ads
{

EmbeddedBrowser::EmbeddedBrowser(std::function<void()> onHidden)
    : m_controller(std::make_unique<internal::BrowserController>(std::move(onHidden)))
{
}

// Defined here because unique_ptr needs the complete BrowserController type to delete it.
EmbeddedBrowser::~EmbeddedBrowser() = default;

void EmbeddedBrowser::load(const std::string& url)
{
    m_controller->load(url);
}

void EmbeddedBrowser::show()
{
    m_controller->present();
}

} // namespace tmv::ads
