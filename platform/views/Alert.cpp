#include "platform/views/Alert.h"

#include "platform/views/internal/Desktop.h"

#include "platform/sdl/Sdl.h"

#include <mutex>
#include <utility>

namespace platform
{

namespace
{

std::mutex g_ResponderMutex;
AlertResponder g_Responder;

AlertResponder CurrentResponder()
{
    std::lock_guard<std::mutex> lock(g_ResponderMutex);
    return g_Responder;
}

// -1 when the box could not be shown or was closed without a button.
int AskWithMessageBox(const AlertRequest& request)
{
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (std::size_t i = 0; i < request.buttons.size(); ++i)
        buttons.push_back({0, static_cast<int>(i), request.buttons[i].c_str()});
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.title = request.title.c_str();
    box.message = request.message.c_str();
    box.numbuttons = static_cast<int>(buttons.size());
    box.buttons = buttons.data();
    int pressed = -1;
    const platform::sdl::Functions* sdl = platform::sdl::Load();
    if (sdl == nullptr || sdl->SDL_ShowMessageBox(&box, &pressed) != 0)
        return -1;
    return pressed;
}

} // namespace

void SetAlertResponder(AlertResponder responder)
{
    std::lock_guard<std::mutex> lock(g_ResponderMutex);
    g_Responder = std::move(responder);
}

void ShowAlert(const AlertRequest& request, const AlertAnswer& answer)
{
    int pressed = -1;
    if (AlertResponder responder = CurrentResponder())
        pressed = responder(request);
    else if (internal::HasDisplay())
        pressed = AskWithMessageBox(request);
    if (pressed >= 0 && pressed < static_cast<int>(request.buttons.size()) && answer)
        answer(pressed);
}

} // namespace platform
