#include "tests/fake_cloud/FakeLeaderboards.h"

#include "tests/fake_cloud/ScoreBodyDecoder.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

namespace fakecloud
{

namespace
{

std::vector<std::string> queryValues(const ReceivedRequest& request, const std::string& name)
{
    std::vector<std::string> values;
    for (const auto& [key, value] : request.query)
        if (key == name)
            values.push_back(value);
    return values;
}

// A count from the query; `fallback` when absent or not a number.
long long queryNumber(const ReceivedRequest& request, const std::string& name, long long fallback)
{
    const auto values = queryValues(request, name);
    if (values.empty())
        return fallback;
    try
    {
        return std::stoll(values.front());
    }
    catch (const std::exception&)
    {
        return fallback;
    }
}

std::optional<double> numberIn(const nlohmann::json& value)
{
    if (!value.is_string())
        return std::nullopt;
    const std::string text = value.get<std::string>();
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size())
        return std::nullopt;
    return number;
}

} // namespace

FakeLeaderboards::FakeLeaderboards(FakeCloud& cloud, const std::string& prefix)
    : m_cloud(cloud), m_root((prefix.empty() ? "" : "/" + prefix) + "/leaderboard/1.0/")
{
    cloud.handle("POST", m_root + "score", [this](const ReceivedRequest& r) { return submit(r); });
}

void FakeLeaderboards::setAccountOf(std::function<std::string(const ReceivedRequest&)> accountOf)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_accountOf = std::move(accountOf);
}

void FakeLeaderboards::setAccount(const std::string& accountId)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_account = accountId;
}

void FakeLeaderboards::setWriteListener(std::function<void()> listener)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_written = std::move(listener);
}

void FakeLeaderboards::setScoreListener(ScoreListener listener)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_scoreTaken = std::move(listener);
}

void FakeLeaderboards::serveBoard(const std::string& board, const std::string& level)
{
    const std::string path = m_root + board + "-" + level;
    m_cloud.handle("GET", path, [this, level](const ReceivedRequest& r) { return read(r, level, "own"); });
    for (const char* kind : {"query/top", "query/neighbors", "query/friends", "match"})
        m_cloud.handle("GET", path + "/" + kind,
                       [this, level, kind = std::string(kind)](const ReceivedRequest& r) { return read(r, level, kind); });
}

void FakeLeaderboards::serveAnyBoard(const std::string& level)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_anyBoardLevels.push_back(level);
}

bool FakeLeaderboards::answerAnyBoard(const ReceivedRequest& request, Answer& answer)
{
    if (request.method != "GET" || request.path.rfind(m_root, 0) != 0)
        return false;
    std::string board = request.path.substr(m_root.size());
    std::string kind = "own";
    if (const auto slash = board.find('/'); slash != std::string::npos)
    {
        kind = board.substr(slash + 1);
        board.resize(slash);
        if (kind != "query/top" && kind != "query/neighbors" && kind != "query/friends" && kind != "match")
            return false;
    }
    std::vector<std::string> levels;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        levels = m_anyBoardLevels;
    }
    for (const std::string& level : levels)
    {
        const std::string suffix = "-" + level;
        // A board needs a name of its own before its level.
        if (board.size() > suffix.size() && board.compare(board.size() - suffix.size(), suffix.size(), suffix) == 0)
        {
            answer = read(request, level, kind);
            return true;
        }
    }
    return false;
}

void FakeLeaderboards::put(const std::string& accountId, const std::string& level, std::int64_t points)
{
    std::lock_guard<std::mutex> lock(m_lock);
    keep(level, Entry{accountId, points, {}});
}

std::int64_t FakeLeaderboards::best(const std::string& accountId, const std::string& level) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_levels.find(level);
    if (found == m_levels.end())
        return -1;
    const auto entry = found->second.find(accountId);
    return entry == found->second.end() ? -1 : entry->second.points;
}

std::size_t FakeLeaderboards::submissions() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_submissions;
}

std::string FakeLeaderboards::accountFor(const ReceivedRequest& request) const
{
    if (!m_cloud.issuer().honours(request.header("X-Access-Token")))
        return "";
    std::function<std::string(const ReceivedRequest&)> accountOf;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_accountOf)
            return m_account;
        accountOf = m_accountOf;
    }
    return accountOf(request);
}

void FakeLeaderboards::keep(const std::string& level, Entry entry)
{
    auto& accounts = m_levels[level];
    const auto found = accounts.find(entry.accountId);
    if (found == accounts.end() || entry.points > found->second.points)
        accounts[entry.accountId] = std::move(entry);
}

Answer FakeLeaderboards::submit(const ReceivedRequest& request)
{
    const std::string account = accountFor(request);
    if (account.empty())
        return json(401, {{"error", "invalid access token"}});
    const auto text = decodeScoreBody(request.body, request.header("X-Access-Token"));
    if (request.header("EM") != "1" || !text)
        return json(400, {{"error", "the scores do not decode"}});

    // The body is the scores' JSON objects one after another.
    std::vector<std::pair<std::string, Entry>> scores;
    std::vector<std::map<std::string, std::string>> texts;
    std::istringstream in(*text);
    try
    {
        while ((in >> std::ws).peek() != std::char_traits<char>::eof())
        {
            nlohmann::json score;
            in >> score;
            const nlohmann::json& fields = score.at("score");
            Entry entry{account, fields.at("points").get<std::int64_t>(), {}};
            std::map<std::string, std::string> named;
            // The client sends its properties as texts; the service answers numbers.
            for (const auto& [name, value] : fields.items())
            {
                if (name == "points")
                    continue;
                if (value.is_number())
                    entry.properties[name] = value.get<double>();
                else if (const auto number = numberIn(value))
                    entry.properties[name] = *number;
                else if (value.is_string())
                    named[name] = value.get<std::string>();
            }
            scores.emplace_back(score.at("level").get<std::string>(), std::move(entry));
            texts.push_back(std::move(named));
        }
    }
    catch (const nlohmann::json::exception&)
    {
        return json(400, {{"error", "malformed scores"}});
    }

    std::function<void()> written;
    ScoreListener scoreTaken;
    std::vector<std::pair<std::string, std::int64_t>> taken;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (auto& [level, entry] : scores)
        {
            taken.emplace_back(level, entry.points);
            keep(level, std::move(entry));
        }
        m_submissions += scores.size();
        written = m_written;
        scoreTaken = m_scoreTaken;
    }
    if (scoreTaken)
        for (std::size_t i = 0; i < taken.size(); ++i)
            scoreTaken(account, taken[i].first, taken[i].second, texts[i]);
    if (written)
        written();
    return json(200, nlohmann::json::object());
}

std::vector<FakeLeaderboards::Entry> FakeLeaderboards::ranked(const std::string& level) const
{
    std::vector<Entry> entries;
    if (const auto found = m_levels.find(level); found != m_levels.end())
        for (const auto& [account, entry] : found->second)
            entries.push_back(entry);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.points > b.points; });
    return entries;
}

Answer FakeLeaderboards::read(const ReceivedRequest& request, const std::string& level, const std::string& kind)
{
    const std::string account = accountFor(request);
    if (account.empty())
        return json(401, {{"error", "invalid access token"}});
    std::vector<Entry> entries;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        entries = ranked(level);
    }
    const auto own = std::find_if(entries.begin(), entries.end(),
                                  [&account](const Entry& e) { return e.accountId == account; });
    const long long ownIndex = own == entries.end() ? -1 : own - entries.begin();
    const long long count = static_cast<long long>(entries.size());

    std::vector<long long> picked;
    if (kind == "own")
    {
        if (ownIndex < 0)
            return json(404, {{"error", "no score"}});
        picked.push_back(ownIndex);
    }
    else if (kind == "query/friends")
    {
        std::vector<std::string> accounts = queryValues(request, "friends");
        if (accounts.empty())
            accounts.push_back(account);
        for (long long i = 0; i < count; ++i)
            if (std::find(accounts.begin(), accounts.end(), entries[i].accountId) != accounts.end())
                picked.push_back(i);
    }
    else
    {
        // Amounts arrive as unsigned texts: the largest ones mean "all".
        long long amount = queryNumber(request, "amount", count);
        if (amount < 0 || amount > count)
            amount = count;
        long long first = 0;
        if (kind == "query/neighbors")
            first = ownIndex < 0 ? 0 : ownIndex - amount / 2;
        else if (kind == "match")
            first = (ownIndex < 0 ? 0 : ownIndex) + queryNumber(request, "offset", 0);
        first = std::clamp(first, 0LL, std::max(0LL, count - amount));
        for (long long i = first; i < first + amount && i < count; ++i)
            picked.push_back(i);
    }

    nlohmann::json scores = nlohmann::json::array();
    for (const long long i : picked)
    {
        nlohmann::json score = {{"points", entries[i].points}, {"ranking", {{"rank", i + 1}}}};
        for (const auto& [name, value] : entries[i].properties)
            score[name] = value;
        scores.push_back({{"accountId", entries[i].accountId}, {"score", score}});
    }
    return json(200, {{"scores", scores}});
}

std::string FakeLeaderboards::stateJson() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    nlohmann::json state = nlohmann::json::object();
    for (const auto& [level, accounts] : m_levels)
        for (const auto& [account, entry] : accounts)
            state[level][account] = {{"points", entry.points}, {"properties", entry.properties}};
    return state.dump();
}

void FakeLeaderboards::loadStateJson(const std::string& text)
{
    const nlohmann::json state = nlohmann::json::parse(text, nullptr, false);
    if (!state.is_object())
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    for (const auto& [level, accounts] : state.items())
    {
        if (!accounts.is_object())
            continue;
        for (const auto& [account, fields] : accounts.items())
        {
            if (!fields.is_object() || !fields.contains("points") || !fields["points"].is_number_integer())
                continue;
            Entry entry{account, fields["points"].get<std::int64_t>(), {}};
            if (fields.contains("properties") && fields["properties"].is_object())
                for (const auto& [name, value] : fields["properties"].items())
                    if (value.is_number())
                        entry.properties[name] = value.get<double>();
            keep(level, std::move(entry));
        }
    }
}

} // namespace fakecloud
