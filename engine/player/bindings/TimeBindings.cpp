// Internal calls of OrvexEngine.Time: the time manager's clocks. Times kept
// in double are handed to scripts as float. Without a time manager every
// reading is 0 and setters do nothing.

#include "engine/player/TimeManager.h"
#include "engine/scripting/InternalCallTable.h"

#include <cstdint>

namespace Orvex
{
namespace
{
template <class Read>
float ReadTime(Read read)
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? static_cast<float>(read(*time)) : 0.0f;
}
} // namespace

ORVEX_INTERNAL_CALL float OrvexEngine_Time_get_time()
{
    return ReadTime([](const TimeManager& t) { return t.GetCurTime(); });
}

ORVEX_INTERNAL_CALL float OrvexEngine_Time_get_timeSinceLevelLoad()
{
    return ReadTime([](const TimeManager& t) { return t.GetTimeSinceLevelLoad(); });
}

ORVEX_INTERNAL_CALL float OrvexEngine_Time_get_deltaTime()
{
    return ReadTime([](const TimeManager& t) { return t.GetDeltaTime(); });
}

ORVEX_INTERNAL_CALL float OrvexEngine_Time_get_unscaledTime()
{
    return ReadTime([](const TimeManager& t) { return t.GetUnscaledTime(); });
}

ORVEX_INTERNAL_CALL float OrvexEngine_Time_get_unscaledDeltaTime()
{
    return ReadTime([](const TimeManager& t) { return t.GetUnscaledDeltaTime(); });
}

ORVEX_INTERNAL_CALL float OrvexEngine_Time_get_fixedDeltaTime()
{
    return ReadTime([](const TimeManager& t) { return t.GetFixedDeltaTime(); });
}

// Clamped to 0.0001..10; the maximum delta time grows to it when smaller.
ORVEX_INTERNAL_CALL void OrvexEngine_Time_set_fixedDeltaTime(float value)
{
    if (TimeManager* time = GetTimeManager())
        time->SetFixedDeltaTime(value);
}

ORVEX_INTERNAL_CALL float OrvexEngine_Time_get_maximumDeltaTime()
{
    return ReadTime([](const TimeManager& t) { return t.GetMaximumDeltaTime(); });
}

ORVEX_INTERNAL_CALL float OrvexEngine_Time_get_smoothDeltaTime()
{
    return ReadTime([](const TimeManager& t) { return t.GetSmoothDeltaTime(); });
}

ORVEX_INTERNAL_CALL float OrvexEngine_Time_get_timeScale()
{
    return ReadTime([](const TimeManager& t) { return t.GetTimeScale(); });
}

// 0..100 is stored; anything else is reported and leaves the scale as it was.
ORVEX_INTERNAL_CALL void OrvexEngine_Time_set_timeScale(float value)
{
    if (TimeManager* time = GetTimeManager())
        time->SetTimeScale(value);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Time_get_frameCount()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetFrameCount() : 0;
}

ORVEX_INTERNAL_CALL float OrvexEngine_Time_get_realtimeSinceStartup()
{
    return ReadTime([](const TimeManager& t) { return t.GetRealtimeSinceStartup(); });
}

} // namespace Orvex
