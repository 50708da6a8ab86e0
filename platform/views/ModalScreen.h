#pragma once

// Full-screen screens that other services present over the game and that
// report how they ended: the mail composer, the leaderboard and achievement
// screens, the store product page, document menus and previews. A scripted
// responder decides how each ends (tests, headless runs); without one the
// screen closes at once with outcome 0, as the desktop has none of them.

#include <functional>
#include <map>
#include <string>

namespace platform
{

enum class ModalScreenKind
{
    MailComposer,
    Leaderboard,
    Achievements,
    StoreProductPage,
    DocumentOptionsMenu,
    DocumentPreview,
};

struct ModalScreenRequest
{
    ModalScreenKind kind = ModalScreenKind::MailComposer;
    // What the screen shows ("to", "subject", "category", "path" ...).
    std::map<std::string, std::string> details;
};

struct ModalScreenResult
{
    int outcome = 0; // meaning per kind, chosen by the responder
    // What the user changed on the screen ("category", "timeScope" ...).
    std::map<std::string, std::string> values;
};

using ModalScreenFinished = std::function<void(const ModalScreenResult&)>;
// Fills the result and answers true to close the screen; false leaves it
// open (a later CloseModalScreen ends it).
using ModalScreenResponder = std::function<bool(const ModalScreenRequest&, ModalScreenResult&)>;

void SetModalScreenResponder(ModalScreenResponder responder);

// Presents the screen on top of the one shown before; `finished` runs when
// it closes. Main thread only.
void PresentModalScreen(const ModalScreenRequest& request, ModalScreenFinished finished);

// Closes the topmost open screen with `result`; false when none is open.
bool CloseModalScreen(const ModalScreenResult& result);

// Number of screens presented and not closed yet.
int OpenModalScreenCount();

} // namespace platform
