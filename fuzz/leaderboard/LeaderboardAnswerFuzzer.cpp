// The leaderboard and matchmaking services' answers: the score readers
// either return ranked scores for the caller's leaderboard and level or
// throw CloudServiceException -2 (the single reader also out_of_range for an
// empty list); the stored form throws only the JSON reader's exceptions; the
// attribute reader never throws.
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/leaderboard/LeaderboardRecords.h"
#include "cloud/matchmaking/Variant.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace
{
bool isAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try
    {
        for (const auto& score : tmv::game::parseLeaderBoardScores(text, "L", "V"))
            if (score.getLeaderBoardId() != "L" || score.getScore().getLevelId() != "V")
                std::abort();
    }
    catch (const tmv::CloudServiceException& e)
    {
        if (e.getCode() != -2)
            std::abort();
    }
    try
    {
        tmv::game::parseLeaderBoardScore(text, "L", "V");
    }
    catch (const tmv::CloudServiceException& e)
    {
        if (e.getCode() != -2)
            std::abort();
    }
    catch (const std::out_of_range&)
    {
    }
    try
    {
        // The writer drops bytes that are not UTF-8 (two keys can become one):
        // such text only has to settle after one more write.
        auto score = tmv::game::scoreFromStoredText(text);
        if (!isAscii(text))
            score = tmv::game::scoreFromStoredText(tmv::game::scoreToStoredText(score));
        const auto again = tmv::game::scoreFromStoredText(tmv::game::scoreToStoredText(score));
        if (again.getProperties() != score.getProperties() || again.getLevelId() != score.getLevelId())
            std::abort();
    }
    catch (const util::JSON::JSONException&)
    {
    }
    const auto attributes = tmv::matchmaking::jsonToMapOfVariant(text.c_str());
    for (const auto& [name, value] : attributes)
        if (value.getType() == tmv::matchmaking::Variant::None || value.getType() == tmv::matchmaking::Variant::Integer)
            std::abort();
    tmv::matchmaking::variantMapToJson(attributes).toString();
    return 0;
}
