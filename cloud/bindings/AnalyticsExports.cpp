// Analytics events, app-tracking milestones, test-device registration and
// the age and gender prompt.

#include "cloud/bindings/HalveryBridge.h"
#include "cloud/bindings/HalveryExports.h"
#include "cloud/core/analytics/AnalyticsSession.h"
#include "cloud/core/apptracking/AppTrack.h"
#include "cloud/core/session/Herdlink.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/identity/AgeGenderQuery.h"
#include "cloud/identity/HalveryIdentity.h"

#include <memory>

namespace
{

using namespace Halvery::Orvex;

// Null until _halvery_apptrack_initialize and again after destroy; the milestones sent in between
// go to this one tracker.
std::unique_ptr<tmv::apptrack::AppTrack> g_tracker;
// Both handlers are read when a query answers, not when it is shown, so a later registration also
// serves a query already on the screen.
HalveryAgeCompletedHandler g_ageCompleted = nullptr;
HalveryAgeCancelledHandler g_ageCancelled = nullptr;

// Drops the event when analytics is off or the bridge has no identity. analyticsSession() is
// called for its effect alone, ahead of the log call; its result is not used.
void logAnalytics(const char* name, const std::map<std::string, std::string>& parameters)
{
    if (!isAnalyticsEnabled() || !bridgeIdentity())
        return;
    analyticsSession();
    tmv::analytics::log(name, parameters);
}

// Runs the action on the tracker, or drops it when there is none: a milestone sent before
// initialize is not kept for later.
template <class Action>
void withTracker(Action action)
{
    if (g_tracker)
        action(*g_tracker);
}

} // namespace

extern "C" {

void _halvery_analytics_logEvent(const char* name)
{
    logAnalytics(name, {});
}

void _halvery_analytics_logEventWithParameters(const char* name, const char* parametersJson)
{
    // The same test as in logAnalytics, made early so that the JSON is not parsed for an event
    // that would be dropped.
    if (!isAnalyticsEnabled() || !bridgeIdentity())
        return;
    std::map<std::string, std::string> parameters;
    jsonToMapOfStrings(parametersJson, parameters);
    logAnalytics(name, parameters);
}

void _halvery_apptrack_initialize(const char* appleId, const char* clientId, const char* urlScheme,
                                  const char* bundleId)
{
    // A second initialize keeps the first tracker and ignores the new values; destroy must come
    // first to change them.
    if (g_tracker)
        return;
    // The values go in by position and in another order than the parameters, so a change to the
    // order of Config's members must be matched here.
    g_tracker = std::make_unique<tmv::apptrack::AppTrack>(
        tmv::apptrack::AppTrack::Config{urlScheme, clientId, appleId, bundleId});
}

void _halvery_apptrack_destroy()
{
    g_tracker.reset();
}

void _halvery_apptrack_launch()
{
    withTracker([](tmv::apptrack::AppTrack& t) { t.launch(); });
}

void _halvery_apptrack_signup()
{
    withTracker([](tmv::apptrack::AppTrack& t) { t.signup(); });
}

void _halvery_apptrack_tutorialpassed(int32_t step)
{
    withTracker([step](tmv::apptrack::AppTrack& t) { t.tutorialPassed(step); });
}

void _halvery_apptrack_playerprogress(int32_t level)
{
    withTracker([level](tmv::apptrack::AppTrack& t) { t.playerProgress(level); });
}

void _halvery_apptrack_freeformat(const char* eventName)
{
    // The string is built before the tracker is looked for, so the name must not be null even when
    // there is no tracker. The sale text below follows the same rule.
    const std::string name = eventName;
    withTracker([&name](tmv::apptrack::AppTrack& t) { t.freeFormat(name); });
}

void _halvery_apptrack_setisupgrade(bool isUpgrade)
{
    withTracker([isUpgrade](tmv::apptrack::AppTrack& t) { t.setIsUpgrade(isUpgrade); });
}

void _halvery_apptrack_sale(const char* data)
{
    const std::string text = data;
    withTracker([&text](tmv::apptrack::AppTrack& t) { t.sale(text); });
}

void _halvery_apptrack_enabledebug()
{
    withTracker([](tmv::apptrack::AppTrack& t) { t.enableDebug(); });
}

char* _halvery_herdlink_get_device_short_name()
{
    const std::string name = tmv::Herdlink::getDeviceShortName();
    // The local string ends with this function, so the scripts get a copy.
    return copyForScript(name.c_str(), name.size());
}

void _halvery_herdlink_register_device(HalveryRegisterDispatcher dispatcher, intptr_t context, const char* name)
{
    tmv::HalveryIdentity* identity = bridgeIdentity();
    // Without an identity nothing is registered and the dispatcher is not called.
    if (!identity)
        return;
    // Each registration works for the identity of its time.
    tmv::Herdlink(identity->getIdentity())
        .registerDevice(name,
                        [dispatcher, context](bool registered)
                        {
                            // The dispatcher and its context are captured by value, so the answer
                            // does not depend on this call's locals.
                            if (dispatcher)
                                dispatcher(context, registered);
                        });
}

void _halvery_age_gender_query_set_callbacks(HalveryAgeCompletedHandler completed,
                                             HalveryAgeCancelledHandler cancelled)
{
    g_ageCompleted = completed;
    g_ageCancelled = cancelled;
}

void _halvery_age_gender_query_show(bool cancellable, const char* titleText, intptr_t completedHandle,
                                    intptr_t cancelledHandle)
{
    // One query per call; it goes after its first answer, once the screen's
    // handler has returned.
    auto* query = new tmv::AgeGenderQuery(cancellable, titleText ? titleText : "");
    // Posts the deletion instead of doing it at once, because the answer arrives from inside the
    // query, which would otherwise be destroyed under its own running code.
    auto release = [query] { lang::event::post(lang::event::EXECUTE, std::function<void()>([query] { delete query; })); };
    query->show(
        [completedHandle, cancelledHandle, release](int age, const std::string& dob, const std::string& gender)
        {
            // Both handles go with either answer, so the scripts also learn which handle will not
            // be used. The query is released even when no handler is set.
            if (g_ageCompleted)
                g_ageCompleted(age, dob.c_str(), gender.c_str(), completedHandle, cancelledHandle);
            release();
        },
        [completedHandle, cancelledHandle, release]
        {
            if (g_ageCancelled)
                g_ageCancelled(completedHandle, cancelledHandle);
            release();
        });
}

} // extern "C"
