#pragma once

// The sharing screen: a dialog with a title, an editable text, a preview
// image and a row of network switches, from which the player posts a
// prepared share to the networks they are logged in to, or hands it to the
// system share sheet. SocialSharingView opens it for a SharingRequest and
// reports how the player left it; SharingViewController slides the dialog
// in and out, sends the post through the service manager and shows a
// banner with the outcome. Views come from the platform view layer. Main
// thread only.

#include "cloud/socialnetwork/BaseSocialService.h"
#include "cloud/socialnetwork/SocialImageView.h"
#include "platform/socialnetworks/ViewLayer.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace social
{

using platform::socialnetworks::Rect;
using platform::socialnetworks::Rgba;

// Sizes in points; every one but the text font size doubles on a tablet.
struct SharingViewLayout
{
    static double multiplier();
    static Rect imageViewFrame();
    static double titleInsetTop();
    static double titleHeight();
    static double rightPanelInsetLeft();
    static double rightPanelInsetBottom();
    static double textViewInsetTop();
    static double textViewHeight();
    static double textViewFontSize();
    static double pencilInset();
    static double shareToLabelHeight();
    static double serviceButtonHeight();
    static double serviceButtonInsetTop();
    static double serviceButtonInsetRight();
    static double shareToOtherFontSize();
    static double shareToOtherInsetTop();
    static double errorViewHeight();
};

extern const char* const SHARING_FONT;

// A banner across the top of the screen that fades in, stays `duration`
// seconds and fades out; it lives while it is on the screen.
class SharingBannerView : public platform::socialnetworks::View
{
public:
    static std::shared_ptr<SharingBannerView> showWithWidth(double width, const std::string& text, Rgba color,
                                                            float duration);
    SharingBannerView(Rect frame, const std::string& text, Rgba color, float duration);
    void show();
    void dismiss();

    float duration;
    std::string text;
};

// A switch of one network: its icon, selected while the player is logged
// in there.
class ServiceSelectionButton : public platform::socialnetworks::Button
{
public:
    ServiceSelectionButton(Rect frame, const std::string& serviceName, const std::string& title);
    ~ServiceSelectionButton() override;
    void updateButton();

    std::string serviceName;
    std::shared_ptr<platform::socialnetworks::ImageView> serviceIcon;

private:
    std::vector<int> m_observers;
};

class SocialServiceSelectionView : public platform::socialnetworks::View
{
public:
    explicit SocialServiceSelectionView(Rect frame);
    // Buttons need the shared owner.
    void build();

    std::vector<std::string> selectedServices() const;
    bool isAnyServiceSelected() const;
    std::shared_ptr<ServiceSelectionButton> createButtonForService(const std::string& service,
                                                                   const std::string& title, Rect frame);
    static Rect frameForButtonAtIndex(int index, double width, double height);
    void onControlPressed(ServiceSelectionButton* button);
    void loginService(const std::shared_ptr<BaseSocialService>& service, ServiceSelectionButton* button);
    void actionSheetClicked(int index, int cancelIndex);

    std::set<std::shared_ptr<ServiceSelectionButton>> serviceButtons;
    std::optional<std::string> selectedServiceName;
};

class SharingViewControllerDelegate
{
public:
    virtual ~SharingViewControllerDelegate() = default;
    virtual void sharingViewDidClose() = 0;
    virtual void sharingViewDidStartSharing() = 0;
    virtual void sharingViewDidShare(const std::vector<SharingResponse>& responses) = 0;
};

class SharingView;

class SharingViewDelegate
{
public:
    virtual ~SharingViewDelegate() = default;
    virtual void sharingViewDidClose(SharingView* view) = 0;
    virtual void sharingViewStartSharing(SharingView* view) = 0;
    virtual void sharingViewDidShare(SharingView* view, const std::vector<SocialServiceResponse>& responses) = 0;
};

class SharingView : public platform::socialnetworks::View
{
public:
    SharingView(Rect frame, std::shared_ptr<SocialSharingRequest> request);
    ~SharingView() override;
    // Content and observers need the shared owner.
    void build();

    void onControlPressed(platform::socialnetworks::View* control);
    void socialServiceLoggedInDidChange();
    // The view that receives a touch landing on `hit`.
    platform::socialnetworks::View* hitTest(platform::socialnetworks::View* hit);

    std::shared_ptr<SocialSharingRequest> sharingRequest;
    SharingViewDelegate* delegate = nullptr;
    std::shared_ptr<platform::socialnetworks::View> dimView;
    std::shared_ptr<platform::socialnetworks::Button> backgroundView;
    std::shared_ptr<platform::socialnetworks::View> sharingContentView;
    std::shared_ptr<platform::socialnetworks::ImageView> dialogView;
    std::shared_ptr<platform::socialnetworks::Label> titleLabel;
    std::shared_ptr<SocialServiceSelectionView> serviceSelectionView;
    std::shared_ptr<platform::socialnetworks::Button> shareToOtherButton;
    std::shared_ptr<platform::socialnetworks::Button> shareButton;
    std::shared_ptr<platform::socialnetworks::Button> cancelButton;
    std::shared_ptr<SocialImageView> imageView;
    std::shared_ptr<platform::socialnetworks::ImageView> pencilView;
    std::shared_ptr<platform::socialnetworks::TextView> textView;

private:
    std::vector<int> m_observers;
};

class SharingViewController : public SharingViewDelegate
{
public:
    SharingViewController(Rect frame, const SharingRequest& request);
    ~SharingViewController() override;

    void animateViewWillAppear();
    void dismissSharingView(std::function<void()> completion);
    void showConfirmationView();
    void showErrorView(const std::vector<std::string>& names);

    void sharingViewDidClose(SharingView* view) override;
    void sharingViewStartSharing(SharingView* view) override;
    void sharingViewDidShare(SharingView* view, const std::vector<SocialServiceResponse>& responses) override;

    Rect frame;
    SharingRequest sharingRequest;
    std::shared_ptr<SharingView> sharingView;
    SharingViewControllerDelegate* delegate = nullptr;

private:
    Rect m_contentFrame;
    Rgba m_dimColour;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// "a", "a and b", "a, b and c".
std::string joinServiceNames(const std::vector<std::string>& names);

class SocialSharingViewImpl;

// Opens the sharing screen for one request (frame in pixels) and reports
// the start of sharing and the outcome per network. Destroying the handle
// removes the screen at once; nothing is reported after.
class SocialSharingView
{
public:
    using StartedCallback = std::function<void()>;
    using SharedCallback = std::function<void(const std::vector<SharingResponse>& responses)>;

    SocialSharingView(int32_t x, int32_t y, int32_t width, int32_t height, const SharingRequest& request);
    virtual ~SocialSharingView();
    SocialSharingView(const SocialSharingView&) = delete;
    SocialSharingView& operator=(const SocialSharingView&) = delete;

    void setCallbacks(const StartedCallback& onSharingStarted, const SharedCallback& onShared);
    // The screen's controller (drivers, tests).
    SharingViewController& controller();

private:
    std::unique_ptr<SocialSharingViewImpl> impl;
};

class SocialSharingViewImpl : public SharingViewControllerDelegate
{
public:
    SocialSharingViewImpl(int32_t x, int32_t y, int32_t width, int32_t height, const SharingRequest& request);
    ~SocialSharingViewImpl() override;

    void sharingViewDidClose() override;
    void sharingViewDidStartSharing() override;
    void sharingViewDidShare(const std::vector<SharingResponse>& responses) override;

    std::unique_ptr<SharingViewController> controller;
    SocialSharingView::StartedCallback onSharingStarted;
    SocialSharingView::SharedCallback onShared;
};

} // namespace social
