#include "cloud/bindings/LoginScreenExports.h"

#include "cloud/framework/util/JSON.h"
#include "cloud/identity/loginui/AgeQueryScreen.h"
#include "cloud/identity/loginui/LoginScreenView.h"
#include "cloud/identity/loginui/ScreenCoordinator.h"

#include <string>

namespace
{

tmv::loginui::LoginScreenView& view()
{
    static tmv::loginui::LoginScreenView screens;
    return screens;
}

util::JSON rect(const tmv::loginui::KitRect& r)
{
    util::JSON out;
    out["x"] = r.x;
    out["y"] = r.y;
    out["w"] = r.width;
    out["h"] = r.height;
    return out;
}

std::string screenJson(const tmv::loginui::DrawnScreen& screen)
{
    util::JSON out;
    out["view"] = screen.view;
    out["frame"] = rect(screen.frame);
    util::JSON::ArrayType elements;
    for (const tmv::loginui::DrawnElement& e : screen.elements)
    {
        util::JSON element = rect(e.frame);
        element["name"] = e.name;
        element["kind"] = e.kind;
        element["text"] = e.text;
        element["placeholder"] = e.placeholder;
        element["error"] = e.error;
        element["on"] = e.on;
        element["enabled"] = e.enabled;
        element["centred"] = e.centred;
        element["row"] = e.row;
        elements.push_back(element);
    }
    out["elements"] = elements;
    std::string text = out.toString();
    return text;
}

} // namespace

extern "C" {

bool _halvery_login_drawScreen(HalveryLoginMeasure measure, float lineHeight, float displayHeight,
                               HalveryLoginScreen draw)
{
    if (measure == nullptr || draw == nullptr)
        return false;
    const auto measureText = [measure, lineHeight](const std::string& text)
    { return tmv::loginui::KitSize{measure(text.c_str()), lineHeight}; };
    const tmv::loginui::DrawnScreen screen = view().draw(measureText, displayHeight);
    if (screen.view < 0)
        return false;
    std::string json = screenJson(screen);
    draw(json.c_str());
    // The text may hold what the player typed into a secure field.
    json.assign(json.size(), '\0');
    return true;
}

bool _halvery_login_screenShown()
{
    return tmv::loginui::AgeQueryScreen::shown() != nullptr || tmv::loginui::ScreenCoordinator::onScreen() != nullptr;
}

void _halvery_login_tapScreen(const char* element, int32_t row)
{
    view().tap(element ? element : "", row);
}

void _halvery_login_typeScreen(const char* element, const char* text)
{
    if (element != nullptr && text != nullptr)
        view().type(element, text);
}

} // extern "C"
