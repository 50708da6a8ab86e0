#include "cloud/leaderboard/GameClient.h"

#include "cloud/core/encoding/StringUtils.h"
#include "cloud/core/identity/IdentityLevel2.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/core/tasks/TaskDispatcher.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/identity/HalveryFriends.h"
#include "cloud/storage/LocalStorage.h"

#include <atomic>
#include <map>
#include <mutex>

namespace tmv::game
{

using ErrorCode = GameClient::ErrorCode;

class GameClientImpl
{
public:
    struct ScoreToSend
    {
        long long transactionId = 0;
        Score score;
        GameClient::SubmitCallback onSuccess;
        GameClient::ErrorCallback onError;
    };

    explicit GameClientImpl(IdentityLevel2* identity) : dispatcher(new TaskDispatcher()), identity(identity)
    {
        loadState();
    }

    ~GameClientImpl()
    {
        dispatcher = nullptr;
        try
        {
            std::string last;
            {
                std::lock_guard<std::mutex> lock(storeNameMutex);
                last = storeName;
            }
            saveState(last);
        }
        catch (const std::exception&)
        {
        }
    }

    // Results go through the framework's call event: they are delivered
    // even after the client is gone and hold nothing of it.
    static void post(std::function<void()> call) { lang::event::post(lang::event::EXECUTE, std::move(call)); }

    static void postError(const GameClient::ErrorCallback& onError, long long id, ErrorCode code)
    {
        if (onError)
            post([onError, id, code] { onError(id, code); });
    }

    static ErrorCode readError(const CloudServiceException& e)
    {
        switch (e.getCode())
        {
        case -1: return GameClient::ServiceUnavailable;
        case 400: return GameClient::InvalidArguments;
        case 404: return GameClient::NotFound;
        default: return GameClient::RequestFailed;
        }
    }

    long long next() { return ++transactionId; }

    void enqueue(std::function<void()> task) { dispatcher->enqueue(std::move(task)); }

    // The last name used is kept: the destructor saves under it without
    // reading the identity, which the SDK may already have deleted.
    std::string name()
    {
        std::lock_guard<std::mutex> lock(storeNameMutex);
        storeName = GameClient::storageName(identity->getUserProfile().getAccountId());
        return storeName;
    }

    net::HttpResponse get(const LeaderboardRequest& request)
    {
        return executeAuthorizedGet(CloudNetworkAccessProxy::getInstance(), *identity, request,
                                    Identity::RequireOwnToken);
    }

    static std::string boardPath(const std::string& leaderBoardId, const std::string& levelId)
    {
        // Each name is one path segment of its own.
        return urlEncode(leaderBoardId) + "-" + urlEncode(levelId);
    }

    void submitAllScores()
    {
        if (scoresToSend.empty())
            return;
        std::string text;
        for (const auto& entry : scoresToSend)
            text += scoreToSubmitJson(entry.score).toString();
        try
        {
            LeaderboardRequest request("score");
            const std::string token = identity->getAccessToken(Identity::RequireOwnToken);
            request.setBody(ScoresBody(text, token));
            executeAuthorizedSend(CloudNetworkAccessProxy::getInstance(), *identity, request,
                                  Identity::RequireOwnToken);
            for (const auto& entry : scoresToSend)
                if (entry.onSuccess)
                    post([callback = entry.onSuccess, id = entry.transactionId] { callback(id); });
            scoresToSend.clear();
        }
        catch (const CloudServiceException& e)
        {
            const ErrorCode code = e.getCode() >= 400 && e.getCode() <= 499 ? GameClient::InvalidArguments
                                                                            : GameClient::ServiceUnavailable;
            for (auto& entry : scoresToSend)
            {
                postError(entry.onError, entry.transactionId, code);
                entry.onSuccess = nullptr;
                entry.onError = nullptr;
            }
            if (code == GameClient::InvalidArguments)
                scoresToSend.clear();
        }
        saveState();
    }

    util::JSON toJson() const
    {
        util::JSON json;
        json["transactionId"] = static_cast<int64_t>(transactionId.load());
        util::JSON::ArrayType queue;
        for (const auto& entry : scoresToSend)
        {
            util::JSON element;
            element["transactionId"] = static_cast<int64_t>(entry.transactionId);
            element["score"] = scoreToStoredText(entry.score);
            queue.push_back(element);
        }
        json["scoresToSend"] = queue;
        util::JSON::ArrayType cache;
        for (const auto& [key, cached] : cachedScores)
        {
            util::JSON element;
            element["leaderBoardId"] = cached.getLeaderBoardId();
            element["rank"] = cached.getRank();
            element["score"] = scoreToStoredText(cached.getScore());
            cache.push_back(element);
        }
        json["cachedScores"] = cache;
        return json;
    }

    void fromJson(const util::JSON& json)
    {
        const util::JSON& counter = json.getValue("transactionId");
        counter.checkType(util::JSON::TYPE_NUMBER);
        transactionId = counter.getLong();
        for (const auto& element : json.getValue("scoresToSend").getArray())
        {
            ScoreToSend entry;
            const util::JSON& id = element.getValue("transactionId");
            id.checkType(util::JSON::TYPE_NUMBER);
            entry.transactionId = id.getLong();
            entry.score = scoreFromStoredText(element.getValue("score").getString());
            scoresToSend.push_back(entry);
        }
        for (const auto& element : json.getValue("cachedScores").getArray())
        {
            const Score score = scoreFromStoredText(element.getValue("score").getString());
            const std::string& board = element.getValue("leaderBoardId").getString();
            const util::JSON& rank = element.getValue("rank");
            rank.checkType(util::JSON::TYPE_NUMBER);
            cachedScores.emplace(board + "-" + score.getLevelId(), LeaderBoardScore(board, rank.getInt(), score));
        }
    }

    void loadState()
    {
        try
        {
            LocalStorage store(name());
            util::JSON json;
            json.parse(store.getContent());
            fromJson(json);
        }
        catch (const std::exception&)
        {
            transactionId = 0;
            scoresToSend.clear();
            cachedScores.clear();
        }
    }

    void saveState() { saveState(name()); }

    void saveState(const std::string& storageName)
    {
        LocalStorage store(storageName);
        store.setContent(toJson().toString());
        store.save();
    }

    // Runs a list read and reports it.
    void readList(long long id, const LeaderboardRequest& request, const std::string& leaderBoardId,
                  const std::string& levelId, const GameClient::ScoresCallback& onSuccess,
                  const GameClient::ErrorCallback& onError, bool clearsBypass)
    {
        try
        {
            const net::HttpResponse answer = get(request);
            if (answer.status == 200)
            {
                const auto scores = parseLeaderBoardScores(answer.body, leaderBoardId, levelId);
                if (onSuccess)
                    post([onSuccess, id, scores] { onSuccess(id, scores); });
            }
            else
                postError(onError, id, GameClient::RequestFailed);
            if (clearsBypass)
                bypassFriendsCache = false;
        }
        catch (const CloudServiceException& e)
        {
            postError(onError, id, readError(e));
        }
    }

    std::vector<ScoreToSend> scoresToSend;
    std::map<std::string, LeaderBoardScore> cachedScores;
    std::atomic<long long> transactionId{0};
    lang::Ptr<TaskDispatcher> dispatcher;
    IdentityLevel2* identity;
    std::string storeName;
    std::mutex storeNameMutex;
    std::atomic<bool> bypassFriendsCache{false};
    // Last, so it is cut before anything the listener touches goes.
    lang::Ptr<lang::event::Link> socialConnected;
};

GameClient::GameClient(IdentityLevel2* identity)
{
    if (!identity)
        throw CloudServiceException("GameClient::GameClient: Invalid 'identity' argument.", -1);
    m_impl = new GameClientImpl(identity);
    // Right after a network is connected the friends the service caches are
    // stale: the next friends read asks it to skip that cache, whichever network.
    GameClientImpl* impl = m_impl;
    impl->socialConnected = lang::event::listen(tmv::friends::socialNetworkConnectedEvent,
                                                [impl](int32_t) { impl->bypassFriendsCache = true; });
}

GameClient::~GameClient()
{
    delete m_impl;
}

std::string GameClient::storageName(const std::string& accountId)
{
    return "halvery_game_scores_" + LocalStorage::fileNamePart(accountId);
}

void GameClient::onSocialNetworkConnected()
{
    m_impl->bypassFriendsCache = true;
}

long long GameClient::submitScore(const Score& score, const SubmitCallback& onSuccess, const ErrorCallback& onError)
{
    GameClientImpl* impl = m_impl;
    const long long id = impl->next();
    impl->enqueue([impl, id, score, onSuccess, onError] {
        if (score.getLevelId().empty() || score.getPoints() < 0)
            return GameClientImpl::postError(onError, id, InvalidArguments);
        impl->scoresToSend.push_back({id, score, onSuccess, onError});
        impl->submitAllScores();
    });
    return id;
}

long long GameClient::submitScores(const std::vector<Score>& scores, const SubmitCallback& onSuccess,
                                   const ErrorCallback& onError)
{
    GameClientImpl* impl = m_impl;
    const long long id = impl->next();
    if (scores.empty())
    {
        GameClientImpl::postError(onError, id, InvalidArguments);
        return id;
    }
    impl->enqueue([impl, id, scores, onSuccess, onError] {
        for (const auto& score : scores)
            impl->scoresToSend.push_back({id, score, nullptr, nullptr});
        impl->scoresToSend.back().onSuccess = onSuccess;
        impl->scoresToSend.back().onError = onError;
        impl->submitAllScores();
    });
    return id;
}

long long GameClient::fetchScore(const std::string& leaderBoardId, const std::string& levelId,
                                 const ScoreCallback& onSuccess, const ErrorCallback& onError)
{
    GameClientImpl* impl = m_impl;
    const long long id = impl->next();
    impl->enqueue([impl, id, leaderBoardId, levelId, onSuccess, onError] {
        impl->submitAllScores();
        if (leaderBoardId.empty() || levelId.empty())
            return GameClientImpl::postError(onError, id, InvalidArguments);
        const std::string key = leaderBoardId + "-" + levelId;
        ErrorCode remembered = RequestFailed;
        try
        {
            const net::HttpResponse answer =
                impl->get(LeaderboardRequest(GameClientImpl::boardPath(leaderBoardId, levelId)));
            if (answer.status == 200)
            {
                const LeaderBoardScore score = parseLeaderBoardScore(answer.body, leaderBoardId, levelId);
                impl->cachedScores[key] = score;
                impl->saveState();
                if (onSuccess)
                    GameClientImpl::post([onSuccess, id, score] { onSuccess(id, score); });
                return;
            }
        }
        catch (const CloudServiceException& e)
        {
            if (e.getCode() == 400 || e.getCode() == 404)
                return GameClientImpl::postError(onError, id, GameClientImpl::readError(e));
            remembered = e.getCode() == -1 ? ServiceUnavailable : RequestFailed;
        }
        catch (const std::out_of_range&)
        {
            // An answer without scores.
        }
        const auto cached = impl->cachedScores.find(key);
        if (cached != impl->cachedScores.end())
        {
            if (onSuccess)
                GameClientImpl::post([onSuccess, id, score = cached->second] { onSuccess(id, score); });
            return;
        }
        GameClientImpl::postError(onError, id, remembered);
    });
    return id;
}

long long GameClient::fetchScores(const std::vector<std::string>& accountIds, const std::string& leaderBoardId,
                                  const std::string& levelId, const ScoresCallback& onSuccess,
                                  const ErrorCallback& onError)
{
    GameClientImpl* impl = m_impl;
    const long long id = impl->next();
    impl->enqueue([impl, id, accountIds, leaderBoardId, levelId, onSuccess, onError] {
        impl->submitAllScores();
        if (leaderBoardId.empty() || levelId.empty())
            return GameClientImpl::postError(onError, id, InvalidArguments);
        LeaderboardRequest request(GameClientImpl::boardPath(leaderBoardId, levelId) + "/query/friends");
        for (const auto& account : accountIds)
            request.addParameter({"friends", account});
        if (accountIds.empty() && impl->bypassFriendsCache)
            request.addParameter({"nocache", "1"});
        impl->readList(id, request, leaderBoardId, levelId, onSuccess, onError, true);
    });
    return id;
}

long long GameClient::queryLeaderBoardScores(const LeaderBoardQueryParam& query, const ScoresCallback& onSuccess,
                                             const ErrorCallback& onError)
{
    GameClientImpl* impl = m_impl;
    const long long id = impl->next();
    impl->enqueue([impl, id, query, onSuccess, onError] {
        impl->submitAllScores();
        if (query.getLeaderBoardId().empty() || query.getLevelId().empty() || query.getAmount() == 0)
            return GameClientImpl::postError(onError, id, InvalidArguments);
        LeaderboardRequest request(GameClientImpl::boardPath(query.getLeaderBoardId(), query.getLevelId()) +
                                   (query.getNeighbors() != 0 ? "/query/neighbors" : "/query/top"));
        request.addParameter({"amount", std::to_string(static_cast<uint32_t>(query.getAmount()))});
        impl->readList(id, request, query.getLeaderBoardId(), query.getLevelId(), onSuccess, onError, false);
    });
    return id;
}

long long GameClient::matchmaking(const std::string& leaderBoardId, const std::string& levelId, int offset,
                                  unsigned int amount, const ScoresCallback& onSuccess, const ErrorCallback& onError)
{
    GameClientImpl* impl = m_impl;
    const long long id = impl->next();
    impl->enqueue([impl, id, leaderBoardId, levelId, offset, amount, onSuccess, onError] {
        impl->submitAllScores();
        if (leaderBoardId.empty() || levelId.empty() || amount == 0)
            return GameClientImpl::postError(onError, id, InvalidArguments);
        LeaderboardRequest request(GameClientImpl::boardPath(leaderBoardId, levelId) + "/match");
        request.addParameter({"amount", std::to_string(amount)});
        if (offset != 0)
            request.addParameter({"offset", std::to_string(offset)});
        impl->readList(id, request, leaderBoardId, levelId, onSuccess, onError, false);
    });
    return id;
}

} // namespace tmv::game
