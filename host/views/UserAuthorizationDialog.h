#pragma once

// The dialog that answers a script's request for capabilities (the camera,
// the microphone): while a request is open the user is asked once, with a
// system alert; "Allow" grants what was requested, "Don't Allow" refuses it,
// and either answer completes the request's operation. Only this answer can
// grant the capabilities that need the user's own consent: a script's reply
// cannot. An alert nobody answers (no display, no responder) leaves the
// request open.

#include <string>

namespace Orvex
{
// Once per frame: asks about a newly opened request; forgets the asked one
// once it is answered.
void UpdateUserAuthorizationDialog();
// The request's mode the user is being asked about, or 0.
int GetUserAuthorizationDialogMode();
// The alert's message for a requested mode.
std::string UserAuthorizationDialogMessage(int mode);
// Forgets the asked request (tests, shutdown).
void ResetUserAuthorizationDialog();

} // namespace Orvex
