#pragma once

// The leaderboard service of the fake cloud, below a prefix, version "1.0".
// POST "score" takes the submitted scores (the encrypted body of
// ScoreBodyDecoder.h, "EM: 1"; anything else answers 400) and keeps each
// account's best points per level. A served board "<board>-<level>" reads
// that level: GET answers the caller's own entry (404 without one),
// "query/top" the best `amount`, "query/neighbors" the `amount` around the
// caller's, "query/friends" the listed accounts' (the caller's alone when
// none are listed) and "match" `amount` from `offset` around the caller's.
// A score names its level only, so every board over a level reads the same
// scores, whatever the board's name.
// Entries are {"accountId", "score": {"points", "ranking": {"rank"}, and
// the numeric properties}}, best first. Requests without an honoured
// access token get 401.

#include "tests/fake_cloud/FakeCloud.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace fakecloud
{

class FakeLeaderboards
{
public:
    FakeLeaderboards(FakeCloud& cloud, const std::string& prefix);

    // The caller's account; by default the one set below.
    void setAccountOf(std::function<std::string(const ReceivedRequest&)> accountOf);
    void setAccount(const std::string& accountId);

    // The read routes of one board over its level.
    void serveBoard(const std::string& board, const std::string& level);
    // The read routes of every board over the level, by any name the client
    // asks for ("<board>-<level>", e.g. a timed event's board), answered by
    // answerAnyBoard.
    void serveAnyBoard(const std::string& level);
    // A read of a board of serveAnyBoard's into answer; false when the
    // request is no such read.
    bool answerAnyBoard(const ReceivedRequest& request, Answer& answer);
    // A score as another account's submission would leave it.
    void put(const std::string& accountId, const std::string& level, std::int64_t points);
    // The account's best points on the level, -1 without a score.
    std::int64_t best(const std::string& accountId, const std::string& level) const;
    // Every submission taken, in turn (scores in one body count one each).
    std::size_t submissions() const;

    // Called (without the lock) after every accepted submission.
    void setWriteListener(std::function<void()> listener);
    // Told of every score an accepted submission held (its account, level,
    // points and the properties it sent as texts that are no numbers),
    // before the write listener, without the lock.
    using ScoreListener = std::function<void(const std::string&, const std::string&, std::int64_t,
                                             const std::map<std::string, std::string>&)>;
    void setScoreListener(ScoreListener listener);
    // The kept scores as JSON and back (the local cloud's state file).
    std::string stateJson() const;
    void loadStateJson(const std::string& text);

private:
    struct Entry
    {
        std::string accountId;
        std::int64_t points = 0;
        std::map<std::string, double> properties;
    };

    Answer submit(const ReceivedRequest& request);
    Answer read(const ReceivedRequest& request, const std::string& level, const std::string& kind);
    std::string accountFor(const ReceivedRequest& request) const;
    // The level's entries, best first (equal points: the earlier account name).
    std::vector<Entry> ranked(const std::string& level) const;
    void keep(const std::string& level, Entry entry);

    FakeCloud& m_cloud;
    std::string m_root;
    mutable std::mutex m_lock;
    std::string m_account;
    std::function<std::string(const ReceivedRequest&)> m_accountOf;
    std::function<void()> m_written;
    ScoreListener m_scoreTaken;
    // level -> account -> its best entry.
    std::map<std::string, std::map<std::string, Entry>> m_levels;
    std::vector<std::string> m_anyBoardLevels;
    std::size_t m_submissions = 0;
};

} // namespace fakecloud
