/*
 * Shows the sharing dialog, sends the request to the networks the user is logged in to, and
 * reports the outcome in a banner and through callbacks. Taps go to SharingView, which tells its
 * controller; the controller animates the dialog away, converts the answers and tells the handle,
 * which calls the user's callbacks. Login state is not stored by the dialog: the service buttons
 * read it from the services again on each login or logout notification. Views that need a weak
 * pointer to themselves are made with make_shared first and filled by build() afterwards.
 * Delegates are raw pointers, cleared by their owners on destruction.
 */
#include "cloud/socialnetwork/SharingView.h"

#include "cloud/framework/lang/Log.h"
#include "cloud/socialnetwork/SocialServiceManager.h"
#include "platform/views/Alert.h"
#include "platform/views/BundleResources.h"
#include "platform/views/Screen.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace social
{

namespace ps = platform::socialnetworks;

const char* const SHARING_FONT = "SorrelkinText";

namespace
{

const char TAG[] = "SharingView";

// The dialog's greys.
const Rgba DISABLED_GRAY{0.9, 0.9, 0.9, 1};
const Rgba BORDER_GRAY{0.7, 0.7, 0.7, 1};
const Rgba TEXT_GRAY{0.3, 0.3, 0.3, 1};
const Rgba DIM{0, 0, 0, 0.7};

ps::ViewLayer& layer()
{
    return ps::ViewLayer::shared();
}

SocialServiceManager& manager()
{
    return SocialServiceManager::sharedInstance();
}

std::string lower(std::string text)
{
    // The lambda takes an unsigned char because tolower is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string imagePath(const std::string& name)
{
    return SocialServiceUtils::getImagePath(name);
}

// The image of the application bundle by its name, as the device finds it
// (with or without the ".png" the name leaves off).
ps::Size naturalSize(const std::string& name)
{
    const std::string path = imagePath(name);
    const std::filesystem::path file = platform::PathForResource(name, "png", path.substr(0, path.rfind('/')));
    return ps::imageSize(file.empty() ? path : file.string());
}

// Centres a frame of the given size on a point.
Rect centredAt(double x, double y, ps::Size size)
{
    // A 40 by 20 size centred on (100, 50) gives the frame {80, 40, 40, 20}.
    return {x - size.width / 2, y - size.height / 2, size.width, size.height};
}

std::string fill(const std::string& format, const std::string& value)
{
    std::string out = format;
    // Replaces each "%@", and goes on searching behind the inserted value, so a value that itself
    // contains "%@" is not expanded again and cannot make the loop endless.
    for (size_t at = out.find("%@"); at != std::string::npos; at = out.find("%@", at + value.size()))
        out.replace(at, 2, value);
    return out;
}

} // namespace

// The measures below are given for a phone and doubled on a tablet. textViewFontSize is the
// exception: it picks 22 or 12 directly.
double SharingViewLayout::multiplier()
{
    return layer().isTablet() ? 2 : 1;
}
Rect SharingViewLayout::imageViewFrame()
{
    const double m = multiplier();
    return {50 * m, 40 * m, 90 * m, 152 * m};
}
double SharingViewLayout::titleInsetTop() { return 18 * multiplier(); }
double SharingViewLayout::titleHeight() { return 16 * multiplier(); }
double SharingViewLayout::rightPanelInsetLeft() { return 20 * multiplier(); }
double SharingViewLayout::rightPanelInsetBottom() { return 10 * multiplier(); }
double SharingViewLayout::textViewInsetTop() { return 4 * multiplier(); }
double SharingViewLayout::textViewHeight() { return 50 * multiplier(); }
double SharingViewLayout::textViewFontSize() { return layer().isTablet() ? 22 : 12; }
double SharingViewLayout::pencilInset() { return 3 * multiplier(); }
double SharingViewLayout::shareToLabelHeight() { return 12 * multiplier(); }
double SharingViewLayout::serviceButtonHeight() { return 37 * multiplier(); }
double SharingViewLayout::serviceButtonInsetTop() { return 8 * multiplier(); }
double SharingViewLayout::serviceButtonInsetRight() { return 20 * multiplier(); }
double SharingViewLayout::shareToOtherFontSize() { return 12 * multiplier(); }
double SharingViewLayout::shareToOtherInsetTop() { return 6 * multiplier(); }
double SharingViewLayout::errorViewHeight() { return 30 * multiplier(); }

// --- Banner.

std::shared_ptr<SharingBannerView> SharingBannerView::showWithWidth(double width, const std::string& text, Rgba color,
                                                                    float duration)
{
    // The banner grows with its wrapped text: the height is the text plus errorViewHeight minus
    // one font size. That leaves 30 - 12 = 18 points of padding on a phone and 60 - 22 = 38 on a
    // tablet.
    const double fontSize = SharingViewLayout::textViewFontSize();
    const double textHeight = layer().textHeight(text, fontSize, width, 1000);
    const double height = textHeight + SharingViewLayout::errorViewHeight() - fontSize;
    auto banner = std::make_shared<SharingBannerView>(Rect{0, 0, width, height}, text, color, duration);
    banner->show();
    return banner;
}

// Only fills the banner; showing it is a separate step because shared_from_this works only once a
// shared_ptr owns the object.
SharingBannerView::SharingBannerView(Rect frame, const std::string& text, Rgba color, float duration)
    : View(frame), duration(duration), text(text)
{
    background = color;
    auto label = std::make_shared<ps::Label>(bounds());
    label->text = text;
    label->font = SHARING_FONT;
    label->fontSize = SharingViewLayout::textViewFontSize();
    label->centred = true;
    label->name = "banner.text";
    addSubview(label);
}

// Fades in, waits for the duration, then calls dismiss. The steps hold the banner weakly, so if it
// is removed and released early the remaining ones do nothing.
void SharingBannerView::show()
{
    alpha = 0;
    // Leaves 20 points free at the top when the view lies under the status bar.
    frame.y = layer().underStatusBar() ? 20 : 0;
    layer().topView().addSubview(shared_from_this());
    std::weak_ptr<View> weak = weak_from_this();
    layer().animate(
        0.5,
        [weak]
        {
            if (auto self = weak.lock())
                self->alpha = 1;
        },
        [weak, seconds = duration]
        {
            layer().after(seconds,
                          [weak]
                          {
                              if (auto self = std::static_pointer_cast<SharingBannerView>(weak.lock()))
                                  self->dismiss();
                          });
        });
}

void SharingBannerView::dismiss()
{
    // The animation holds the banner until it is off the screen.
    std::shared_ptr<View> self = shared_from_this();
    layer().animate(0.5, [self] { self->alpha = 0; }, [self] { self->removeFromSuperview(); });
}

// --- Service switches.

ServiceSelectionButton::ServiceSelectionButton(Rect frame, const std::string& serviceName, const std::string& title)
    : Button(frame), serviceName(serviceName)
{
    this->title = title;
    name = "service." + serviceName;
    serviceIcon = std::make_shared<ps::ImageView>(Rect{0, 0, frame.height, frame.height});
    // Lets a tap on the icon reach the button beneath it.
    serviceIcon->userInteractionEnabled = false;
    addSubview(serviceIcon);
    updateButton();
    // The pointer serves only for comparison with the sender and is not dereferenced, so the
    // observer needs no ownership of the service. The observers also capture this, which is why
    // the destructor must remove them.
    BaseSocialService* service = manager().socialServiceForName(serviceName).get();
    for (const char* notification : {SocialServiceLoggedInNotification, SocialServiceDidLogoutNotification})
        m_observers.push_back(NotificationCenter::defaultCenter().addObserver(
            notification,
            [this, service](const std::string&, BaseSocialService* sender)
            {
                if (sender == service)
                    updateButton();
            }));
}

ServiceSelectionButton::~ServiceSelectionButton()
{
    for (int id : m_observers)
        NotificationCenter::defaultCenter().removeObserver(id);
}

// Reads the login state afresh instead of flipping a flag, so repeated notifications do no harm.
// The icon name is the lower-cased service name, with "_disabled" when logged out: "Abc" gives
// "abc" or "abc_disabled". The selected flag set here decides which networks a share goes to.
void ServiceSelectionButton::updateButton()
{
    const std::shared_ptr<BaseSocialService> service = manager().socialServiceForName(serviceName);
    const bool loggedIn = service && service->isLoggedIn();
    LANG_LOG(TAG, lang::log::INFO, "updateButtonforService: %s %s", serviceName.c_str(),
             loggedIn ? "logged in" : "logged off");
    serviceIcon->image = imagePath(loggedIn ? lower(serviceName) : lower(fill("%@_disabled", serviceName)));
    selected = loggedIn;
}

SocialServiceSelectionView::SocialServiceSelectionView(Rect frame) : View(frame)
{
    name = "serviceSelection";
}

// Must run after the row is owned by a shared_ptr, since the buttons' tap handlers take a weak
// pointer to it. The index advances only for registered networks, so the row has no gaps: without
// the second network, the third one takes index 1.
void SocialServiceSelectionView::build()
{
    int index = 0;
    for (SocialService network : {Facebook, Twitter, Weibo})
    {
        const std::string& service = socialServiceName(network);
        if (!manager().socialServiceForName(service))
            continue;
        auto button = createButtonForService(service, service,
                                             frameForButtonAtIndex(index++, frame.height, frame.height));
        serviceButtons.insert(button);
        addSubview(button);
    }
}

// The names come in the iteration order of the button container, which need not be the order on
// the screen.
std::vector<std::string> SocialServiceSelectionView::selectedServices() const
{
    std::vector<std::string> names;
    for (const auto& button : serviceButtons)
        if (button->selected)
            names.push_back(button->serviceName);
    return names;
}

bool SocialServiceSelectionView::isAnyServiceSelected() const
{
    return !selectedServices().empty();
}

std::shared_ptr<ServiceSelectionButton> SocialServiceSelectionView::createButtonForService(const std::string& service,
                                                                                            const std::string& title,
                                                                                            Rect frame)
{
    auto button = std::make_shared<ServiceSelectionButton>(frame, service, title);
    std::weak_ptr<View> row = weak_from_this();
    // The tap handler is stored in the button, so it holds the button as a raw pointer; a shared
    // one would make the button own itself and never be freed.
    ServiceSelectionButton* pressed = button.get();
    button->onTap = [row, pressed]
    {
        if (auto self = std::static_pointer_cast<SocialServiceSelectionView>(row.lock()))
            self->onControlPressed(pressed);
    };
    return button;
}

Rect SocialServiceSelectionView::frameForButtonAtIndex(int index, double width, double height)
{
    // Square buttons on a phone are 37 wide with a gap of 20, so index 2 starts at 2 * 57 = 114.
    return {index * (width + SharingViewLayout::serviceButtonInsetRight()), 0, width, height};
}

// Acts as a switch: a tap logs out a logged-in service and starts a login otherwise. The button's
// look is not changed here; it follows when the service's notification arrives. The pointer is
// first matched by address against the row's own buttons and is used only if it is one of them.
void SocialServiceSelectionView::onControlPressed(ServiceSelectionButton* button)
{
    const bool ours = std::any_of(serviceButtons.begin(), serviceButtons.end(),
                                  [button](const auto& b) { return b.get() == button; });
    if (!ours)
        return;
    const std::shared_ptr<BaseSocialService> service = manager().socialServiceForName(button->serviceName);
    if (!service)
        return;
    if (service->isLoggedIn())
        service->logout();
    else
        loginService(service, button);
}

// Takes one of three ways. Without an account on the device it shows an alert and stops; a service
// with a single account logs in directly; one with several accounts first asks for access and may
// let the user choose. No login handler is passed, because the buttons and the dialog learn of a
// login from its notification.
void SocialServiceSelectionView::loginService(const std::shared_ptr<BaseSocialService>& service,
                                              ServiceSelectionButton* button)
{
    const std::string display = service->displayName();
    if (!service->isAccountAvailable())
    {
        platform::ShowAlert({fill("No %@ Account", display),
                             fill("Please sign in to your %@ account. Go to Settings >> %@", display),
                             {"OK"}},
                            [](int) {});
        return;
    }
    if (!service->supportMultipleAccounts())
    {
        service->loginWithParams(std::nullopt, {});
        return;
    }
    std::weak_ptr<View> row = weak_from_this();
    const ps::View* anchor = button;
    // The answer may come after the dialog is gone, so the row is held weakly and checked first.
    // The raw anchor is used only while the locked row, which holds the button in serviceButtons,
    // is alive.
    service->accessAccount(
        [row, service, display, anchor](const std::optional<std::vector<std::string>>& accounts, bool granted,
                                        const OptionalError&)
        {
            auto self = std::static_pointer_cast<SocialServiceSelectionView>(row.lock());
            if (!self)
                return;
            if (!granted)
            {
                platform::ShowAlert({"", fill("Please allow this app to use %@. Go to Settings >> %@", display), {"OK"}},
                                    [](int) {});
                return;
            }
            const std::vector<std::string> list = accounts.value_or(std::vector<std::string>());
            // With exactly one account there is nothing to choose, so it becomes the preferred one
            // before the login that is to use it.
            if (list.size() == 1)
            {
                service->setPreferredAccount(list[0]);
                service->loginWithParams(std::nullopt, {});
                return;
            }
            // Remembered for actionSheetClicked, which gets only an index and must find the
            // service again.
            self->selectedServiceName = service->serviceName();
            ps::ActionSheet sheet;
            sheet.title = "Select an Account";
            const bool phone = !layer().isTablet();
            if (phone)
            {
                // Cancel takes row 0 on a phone and moves the accounts to rows 1 and up. A
                // tablet's sheet gets no Cancel row, keeps the default cancelIndex and points at
                // the tapped button instead of the whole row.
                sheet.buttons.push_back("Cancel");
                sheet.cancelIndex = 0;
            }
            sheet.buttons.insert(sheet.buttons.end(), list.begin(), list.end());
            sheet.anchor = phone ? self.get() : anchor;
            // Copied out because the sheet is moved into showActionSheet, while its handler still
            // needs the value.
            const int cancelIndex = sheet.cancelIndex;
            sheet.onPress = [row, cancelIndex](int index)
            {
                if (auto view = std::static_pointer_cast<SocialServiceSelectionView>(row.lock()))
                    view->actionSheetClicked(index, cancelIndex);
            };
            layer().showActionSheet(std::move(sheet));
        });
}

void SocialServiceSelectionView::actionSheetClicked(int index, int cancelIndex)
{
    const std::shared_ptr<BaseSocialService> service =
        selectedServiceName ? manager().socialServiceForName(*selectedServiceName) : nullptr;
    const std::string serviceName = selectedServiceName.value_or("");
    // Cleared before any return, so a cancelled choice does not leave its service behind for the
    // next sheet.
    selectedServiceName.reset();
    if (index == cancelIndex || !service)
        return;
    const std::vector<std::string> accounts = service->cachedAccounts().value_or(std::vector<std::string>());
    // Turns the pressed row into a position in the account list. With Cancel at 0, row 2 gives 2 -
    // 0 - 1 = 1, the second account; with a cancelIndex of -1, row 1 gives the same. The
    // arithmetic is signed so that an index too low turns negative and fails the range test. The
    // test is also needed because the cached list is read again here and may differ in length from
    // the one shown.
    const long position = static_cast<long>(index) - cancelIndex - 1;
    const bool exists = position >= 0 && position < static_cast<long>(accounts.size());
    const std::string account = exists ? accounts[static_cast<size_t>(position)] : std::string();
    LANG_LOG(TAG, lang::log::INFO, "selected account: %s for %s", account.c_str(), serviceName.c_str());
    if (!exists)
        return;
    service->setPreferredAccount(account);
    service->loginWithParams(std::nullopt, {});
}

// --- The dialog.

SharingView::SharingView(Rect frame, std::shared_ptr<SocialSharingRequest> request)
    : View(frame), sharingRequest(std::move(request))
{
    name = "sharingView";
}

// Creates the view tree from back to front; call it once, after the view is owned by a shared_ptr,
// because the handlers capture a weak pointer. The order matters, as later frames are computed
// from earlier ones: the dialog from its picture, the text box from the preview, the service row
// from the label above it. Children of the dialog use its own coordinates, while the share and
// close buttons sit beside it in the content view.
void SharingView::build()
{
    using SL = SharingViewLayout;
    dimView = std::make_shared<ps::View>(bounds());
    dimView->background = DIM;
    dimView->name = "dim";
    addSubview(dimView);

    std::weak_ptr<View> weak = weak_from_this();
    // Makes a tap handler that sends the control's address to onControlPressed, where it is
    // compared with the known buttons. The raw pointer avoids a cycle, since the handler is stored
    // in the control itself.
    auto pressed = [weak](ps::View* control)
    {
        return [weak, control]
        {
            if (auto self = std::static_pointer_cast<SharingView>(weak.lock()))
                self->onControlPressed(control);
        };
    };
    backgroundView = std::make_shared<ps::Button>(bounds());
    backgroundView->name = "background";
    backgroundView->onTap = pressed(backgroundView.get());
    addSubview(backgroundView);

    sharingContentView = std::make_shared<ps::View>(backgroundView->bounds());
    sharingContentView->name = "content";
    backgroundView->addSubview(sharingContentView);

    const ps::Size dialogSize = naturalSize("dialog_bg");
    dialogView = std::make_shared<ps::ImageView>(
        centredAt(sharingContentView->frame.width / 2, sharingContentView->frame.height / 2, dialogSize));
    dialogView->image = imagePath("dialog_bg");
    dialogView->name = "dialog";
    sharingContentView->addSubview(dialogView);
    const Rect D = dialogView->frame;

    titleLabel = std::make_shared<ps::Label>(Rect{D.width * 0.1, SL::titleInsetTop(), D.width * 0.8, SL::titleHeight()});
    titleLabel->text = sharingRequest->title ? fill("Share %@", *sharingRequest->title) : "Share";
    titleLabel->font = SHARING_FONT;
    titleLabel->fontSize = SL::titleHeight();
    titleLabel->centred = true;
    titleLabel->name = "title";
    dialogView->addSubview(titleLabel);

    imageView = std::make_shared<SocialImageView>(SL::imageViewFrame());
    imageView->name = "preview";
    dialogView->addSubview(imageView);
    if (sharingRequest->imageURL && !sharingRequest->imageURL->empty())
        imageView->setImageURL(*sharingRequest->imageURL);
    const Rect I = imageView->frame;

    const double tx = I.right() + SL::rightPanelInsetLeft();
    // The right margin repeats the preview's left margin. On a phone the preview ends at 50 + 90 =
    // 140, so the text box starts at 160; in a dialog 400 wide it gets 400 - 160 - 50 = 190.
    textView = std::make_shared<ps::TextView>(Rect{tx, I.y + SL::textViewInsetTop(), D.width - tx - I.x, SL::textViewHeight()});
    textView->background = DISABLED_GRAY;
    textView->borderWidth = 2;
    textView->borderColor = BORDER_GRAY;
    textView->cornerRadius = 5;
    textView->textColor = TEXT_GRAY;
    textView->fontSize = SL::textViewFontSize();
    textView->text = sharingRequest->text.value_or("");
    textView->name = "text";
    dialogView->addSubview(textView);
    const Rect T = textView->frame;

    const ps::Size pencil = naturalSize("pencil");
    pencilView = std::make_shared<ps::ImageView>(Rect{T.right() - pencil.width - SL::pencilInset(),
                                                      T.bottom() - pencil.height - SL::pencilInset(), pencil.width,
                                                      pencil.height});
    pencilView->image = imagePath("pencil");
    dialogView->addSubview(pencilView);

    auto shareTo = std::make_shared<ps::Label>(Rect{T.x, T.bottom() + SL::rightPanelInsetBottom(), T.width,
                                                    SL::shareToLabelHeight()});
    shareTo->text = "Share to...";
    shareTo->font = SHARING_FONT;
    shareTo->fontSize = SL::shareToLabelHeight();
    shareTo->name = "shareTo";
    dialogView->addSubview(shareTo);

    serviceSelectionView = std::make_shared<SocialServiceSelectionView>(
        Rect{T.x, shareTo->frame.bottom() + SL::serviceButtonInsetTop(), D.width - T.x, SL::serviceButtonHeight()});
    dialogView->addSubview(serviceSelectionView);
    // Must come before isAnyServiceSelected is asked below, which would otherwise find no buttons
    // and leave the share button out.
    serviceSelectionView->build();
    const Rect S = serviceSelectionView->frame;

    // If either condition fails the button stays null, which is why onControlPressed tests it
    // before comparing.
    if (manager().isOtherEnabled() && layer().shareSheetAvailable())
    {
        const ps::Size size = naturalSize("share_other");
        shareToOtherButton = std::make_shared<ps::Button>(Rect{S.x, S.bottom() + SL::shareToOtherInsetTop(), size.width,
                                                               size.height});
        shareToOtherButton->image = imagePath("share_other");
        shareToOtherButton->highlightedImage = imagePath("share_other_onpress");
        shareToOtherButton->title = " Share to other...";
        shareToOtherButton->name = "shareToOther";
        shareToOtherButton->onTap = pressed(shareToOtherButton.get());
        dialogView->addSubview(shareToOtherButton);
    }

    const ps::Size check = naturalSize("check_normal_state");
    // The button hangs over the dialog's lower right corner by a quarter of its size: an image 40
    // wide lies 30 inside and 10 outside. It is created even when no service is selected, because
    // the close button takes its height from this frame and a later login may attach it.
    shareButton = std::make_shared<ps::Button>(
        centredAt(D.right() - check.width / 4, D.bottom() - check.height / 4, check));
    shareButton->image = imagePath("check_normal_state");
    shareButton->highlightedImage = imagePath("check_press_state");
    shareButton->name = "share";
    shareButton->onTap = pressed(shareButton.get());
    if (serviceSelectionView->isAnyServiceSelected())
        sharingContentView->addSubview(shareButton);

    const ps::Size close = naturalSize("close_normal_state");
    cancelButton = std::make_shared<ps::Button>(centredAt(D.x + check.width / 4, shareButton->frame.y + check.height / 2,
                                                          close));
    cancelButton->image = imagePath("close_normal_state");
    cancelButton->highlightedImage = imagePath("close_press_state");
    cancelButton->name = "close";
    cancelButton->onTap = pressed(cancelButton.get());
    sharingContentView->addSubview(cancelButton);

    // These observers are added after those of the service buttons, which were created in the
    // row's build(). The handler reads the buttons' selected flags, so it depends on the buttons
    // having refreshed them for the same notification.
    for (const char* notification : {SocialServiceLoggedInNotification, SocialServiceDidLogoutNotification})
        m_observers.push_back(NotificationCenter::defaultCenter().addObserver(
            notification,
            [weak](const std::string&, BaseSocialService*)
            {
                if (auto self = std::static_pointer_cast<SharingView>(weak.lock()))
                    self->socialServiceLoggedInDidChange();
            }));
}

SharingView::~SharingView()
{
    for (int id : m_observers)
        NotificationCenter::defaultCenter().removeObserver(id);
    LANG_LOG(TAG, lang::log::INFO, "SharingView - dealloc");
}

// Compares the control with the dialog's buttons and runs the matching action. Sharing does
// nothing when no service is selected. Otherwise the delegate is told first, which starts hiding
// the dialog, then the edited text is put into the request and the request is sent. The answers
// arrive later through a weak pointer; the controller still owns the view after it has left the
// screen, so they get through as long as the controller lives.
void SharingView::onControlPressed(ps::View* control)
{
    if (control == shareButton.get())
    {
        const std::vector<std::string> services = serviceSelectionView->selectedServices();
        if (services.empty())
            return;
        std::string joined;
        for (const std::string& service : services)
            joined += (joined.empty() ? "" : ", ") + service;
        LANG_LOG(TAG, lang::log::INFO, "Posting to services: %s", joined.c_str());
        if (delegate)
            delegate->sharingViewStartSharing(this);
        sharingRequest->text = textView->text;
        std::weak_ptr<View> weak = weak_from_this();
        manager().startRequest(sharingRequest, services,
                               [weak](const std::vector<SocialServiceResponse>& responses)
                               {
                                   auto self = std::static_pointer_cast<SharingView>(weak.lock());
                                   if (self && self->delegate)
                                       self->delegate->sharingViewDidShare(self.get(), responses);
                               });
    }
    else if (control == cancelButton.get())
    {
        if (delegate)
            delegate->sharingViewDidClose(this);
    }
    else if (control == backgroundView.get())
    {
        // A tap beside the controls ends text editing and leaves the dialog open.
        textView->firstResponder = false;
    }
    else if (shareToOtherButton && control == shareToOtherButton.get())
    {
        ps::ShareSheet sheet;
        // The sheet gets the text as it stands in the box, without writing it to the request. The
        // image is offered only if the preview has one.
        sheet.items.push_back(textView->text);
        if (sharingRequest->url)
            sheet.items.push_back(*sharingRequest->url);
        sheet.withImage = !imageView->image.empty();
        sheet.excludedActivities = {"PostToFacebook", "PostToTwitter", "PostToWeibo",
                                    "Print",          "AssignToContact", "SaveToCameraRoll"};
        sheet.popover = layer().isTablet();
        layer().presentShareSheet(sheet);
    }
}

void SharingView::socialServiceLoggedInDidChange()
{
    if (serviceSelectionView->isAnyServiceSelected())
        sharingContentView->addSubview(shareButton); // on top
    else
        shareButton->removeFromSuperview();
}

// Sends taps on the content area and on plain pictures to the background button, so that they too
// end text editing. Other controls keep their own taps.
ps::View* SharingView::hitTest(ps::View* hit)
{
    if (hit == sharingContentView.get() || dynamic_cast<ps::ImageView*>(hit))
        return backgroundView.get();
    return hit;
}

// --- The controller.

SharingViewController::SharingViewController(Rect frame, const SharingRequest& request)
    : frame(frame), sharingRequest(request)
{
    // The delegate is set before build(), so it is in place when the first control can be tapped.
    sharingView = std::make_shared<SharingView>(frame, SocialServiceUtils::convertSharingRequest(request));
    sharingView->delegate = this;
    sharingView->build();
}

SharingViewController::~SharingViewController()
{
    // Others may still share ownership of the view, so it must not keep a pointer to this
    // controller.
    sharingView->delegate = nullptr;
    LANG_LOG(TAG, lang::log::INFO, "SharingViewController - dealloc");
}

// Saves the final position and dim colour, moves the content one view height down with a clear
// backdrop, and animates back to the saved values. It therefore has to run after build() and
// before anything else moves the content.
void SharingViewController::animateViewWillAppear()
{
    m_contentFrame = sharingView->sharingContentView->frame;
    m_dimColour = sharingView->dimView->background;
    sharingView->sharingContentView->frame.y = sharingView->frame.height;
    sharingView->dimView->background.alpha = 0;
    // The animation may run after the controller is destroyed. The weak token expires together
    // with it and is tested before any member is touched.
    std::weak_ptr<bool> alive = m_alive;
    layer().animate(0.3,
                    [this, alive]
                    {
                        if (alive.expired())
                            return;
                        sharingView->sharingContentView->frame = m_contentFrame;
                        sharingView->dimView->background = m_dimColour;
                    });
}

// Slides the content out and clears the backdrop, then calls the completion. The completion is
// dropped if the controller has gone in the meantime, which is what lets the callers below capture
// a plain this.
void SharingViewController::dismissSharingView(std::function<void()> completion)
{
    std::weak_ptr<bool> alive = m_alive;
    layer().animate(
        0.3,
        [this, alive]
        {
            if (alive.expired())
                return;
            sharingView->sharingContentView->frame.y = sharingView->frame.height;
            sharingView->dimView->background.alpha = 0;
        },
        [alive, completion = std::move(completion)]
        {
            if (!alive.expired() && completion)
                completion();
        });
}

void SharingViewController::sharingViewDidClose(SharingView*)
{
    dismissSharingView(
        [this]
        {
            sharingView->removeFromSuperview();
            if (delegate)
                delegate->sharingViewDidClose();
        });
}

// Hides the dialog while the request is still running. The activity indicator switched on here is
// switched off in sharingViewDidShare, when the answers are in.
void SharingViewController::sharingViewStartSharing(SharingView*)
{
    layer().setNetworkActivity(true);
    dismissSharingView(
        [this]
        {
            sharingView->removeFromSuperview();
            if (delegate)
                delegate->sharingViewDidStartSharing();
        });
}

// Converts the answers one to one, keeping their order, and picks one banner for all of them. A
// DuplicateStatus error does not count as a failure, so a share whose sole error is that one shows
// the success banner. The delegate is told last, and nothing here touches the controller after
// that call.
void SharingViewController::sharingViewDidShare(SharingView*, const std::vector<SocialServiceResponse>& responses)
{
    layer().setNetworkActivity(false);
    std::vector<SharingResponse> converted(responses.size());
    std::vector<std::string> failed;
    for (size_t i = 0; i < responses.size(); ++i)
    {
        SocialServiceUtils::convertSocialServiceResponse(responses[i], &converted[i]);
        // The cast yields null when the result is missing or of another kind, and that null is
        // passed on to the conversion.
        SocialServiceUtils::convertSocialSharingResult(
            dynamic_cast<const SocialSharingResult*>(responses[i].result.get()), &converted[i]);
        if (responses[i].error && responses[i].error->code != DuplicateStatus)
        {
            const auto service = manager().socialServiceForName(responses[i].serviceName.value_or(""));
            if (service)
                failed.push_back(service->displayName());
        }
    }
    if (!failed.empty())
        showErrorView(failed);
    else
        showConfirmationView();
    if (delegate)
        delegate->sharingViewDidShare(converted);
}

void SharingViewController::showConfirmationView()
{
    SharingBannerView::showWithWidth(frame.width, "Sharing was successful!", {54 / 255.0, 105 / 255.0, 29 / 255.0, 1},
                                     1.5f);
}

void SharingViewController::showErrorView(const std::vector<std::string>& names)
{
    if (names.empty())
        return;
    SharingBannerView::showWithWidth(
        frame.width, fill("Sorry, there was an error while sharing the video to %@. Please try again!",
                          joinServiceNames(names)),
        {188 / 255.0, 0, 0, 1}, 4.0f);
}

// Two names give "A and B", three give "A, B and C"; one name stands alone and an empty list gives
// an empty text.
std::string joinServiceNames(const std::vector<std::string>& names)
{
    std::string joined;
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (i == 0)
            joined = names[i];
        else if (i + 1 < names.size())
            joined += ", " + names[i];
        else
            joined += " and " + names[i];
    }
    return joined;
}

// --- The handle.

SocialSharingViewImpl::SocialSharingViewImpl(int32_t x, int32_t y, int32_t width, int32_t height,
                                             const SharingRequest& request)
{
    // The caller gives pixels and the views use points, so at a scale of 2 a width of 640 becomes
    // 320. Dividing by a double keeps fractions.
    const double scale = platform::MainScreenScale();
    controller = std::make_unique<SharingViewController>(
        Rect{x / scale, y / scale, width / scale, height / scale}, request);
    controller->delegate = this;
    // The view joins the screen before the animation starts; the animation's setup moves it to its
    // start position in the same call.
    layer().topView().addSubview(controller->sharingView);
    controller->animateViewWillAppear();
}

// Takes the view off the screen at once, without animation, and clears the back pointer before the
// controller goes, so no late event reaches this object.
SocialSharingViewImpl::~SocialSharingViewImpl()
{
    controller->sharingView->removeFromSuperview();
    controller->delegate = nullptr;
    controller.reset();
}

// Closing without sharing still answers: onShared gets one Canceled response for each service name
// the manager lists, whether or not the user had selected it.
void SocialSharingViewImpl::sharingViewDidClose()
{
    if (!onShared)
        return;
    std::vector<SharingResponse> responses;
    for (const std::string& name : manager().serviceNames())
    {
        SharingResponse response;
        response.code = Canceled;
        response.service = socialServiceFromName(name);
        responses.push_back(response);
    }
    onShared(responses);
}

void SocialSharingViewImpl::sharingViewDidStartSharing()
{
    if (onSharingStarted)
        onSharingStarted();
}

void SocialSharingViewImpl::sharingViewDidShare(const std::vector<SharingResponse>& responses)
{
    if (onShared)
        onShared(responses);
}

SocialSharingView::SocialSharingView(int32_t x, int32_t y, int32_t width, int32_t height, const SharingRequest& request)
    : impl(std::make_unique<SocialSharingViewImpl>(x, y, width, height, request))
{
}

SocialSharingView::~SocialSharingView() = default;

// The dialog is already on the screen when the callbacks are set; events that come before that are
// dropped, as the handle tests each callback before calling it.
void SocialSharingView::setCallbacks(const StartedCallback& onSharingStarted, const SharedCallback& onShared)
{
    impl->onSharingStarted = onSharingStarted;
    impl->onShared = onShared;
}

SharingViewController& SocialSharingView::controller()
{
    return *impl->controller;
}

} // namespace social
