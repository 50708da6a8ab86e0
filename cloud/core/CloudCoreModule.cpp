/*
 * Passes the host's calls on to the framework: names or a path become default folders, activation
 * changes become posted events, and an opened URL goes to the installed handler. Posted events
 * wait until update() runs the queue, so a host that stops calling it gets no results.
 */
#include "cloud/core/CloudCoreModule.h"

#include "cloud/core/storage/DefaultPaths.h"
#include "cloud/framework/lang/Clock.h"

#include <atomic>

namespace tmv::Cloud
{

namespace
{

std::atomic<OpenUrlHandler> g_openUrlHandler{nullptr};

} // namespace

const lang::event::Event<void()> activated;
const lang::event::Event<void()> deactivated;

void initialize(const std::string& publisherName, const std::string& productName)
{
    initDefaultPaths(AppMetaData(publisherName, productName));
}

void initialize(const std::string& absolutePath)
{
    initDefaultPaths(AppMetaData(absolutePath));
}

void destroy()
{
}

void update(float elapsedSeconds)
{
    lang::event::process(elapsedSeconds);
    lang::timerClockAdvanced();
}

void onActivate()
{
    lang::event::post(activated);
}

void onDeactivate()
{
    lang::event::post(deactivated);
}

void setOpenUrlHandler(OpenUrlHandler handler)
{
    g_openUrlHandler = handler;
}

void handleOpenUrl(const std::string& url)
{
    // One load serves both the test and the call, so a handler cleared in between cannot turn this
    // into a call through null.
    const OpenUrlHandler handler = g_openUrlHandler;
    if (handler)
        handler(url);
}

void overwriteServiceConfiguration(const std::string&, const std::string&, const std::map<std::string, std::string>&)
{
}

} // namespace tmv::Cloud
