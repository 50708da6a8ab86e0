// What an ad page sends the ads web view: the text after "js-call:" under
// each bridge (tracking calls, MRAID commands with their arguments), read
// as the page navigates. No input may crash the state machine, and an
// expanded inline ad always keeps a way to close it.

#include "cloud/ads/AdsUtils.h"
#include "cloud/ads/internal/AdWebViewController.h"
#include "cloud/framework/lang/Event.h"
#include "platform/webview/PageEngine.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{

// Loads finish at once; scripts evaluate to nothing.
class QuietEngine final : public platform::PageEngine
{
public:
    void SetClient(platform::PageEngineClient* c) override { client = c; }
    void LoadURL(const std::string&) override { finish(); }
    void LoadHTML(const std::string&, const std::string&) override { finish(); }
    void Reload() override {}
    void StopLoading() override {}
    std::string Evaluate(const std::string&) override { return {}; }

    platform::PageEngineClient* client = nullptr;

private:
    void finish()
    {
        if (client)
            client->DidFinishLoad();
    }
};

class Silent final : public tmv::ads::internal::AdWebViewDelegate
{
public:
    void onWebViewHidden() override {}
    void onWebViewExpanded() override {}
    void onWebViewCollapsed() override {}
    void onWebViewLinkClicked(const std::string&) override {}
    void onNorvashTrackEvent(const std::string&, const std::string&) override {}
    void onWebViewPageLoaded(bool) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = []
    {
        platform::SetPageEngineFactory([] { return std::make_unique<QuietEngine>(); });
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)tmv::ads::parseArgsFromURL(text);

    using tmv::ads::internal::AdWebViewController;
    using tmv::ads::internal::MraidState;
    Silent delegate;
    for (const char* standard : {"norvash", "mraid"})
    {
        auto controller = std::make_unique<AdWebViewController>(&delegate);
        controller->setFrame(0, 0, 320, 50);
        controller->setRichMediaStandard(standard);
        controller->loadHTML("<html></html>", "");
        auto& engine = static_cast<QuietEngine&>(controller->engine());
        // Each line is one navigation of the page.
        std::size_t start = 0;
        while (start <= text.size())
        {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            engine.client->ShouldStartLoad({"js-call:" + text.substr(start, end - start),
                                            platform::NavigationType::Other, ""});
            if (controller->state() == MraidState::Expanded && !controller->child() && !controller->closeButton())
                std::abort();
            start = end + 1;
        }
        controller.reset();
        lang::event::process(10.0f);
    }
    return 0;
}
