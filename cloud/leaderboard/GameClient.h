#pragma once

// The client of the leaderboard service. Every call returns a transaction
// id at once and reports its outcome later, inside the cloud update, to
// exactly one of its callbacks. Scores are never sent on their own: they
// join a queue of unsent scores (kept across restarts in the account's
// encrypted local store) that every accepted submission and every read
// sends as a whole first. The last own score fetched per leaderboard is
// cached so a fetch without network still answers.

#include "cloud/leaderboard/LeaderboardRecords.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tmv
{
class IdentityLevel2;
}

namespace tmv::game
{

class GameClientImpl;

class GameClient
{
public:
    enum ErrorCode : int32_t
    {
        NotFound = 1,
        InvalidArguments = 2,
        RequestFailed = 3,
        ServiceUnavailable = 4,
    };
    using SubmitCallback = std::function<void(long long)>;
    using ScoreCallback = std::function<void(long long, const LeaderBoardScore&)>;
    using ScoresCallback = std::function<void(long long, const std::vector<LeaderBoardScore>&)>;
    using ErrorCallback = std::function<void(long long, ErrorCode)>;

    // Throws CloudServiceException for a null identity. Loads the stored
    // queue, cache and counter of the identity's account.
    explicit GameClient(IdentityLevel2* identity);
    // Waits for the queued tasks, then saves the state.
    ~GameClient();
    GameClient(const GameClient&) = delete;
    GameClient& operator=(const GameClient&) = delete;

    long long submitScore(const Score& score, const SubmitCallback& onSuccess, const ErrorCallback& onError);
    long long submitScores(const std::vector<Score>& scores, const SubmitCallback& onSuccess,
                           const ErrorCallback& onError);
    long long fetchScore(const std::string& leaderBoardId, const std::string& levelId, const ScoreCallback& onSuccess,
                         const ErrorCallback& onError);
    // The given accounts' entries, or the friends' when the list is empty.
    long long fetchScores(const std::vector<std::string>& accountIds, const std::string& leaderBoardId,
                          const std::string& levelId, const ScoresCallback& onSuccess, const ErrorCallback& onError);
    long long queryLeaderBoardScores(const LeaderBoardQueryParam& query, const ScoresCallback& onSuccess,
                                     const ErrorCallback& onError);
    long long matchmaking(const std::string& leaderBoardId, const std::string& levelId, int offset,
                          unsigned int amount, const ScoresCallback& onSuccess, const ErrorCallback& onError);

    // A social network was connected for the user: the next friends read
    // asks the service to bypass its cache.
    void onSocialNetworkConnected();

    // The local store of an account's unsent scores and cache.
    static std::string storageName(const std::string& accountId);

private:
    GameClientImpl* m_impl;
};

} // namespace tmv::game
