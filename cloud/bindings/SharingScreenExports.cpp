#include "cloud/bindings/SharingScreenExports.h"

#include "cloud/framework/util/JSON.h"
#include "cloud/socialnetwork/FacebookService.h"
#include "cloud/socialnetwork/SharingView.h"
#include "cloud/socialnetwork/SocialServiceManager.h"
#include "platform/socialnetworks/ViewLayer.h"
#include "platform/views/BundleResources.h"
#include "platform/views/Screen.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

namespace ps = platform::socialnetworks;

struct OpenScreen
{
    std::unique_ptr<social::SocialSharingView> view;
    // A finished screen replaced from inside its own report: released at
    // the next update.
    std::unique_ptr<social::SocialSharingView> retired;
    HalverySharingEvent onEvent = nullptr;
    // Results that came while the dialog was still sliding away: told
    // once it has left (after the start of sharing), so the start is
    // always heard first.
    std::optional<std::string> pendingResults;
    // The view reports from inside its own calls: it is released at the
    // next update, never there.
    bool finished = false;

    bool dialogOnScreen() const { return view && view->controller().sharingView->superview() != nullptr; }
};

// Never destroyed: the view layer it draws into may go first at exit.
OpenScreen& screen()
{
    static OpenScreen* open = new OpenScreen();
    return *open;
}

ps::ViewLayer& layer()
{
    return ps::ViewLayer::shared();
}

std::string text(const char* value)
{
    return value != nullptr ? value : "";
}

util::JSON colour(const ps::Rgba& c)
{
    util::JSON out;
    out["r"] = c.red;
    out["g"] = c.green;
    out["b"] = c.blue;
    out["a"] = c.alpha;
    return out;
}

// The file of a bundle image named as the device names it (no ".png").
std::string imageFile(const std::string& image)
{
    if (image.empty())
        return {};
    const size_t slash = image.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : image.substr(0, slash);
    const std::string name = slash == std::string::npos ? image : image.substr(slash + 1);
    std::filesystem::path file = platform::PathForResource(name, "png", directory);
    return file.string();
}

void addElements(const ps::View& view, double x, double y, double alpha, util::JSON::ArrayType& out)
{
    x += view.frame.x;
    y += view.frame.y;
    alpha *= view.alpha;
    util::JSON e;
    e["name"] = view.name;
    e["x"] = x;
    e["y"] = y;
    e["w"] = view.frame.width;
    e["h"] = view.frame.height;
    e["alpha"] = alpha;
    e["background"] = colour(view.background);
    std::string kind = "view";
    if (const auto* button = dynamic_cast<const ps::Button*>(&view))
    {
        kind = "button";
        e["image"] = imageFile(button->image);
        // A network's switch shows its icon only.
        e["text"] = dynamic_cast<const social::ServiceSelectionButton*>(button) ? std::string() : button->title;
        e["selected"] = button->selected;
    }
    else if (const auto* label = dynamic_cast<const ps::Label*>(&view))
    {
        kind = "label";
        e["text"] = label->text;
        e["font"] = label->fontSize;
        e["centred"] = label->centred;
    }
    else if (const auto* textView = dynamic_cast<const ps::TextView*>(&view))
    {
        kind = "text";
        e["text"] = textView->text;
        e["font"] = textView->fontSize;
        e["border"] = textView->borderWidth;
        e["borderColor"] = colour(textView->borderColor);
        e["textColor"] = colour(textView->textColor);
        e["editable"] = textView->editable;
    }
    else if (const auto* image = dynamic_cast<const ps::ImageView*>(&view))
    {
        kind = "image";
        // A downloaded picture is a file of its own, not one of the bundle.
        const auto* downloaded = dynamic_cast<const social::SocialImageView*>(image);
        e["image"] = downloaded && !downloaded->pictureFile().empty() ? downloaded->pictureFile()
                                                                       : imageFile(image->image);
        e["border"] = image->borderWidth;
    }
    e["kind"] = kind;
    out.push_back(e);
    for (const std::shared_ptr<ps::View>& child : view.subviews())
        addElements(*child, x, y, alpha, out);
}

void report(const char* kind, const std::string& detail)
{
    if (screen().onEvent != nullptr)
        screen().onEvent(kind, detail.c_str());
}

std::string responsesJson(const std::vector<social::SharingResponse>& responses)
{
    util::JSON::ArrayType list;
    for (const social::SharingResponse& response : responses)
    {
        util::JSON r;
        r["service"] = social::socialServiceName(response.service);
        r["code"] = static_cast<int32_t>(response.code);
        list.push_back(r);
    }
    return util::JSON(list).toString();
}

} // namespace

extern "C" {

bool _halvery_sharing_open(int32_t sharingType, const char* title, const char* text_, const char* imageURL,
                           const char* url, int32_t width, int32_t height, HalverySharingEvent onEvent)
{
    OpenScreen& open = screen();
    if (open.view && !open.finished)
        return false;
    open.retired = std::move(open.view);
    open.pendingResults.reset();
    // The friends service registers the networks it signs in with; the
    // screen offers Twitter besides, when the device has it (no address,
    // no service: nothing is logged), and Facebook when the device holds
    // the application's id (without one its check logs an error).
    std::vector<social::SocialService> offered = {social::Twitter};
    if (social::FacebookSession::appId())
        offered.insert(offered.begin(), social::Facebook);
    social::SocialServiceManager::sharedInstance().configure(offered);
    social::SharingRequest request;
    request.sharingType = static_cast<social::SharingType>(sharingType);
    request.title = text(title);
    request.text = text(text_);
    request.imageURL = text(imageURL);
    request.url = text(url);
    const double scale = platform::MainScreenScale();
    layer().topView().frame = {0, 0, width / scale, height / scale};
    open.onEvent = onEvent;
    open.finished = false;
    open.view = std::make_unique<social::SocialSharingView>(0, 0, width, height, request);
    open.view->setCallbacks([] { report("started", ""); },
                            [](const std::vector<social::SharingResponse>& responses)
                            {
                                OpenScreen& shown = screen();
                                if (shown.dialogOnScreen())
                                {
                                    shown.pendingResults = responsesJson(responses);
                                    return;
                                }
                                shown.finished = true;
                                report("shared", responsesJson(responses));
                            });
    return true;
}

void _halvery_sharing_update(float seconds)
{
    OpenScreen& open = screen();
    open.retired.reset();
    if (open.finished)
    {
        open.view.reset();
        open.finished = false;
    }
    if (seconds > 0)
        layer().pump(seconds);
    if (open.pendingResults && !open.dialogOnScreen())
    {
        const std::string results = *open.pendingResults;
        open.pendingResults.reset();
        open.finished = true;
        report("shared", results);
    }
}

bool _halvery_sharing_drawScreen(HalverySharingScreen draw)
{
    const ps::View& top = layer().topView();
    if (draw == nullptr || top.subviews().empty())
        return false;
    util::JSON out;
    out["scale"] = static_cast<double>(platform::MainScreenScale());
    out["dialog"] = ps::findView(layer().topView(), "sharingView") != nullptr;
    util::JSON::ArrayType elements;
    for (const std::shared_ptr<ps::View>& child : top.subviews())
        addElements(*child, 0, 0, 1, elements);
    out["elements"] = elements;
    const std::string json = out.toString();
    draw(json.c_str());
    return true;
}

void _halvery_sharing_dismiss()
{
    OpenScreen& open = screen();
    open.view.reset();
    open.retired.reset();
    open.pendingResults.reset();
    open.finished = false;
    open.onEvent = nullptr;
}

bool _halvery_sharing_shown()
{
    return !layer().topView().subviews().empty() || screen().finished || screen().pendingResults.has_value();
}

void _halvery_sharing_tapScreen(const char* element)
{
    ps::View* view = ps::findView(layer().topView(), text(element));
    auto* button = dynamic_cast<ps::Button*>(view);
    if (button == nullptr || !button->onTap || !button->userInteractionEnabled)
        return;
    // The tap may take the button off the screen.
    const std::function<void()> tap = button->onTap;
    tap();
}

void _halvery_sharing_typeScreen(const char* element, const char* typed)
{
    auto* textView = dynamic_cast<ps::TextView*>(ps::findView(layer().topView(), text(element)));
    if (textView != nullptr && textView->editable && typed != nullptr)
        textView->text = typed;
}

} // extern "C"
