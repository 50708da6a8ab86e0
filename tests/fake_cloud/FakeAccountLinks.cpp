/*
 * Keeps a small user table in a JSON file and answers two routes from it, "register" and "links".
 * The table lives in a State held by shared_ptr; the route lambdas hold only weak references and
 * turn them into a strong one for the length of a request. Registration looks a user up, changes
 * the table and rewrites the file under one hold of the State's mutex, so concurrent requests
 * can't interleave. The links route only reads the table, under the same mutex. The file is read
 * once, at construction, and after that memory is what gets answered from.
 */
#include "tests/fake_cloud/FakeAccountLinks.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace fakecloud
{

namespace fs = std::filesystem;

// The table and its file. load, save, find and byNumber take no lock themselves: the register
// route calls the last three with `lock` held, and load runs before a route exists.
struct FakeAccountLinks::State
{
    std::mutex lock;
    fs::path file;
    // Each user: "user_number", "facebook_id", "gamecenter_id".
    nlohmann::json users = nlohmann::json::array();

    // A missing file means a first run and leaves the table empty. A file that is there but
    // unreadable as JSON, an empty one included, throws instead of being replaced by an empty
    // table at the next save.
    void load()
    {
        if (!fs::exists(file))
            return;
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        nlohmann::json value = nlohmann::json::parse(text.str(), nullptr, false);
        // Parsing was asked not to throw, so bad text shows up as a discarded value and must be
        // tested first. On an object without "users", operator[] inserts null, which fails the
        // array test too.
        if (value.is_discarded() || !value.is_object() || !value["users"].is_array())
            throw std::runtime_error("the local cloud's state file " + file.filename().string() + " is damaged");
        users = value["users"];
    }

    // Written whole beside the old file, then moved over it.
    void save() const
    {
        const fs::path partial = file.string() + ".partial";
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            if (!out)
                throw std::runtime_error("cannot write " + partial.string());
            // The permissions are narrowed while the file is still empty, before the ids are
            // written. The rename carries them over to the final name.
            chmod(partial.c_str(), S_IRUSR | S_IWUSR);
            out << nlohmann::json{{"users", users}}.dump();
            // The flush brings a failed write to light before the rename, so the old file stays in
            // place on an error. The enclosing block closes the stream before the file is moved.
            if (!out.flush())
                throw std::runtime_error("cannot write " + partial.string());
        }
        fs::rename(partial, file);
    }

    // The pointer aims into `users` and is good only until that array grows or is replaced.
    nlohmann::json* find(const char* field, const std::string& id)
    {
        // New users are stored with "" for an id they didn't send, so an empty id would otherwise
        // match the first such user and merge two players.
        if (id.empty())
            return nullptr;
        for (nlohmann::json& user : users)
            if (user.value(field, std::string()) == id)
                return &user;
        return nullptr;
    }

    nlohmann::json* byNumber(long number)
    {
        for (nlohmann::json& user : users)
            if (user.value("user_number", -1L) == number)
                return &user;
        return nullptr;
    }
};

namespace
{

std::string first(const Pairs& form, const std::string& name)
{
    for (const auto& [key, value] : form)
        if (key == name)
            return value;
    return "";
}

} // namespace

FakeAccountLinks::FakeAccountLinks(FakeCloud& cloud, const std::string& root, const std::string& stateFile)
    : m_state(std::make_shared<State>())
{
    // The file is loaded before the routes are registered, so no request meets a half-filled
    // table, and a damaged file throws with no route left behind.
    m_state->file = stateFile;
    m_state->load();
    std::weak_ptr<State> weak = m_state;

    // The user the number names, else the one an id already belongs to,
    // else a new one; the ids sent are recorded on it.
    cloud.handle("POST", root + "/register",
                 [weak](const ReceivedRequest& request)
                 {
                     // The strong reference keeps the State alive until this answer is built, even
                     // if the owner is destroyed meanwhile. Once it is gone, the lock gives null
                     // and the route answers 503.
                     std::shared_ptr<State> state = weak.lock();
                     if (!state)
                         return json(503, {{"error", "the service has stopped"}});
                     const Pairs form = request.form();
                     const std::string facebook = first(form, "facebook_id");
                     const std::string gameCenter = first(form, "gamecenter_id");
                     long number = -1;
                     try
                     {
                         // stol throws on an empty or non-numeric field and on one out of range
                         // for a long; each ends in a 400. A new player therefore has to send -1
                         // and can't leave the field out.
                         number = std::stol(first(form, "user_number"));
                     }
                     catch (const std::exception&)
                     {
                         return json(400, {{"error", "no user number"}});
                     }
                     std::lock_guard<std::mutex> lock(state->lock);
                     nlohmann::json* user = number >= 0 ? state->byNumber(number) : nullptr;
                     if (user == nullptr)
                         user = state->find("facebook_id", facebook);
                     if (user == nullptr)
                         user = state->find("gamecenter_id", gameCenter);
                     if (user == nullptr)
                     {
                         // One above the highest number in use, or 1 for an empty table: users 1
                         // and 5 give 6. An unknown number sent by the game isn't adopted, the
                         // answer tells it the new one.
                         long next = 1;
                         for (const nlohmann::json& known : state->users)
                             next = std::max(next, known.value("user_number", 0L) + 1);
                         state->users.push_back({{"user_number", next}, {"facebook_id", ""}, {"gamecenter_id", ""}});
                         user = &state->users.back();
                     }
                     // An id that wasn't sent leaves the stored one alone, so a player can
                     // register with one network first and add the other later.
                     if (!facebook.empty())
                         (*user)["facebook_id"] = facebook;
                     if (!gameCenter.empty())
                         (*user)["gamecenter_id"] = gameCenter;
                     const long answered = (*user)["user_number"].get<long>();
                     state->save();
                     return json(200, {{"status", "ok"}, {"message", ""}, {"user_number", answered}});
                 });

    // A form without friends comes as a plain GET.
    Handler links = [weak](const ReceivedRequest& request)
                 {
                     std::shared_ptr<State> state = weak.lock();
                     if (!state)
                         return json(503, {{"error", "the service has stopped"}});
                     std::set<std::string> facebook, gameCenter;
                     for (const auto& [key, value] : request.form())
                     {
                         if (key == "facebook_id")
                             facebook.insert(value);
                         else if (key == "gamecenter_id")
                             gameCenter.insert(value);
                     }
                     nlohmann::json links = nlohmann::json::array();
                     std::lock_guard<std::mutex> lock(state->lock);
                     for (const nlohmann::json& user : state->users)
                     {
                         const std::string f = user.value("facebook_id", std::string());
                         const std::string g = user.value("gamecenter_id", std::string());
                         // The two sets are matched against each user, not against each other by
                         // position. With facebook ids a, b and the Game Center id x, a user
                         // holding a and x is answered, while one holding b and y is not.
                         if (facebook.count(f) != 0 && gameCenter.count(g) != 0)
                             links.push_back({{"facebook_id", f}, {"gamecenter_id", g}});
                     }
                     return json(200, links);
                 };
    cloud.handle("POST", root + "/links", links);
    cloud.handle("GET", root + "/links", links);
}

std::string FakeAccountLinks::stateJson() const
{
    std::lock_guard<std::mutex> lock(m_state->lock);
    return nlohmann::json{{"users", m_state->users}}.dump();
}

} // namespace fakecloud
