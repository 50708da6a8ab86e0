#include "cloud/framework/pf/ShareDelegate.h"

#include "platform/views/ModalScreen.h"

#include <utility>

namespace pf
{

namespace
{

template <typename Finish>
platform::ModalScreenFinished toDelegate(const std::shared_ptr<ShareDelegate*>& self, Finish finish)
{
    std::weak_ptr<ShareDelegate*> weak = self;
    return [weak, finish](const platform::ModalScreenResult&)
    {
        if (const auto alive = weak.lock())
            finish(**alive);
    };
}

} // namespace

ShareDelegate::ShareDelegate() : m_self(std::make_shared<ShareDelegate*>(this))
{
}

void ShareDelegate::openFile(const std::string& name, const std::string& path, std::function<void()> callback)
{
    open(false, name, path, std::move(callback));
}

void ShareDelegate::openImage(const std::string& name, const std::string& path, std::function<void()> callback)
{
    open(true, name, path, std::move(callback));
}

void ShareDelegate::open(bool image, const std::string& name, const std::string& path, std::function<void()> callback)
{
    m_imageShared = image;
    m_callback = std::move(callback);
    if (path.empty() || path.find('\0') != std::string::npos)
        return;
    const unsigned share = ++m_opened;
    m_share = share;
    platform::ModalScreenRequest request;
    request.kind = image ? platform::ModalScreenKind::DocumentPreview : platform::ModalScreenKind::DocumentOptionsMenu;
    request.details = {{"name", name}, {"path", path}, {"uti", image ? "public.image" : "public.content"}};
    if (image)
        platform::PresentModalScreen(request,
                                     toDelegate(m_self, [share](ShareDelegate& self) { self.didEndPreview(share); }));
    else
        platform::PresentModalScreen(
            request, toDelegate(m_self, [share](ShareDelegate& self) { self.didDismissOptionsMenu(share); }));
}

void ShareDelegate::previewDocument(const std::string& url)
{
    platform::ModalScreenRequest request;
    request.kind = platform::ModalScreenKind::DocumentPreview;
    request.details = {{"url", url}};
    platform::PresentModalScreen(request, toDelegate(m_self, [](ShareDelegate& self) { self.didEndPreview(0); }));
}

void ShareDelegate::didEndPreview(unsigned share)
{
    if (m_imageShared)
        finish(share);
}

void ShareDelegate::didDismissOptionsMenu(unsigned share)
{
    if (!m_imageShared)
        finish(share);
}

void ShareDelegate::finish(unsigned share)
{
    // Only the end of the current share runs its completion, and only once.
    if (share == 0 || share != m_share)
        return;
    m_share = 0;
    std::function<void()> callback = std::move(m_callback);
    m_callback = nullptr;
    if (callback)
        callback();
}

} // namespace pf
