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

namespace
{
// Moves the entries due by the refresh, in order, from the schedule to out.
template <class Entry, class Out, class Take>
void TakeDue(std::vector<Entry>& schedule, int refresh, Out& out, Take take)
{
    for (auto it = schedule.begin(); it != schedule.end();)
    {
        if (it->refresh <= refresh)
        {
            out.push_back(take(*it));
            it = schedule.erase(it);
        }
        else
            ++it;
    }
}
} // namespace

void HeadlessFrontEnd::PollEvents(std::vector<ApplicationEvent>& events)
{
    TakeDue(m_Scheduled, m_Refreshes, events, [](ScheduledEvent& e) { return e.event; });
    TakeDue(m_ScheduledKeys, m_Refreshes, m_Keys, [](ScheduledKey& k) { return std::move(k.key); });
}

void HeadlessFrontEnd::TakeKeyEvents(std::vector<KeyEvent>& events)
{
    events.clear();
    events.swap(m_Keys);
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
