#pragma once

// Entry points of the cloud core for the host and the script exports:
// initialisation with the application's names or path (start), the per-frame
// update that delivers every posted result, delayed call and timer, the
// application's activation, the hand-off of an opened URL, and shutdown.
// Every cloud result reaches its caller only inside update(), on the thread
// that calls it (the main thread).

#include "cloud/framework/lang/Event.h"

#include <map>
#include <string>

namespace tmv::Cloud
{

// Posted when the application becomes active or stops being active; service
// clients listen, the core does not.
extern const lang::event::Event<void()> activated;
extern const lang::event::Event<void()> deactivated;

// The first initialisation of the process fixes the default data and cache
// folders; later ones only log.
void initialize(const std::string& publisherName, const std::string& productName);
void initialize(const std::string& absolutePath);
// Does nothing on this platform.
void destroy();

// Lowers every posted call's delay by the elapsed seconds and runs those due,
// then lets the timers on a set timer clock look at it (lang/Clock.h).
void update(float elapsedSeconds);
void onActivate();
void onDeactivate();

// Who completes logins and shares that return through a URL; the social
// services install it. Without one, opened URLs are ignored.
using OpenUrlHandler = bool (*)(const std::string& url);
void setOpenUrlHandler(OpenUrlHandler handler);
void handleOpenUrl(const std::string& url);

// Does nothing on this platform.
void overwriteServiceConfiguration(const std::string& service, const std::string& configuration,
                                   const std::map<std::string, std::string>& parameters);

} // namespace tmv::Cloud
