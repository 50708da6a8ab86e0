#include "cloud/leaderboard/LeaderboardRecords.h"

#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/framework/util/AES.h"
#include "cloud/framework/util/BaseN.h"
#include "cloud/framework/util/SHA1.h"
#include "cloud/framework/util/SecureZero.h"

namespace tmv::game
{

namespace
{

LeaderBoardScore readEntry(const util::JSON& entry, const std::string& leaderBoardId, const std::string& levelId)
{
    entry.checkType(util::JSON::TYPE_OBJECT);
    Score score(levelId, entry.getValue("accountId").getString());
    int32_t rank = -1;
    if (entry.hasKey("score"))
    {
        const util::JSON& fields = entry.getValue("score");
        for (const auto& [name, value] : fields.getObject())
        {
            if (name == "points")
            {
                value.checkType(util::JSON::TYPE_NUMBER);
                score.setPoints(value.getLong());
            }
            else if (name == "ranking")
            {
                const util::JSON& ranking = value.getValue("rank");
                ranking.checkType(util::JSON::TYPE_NUMBER);
                rank = ranking.getInt();
            }
            else if (value.isNumber())
                score.setProperty(name, value.toString());
        }
    }
    return LeaderBoardScore(leaderBoardId, rank, score);
}

const util::JSON::ArrayType& scoresOf(const util::JSON& answer)
{
    return answer.getValue("scores").getArray();
}

template <class Read>
auto guarded(Read read) -> decltype(read())
{
    try
    {
        return read();
    }
    catch (const util::JSON::JSONException& e)
    {
        throw CloudServiceException(e.what(), -2);
    }
}

} // namespace

util::JSON scoreToSubmitJson(const Score& score)
{
    util::JSON json;
    json["level"] = score.getLevelId();
    util::JSON& fields = json["score"];
    fields["points"] = score.getPoints();
    for (const auto& [key, value] : score.getProperties())
        fields[key] = value;
    return json;
}

LeaderBoardScore parseLeaderBoardScore(const std::string& answer, const std::string& leaderBoardId,
                                       const std::string& levelId)
{
    util::JSON json;
    const util::JSON::ArrayType* scores = nullptr;
    guarded([&] {
        json.parse(answer);
        scores = &scoresOf(json);
    });
    const util::JSON& first = scores->at(0);
    return guarded([&] { return readEntry(first, leaderBoardId, levelId); });
}

std::vector<LeaderBoardScore> parseLeaderBoardScores(const std::string& answer, const std::string& leaderBoardId,
                                                     const std::string& levelId)
{
    return guarded([&] {
        util::JSON json;
        json.parse(answer);
        std::vector<LeaderBoardScore> result;
        for (const auto& entry : scoresOf(json))
            result.push_back(readEntry(entry, leaderBoardId, levelId));
        return result;
    });
}

std::string scoreToStoredText(const Score& score)
{
    util::JSON json;
    util::JSON& properties = json["properties"];
    properties = util::JSON::ObjectType();
    for (const auto& [key, value] : score.getProperties())
        properties[key] = value;
    json["points"] = score.getPoints();
    json["accountId"] = score.getAccountId();
    json["level"] = score.getLevelId();
    return json.toString();
}

Score scoreFromStoredText(const std::string& text)
{
    util::JSON json;
    json.parse(text);
    const util::JSON& points = json.getValue("points");
    points.checkType(util::JSON::TYPE_NUMBER);
    Score score(json.getValue("level").getString(), json.getValue("accountId").getString());
    score.setPoints(points.getLong());
    for (const auto& [key, value] : json.getValue("properties").getObject())
        score.setProperty(key, value.getString());
    return score;
}

HeaderSet ScoresBody::getHeaders() const
{
    return {"Content-type: application/json", "EM: 1"};
}

std::string ScoresBody::getContent() const
{
    uint8_t digest[util::Sha1Engine::DIGEST_SIZE];
    {
        util::Sha1Engine sha1;
        sha1.update(m_accessToken.data(), m_accessToken.size());
        sha1.finish(digest);
    }
    std::vector<uint8_t> key(digest, digest + 16);
    util::secureZero(digest, sizeof digest);

    std::vector<uint8_t> cipher;
    if (m_scoresText.empty())
    {
        // The cipher leaves an empty input alone; the format still wants
        // one block of padding.
        const util::AES aes(key, util::AES::KEY_LENGTH_BITS_128, util::AES::PAD_MODE_NOPAD);
        aes.encrypt(std::vector<uint8_t>(util::AES::BLOCK_SIZE, uint8_t(util::AES::BLOCK_SIZE)), cipher);
    }
    else
    {
        const util::AES aes(key, util::AES::KEY_LENGTH_BITS_128, util::AES::PAD_MODE_PKCS7);
        std::vector<uint8_t> plain(m_scoresText.begin(), m_scoresText.end());
        aes.encrypt(plain, cipher);
        util::secureZero(plain.data(), plain.size());
    }
    util::secureZero(key.data(), key.size());
    return util::Base64::encode(std::string(cipher.begin(), cipher.end()));
}

} // namespace tmv::game
