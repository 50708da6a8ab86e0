#pragma once

// Shares a local file (an options menu of what can take it) or an image (a
// preview) through the system's document screens, and runs a completion
// when the user is done. One share at a time: a new one replaces the
// pending completion. Main thread only.

#include <functional>
#include <memory>
#include <string>

namespace pf
{

class ShareDelegate
{
public:
    ShareDelegate();
    ShareDelegate(const ShareDelegate&) = delete;
    ShareDelegate& operator=(const ShareDelegate&) = delete;

    // An empty path shares nothing and never runs the completion.
    void openFile(const std::string& name, const std::string& path, std::function<void()> callback);
    void openImage(const std::string& name, const std::string& path, std::function<void()> callback);
    // A preview of its own; its end runs no completion.
    void previewDocument(const std::string& url);

private:
    void open(bool image, const std::string& name, const std::string& path, std::function<void()> callback);
    // The document screens' ends, with the share each one belonged to.
    void didEndPreview(unsigned share);
    void didDismissOptionsMenu(unsigned share);
    void finish(unsigned share);

    std::function<void()> m_callback;
    bool m_imageShared = false;
    unsigned m_share = 0;  // the share whose screen is up; 0 none
    unsigned m_opened = 0; // shares opened so far
    std::shared_ptr<ShareDelegate*> m_self;
};

} // namespace pf
