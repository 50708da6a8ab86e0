#include "platform/uikit/HeadlessFrontEnd.h"

#include "platform/egl/GlesContext.h"

namespace platform::uikit
{
namespace
{
class OffscreenSurface : public GlSurface
{
public:
    explicit OffscreenSurface(std::unique_ptr<platform::egl::GlesContext> context) : m_Context(std::move(context)) {}
    int ApiVersion() const override { return m_Context->ApiVersion(); }
    int Width() const override { return m_Context->Width(); }
    int Height() const override { return m_Context->Height(); }
    bool MakeCurrent() override { return m_Context->MakeCurrent(); }
    bool IsCurrent() const override { return m_Context->IsCurrent(); }
    bool Present() override { return m_Context->Present(); }
    ProcAddressFunction ProcAddressLoader() const override { return &platform::egl::GetProcAddress; }

private:
    std::unique_ptr<platform::egl::GlesContext> m_Context;
};
} // namespace

std::unique_ptr<GlSurface> HeadlessFrontEnd::CreateMainSurface(int width, int height, int apiVersion,
                                                               std::string* error)
{
    platform::egl::GlesContextOptions options;
    options.apiVersion = apiVersion;
    options.width = width;
    options.height = height;
    std::unique_ptr<platform::egl::GlesContext> context = platform::egl::GlesContext::Create(options, error);
    if (context == nullptr)
        return nullptr;
    return std::make_unique<OffscreenSurface>(std::move(context));
}

void HeadlessFrontEnd::PollEvents(std::vector<ApplicationEvent>& events)
{
    for (auto it = m_Scheduled.begin(); it != m_Scheduled.end();)
    {
        if (it->refresh <= m_Refreshes)
        {
            events.push_back(it->event);
            it = m_Scheduled.erase(it);
        }
        else
            ++it;
    }
}

bool HeadlessFrontEnd::WaitForRefresh()
{
    ++m_Refreshes;
    const int limit = m_Options.refreshLimit;
    if (limit <= 0)
        return true;
    if (m_Refreshes == limit + 1 && m_Options.limitReached)
        m_Options.limitReached();
    return m_Refreshes <= limit + m_Options.graceRefreshes;
}

} // namespace platform::uikit
