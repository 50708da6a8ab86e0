/*
 * Runs lobby joins, leaves and listings of the matchmaking service on worker threads and hands
 * their results back as posted closures. The public class only forwards to an Impl. There a worker
 * makes the HTTP call and turns the answer or the exception into a Response, then posts a closure
 * that frees the operation's slot and calls the callback. A non-null thread handle marks a slot as
 * busy until that closure has run. Impl can outlive the public object, because a running worker
 * still holds a pointer to it.
 */
#include "cloud/matchmaking/OnlineMatchmaker.h"

#include "cloud/core/encoding/StringUtils.h"
#include "cloud/core/requests/Body.h"
#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Thread.h"
#include "cloud/matchmaking/internal/MatchmakingCall.h"

namespace tmv::matchmaking
{

namespace
{

// Stands for code -1 in join, leave and fetch. The shared call() also throws -1 when the player
// has no identity, so that case is reported with this text too.
const char UNREACHABLE[] = "HTTP Request timed out. Matchmaking service unreachable";
// For a body that parsed as JSON but whose members could not be read as expected.
const char UNREADABLE[] = "An error occurred while interpreting the message from the server";

using MatchmakerRequest = internal::MatchmakingRequest;
using internal::call;

// In joinBody and fetch an empty message is a marker: no branch has chosen a text yet, and a
// general sentence is filled in before the result is posted.
OnlineMatchmaker::Response result(int32_t code, const std::string& message)
{
    OnlineMatchmaker::Response response;
    response.code = code;
    response.message = message;
    return response;
}

// The name is encoded so that a slash in it cannot add a path segment: "a/b" with "match" gives
// lobby/a%2Fb/match.
std::string lobbyPath(const std::string& name, const char* action)
{
    return "lobby/" + urlEncode(name) + "/" + action;
}

} // namespace

// Allocated on its own so that workers can go on using it after the public object is gone; it ends
// through deleteLater. Worker bodies use their captured copies, identity and post, and leave the
// handles and lobbyName to the starting calls and the posted closures.
class OnlineMatchmaker::Impl
{
public:
    explicit Impl(HalveryIdentity* identity) : identity(identity)
    {
        // The event carries whole closures, so one listener serves callbacks of every signature.
        // Delivery hangs on link: once it is dropped, posted closures no longer run.
        link = lang::event::listen(event, [](const std::function<void()>& call) { call(); });
    }

    // The worker handles go first, while event still exists, because the worker bodies post
    // through it.
    ~Impl()
    {
        fetchThread = nullptr;
        leaveThread = nullptr;
        joinThread = nullptr;
        link = nullptr;
    }

    void post(std::function<void()> call) { lang::event::post(event, std::move(call)); }

    // Both refusals are posted rather than called directly, and their closures do not capture
    // this, so they leave the state of a running join alone. The timeout is checked first: 31
    // seconds during a running join gives InvalidTimeout, not AlreadyInProgress.
    void join(const std::string& name, long timeout, const JoinCallback& callback)
    {
        // The cast lets one comparison refuse negative values as well: -1 becomes 4294967295,
        // which is above 30, while 0 and 30 pass.
        if (static_cast<uint32_t>(timeout) > MAX_TIMEOUT_SECONDS)
        {
            post([callback, timeout] {
                if (callback)
                    callback(result(InvalidTimeout, "Timeout value " + std::to_string(timeout) +
                                                        " is not valid. The maximum allowed timeout is " +
                                                        std::to_string(MAX_TIMEOUT_SECONDS) + " seconds."),
                             {}, "");
            });
            return;
        }
        if (joinThread)
        {
            post([callback] {
                if (callback)
                    callback(result(AlreadyInProgress, "This instance has already joined or is currently joining a lobby"),
                             {}, "");
            });
            return;
        }
        // Kept for deleteLater, which needs the name to cancel the wait. The worker gets its own
        // copy, since this member is cleared when the result is delivered.
        lobbyName = name;
        joinThread = new lang::Thread(
            lang::Functor(lang::heldFromNow([this, name, timeout, callback] { joinBody(name, timeout, callback); })),
            true);
    }

    // Runs on the join worker. Every path, exceptions included, has to reach the post at the end,
    // because only that closure frees the join slot.
    void joinBody(const std::string& name, long timeout, const JoinCallback& callback)
    {
        Response response = result(UnexpectedError, "");
        std::vector<std::string> accounts;
        std::string flowId;
        try
        {
            const net::HttpResponse answer = call(identity, makeJoinRequest(name, timeout), true);
            // A 204 answer carries no content, so it must be told apart before the body is parsed.
            if (answer.status == 204)
                response = result(Cancelled, "The request was cancelled");
            else
            {
                util::JSON body;
                // Outside the inner try on purpose of scope: a failure in parse does not get the
                // UNREADABLE text, which is kept for a parsed body with unexpected members.
                body.parse(answer.body);
                try
                {
                    // The flow is optional, so its absence leaves flowId empty and is no error.
                    // The accounts are read without such a test.
                    if (body.hasObject("flow"))
                        flowId = body.getValue("flow").getValue("flowId").getString();
                    for (const auto& account : body.getValue("accounts").getArray())
                        accounts.push_back(account.getValue("id").getString());
                    // Set only after all members were read. If one fails, ids collected before it
                    // are still passed on, so a callback must go by the code.
                    response = result(Success, "ok");
                }
                catch (const util::JSON::JSONException&)
                {
                    response = result(UnexpectedError, UNREADABLE);
                }
            }
        }
        catch (const CloudServiceException& e)
        {
            switch (e.getCode())
            {
            case 404: response = result(NoOtherPlayers, "There were no other players to match with in the lobby"); break;
            case 400: response = result(InvalidLobby, "The lobby name was invalid"); break;
            case -1: response = result(ServiceUnreachable, UNREACHABLE); break;
            // Other codes, such as 500, keep UnexpectedError with the empty message and get the
            // general text below.
            default: break;
            }
        }
        catch (const std::exception&)
        {
        }
        if (response.message.empty())
            response.message = "An unexpected error occurred while attempting to join the lobby.";
        // The slot is freed before the callback runs, so the callback may start another join at
        // once. Until this closure runs, a finished join still counts as in progress.
        post([this, callback, response, accounts, flowId] {
            lobbyName.clear();
            joinThread = nullptr;
            if (callback)
                callback(response, accounts, flowId);
        });
    }

    // Does not check that this instance is waiting in the named lobby, and leaves joinThread and
    // lobbyName as they are; a running join frees them through its own result. The callback may be
    // null, as in the call from deleteLater.
    void leave(const std::string& name, const LeaveCallback& callback)
    {
        if (leaveThread)
        {
            post([callback] {
                if (callback)
                    callback(result(AlreadyInProgress, "This instance is already leaving a lobby"));
            });
            return;
        }
        leaveThread = new lang::Thread(
            lang::Functor(lang::heldFromNow(
                [this, name, callback]
                {
                    // Kept in a variable because the error text below quotes it.
                    const std::string path = lobbyPath(name, "cancel");
                    Response response = result(UnexpectedError, "");
                    try
                    {
                        // The false makes this a GET. The answer's body is not read; returning
                        // without an exception counts as success.
                        call(identity, MatchmakerRequest(path), false);
                        response = result(Success, "ok");
                    }
                    catch (const CloudServiceException& e)
                    {
                        if (e.getCode() == -1)
                            response = result(ServiceUnreachable, UNREACHABLE);
                        else if (e.getCode() == 404)
                            response = result(InvalidLobby, "The player was not in the lobby "
                                                            "or the lobby doesn't exist");
                        else
                            response = result(UnexpectedError,
                                              "An error occurred while invoking url with method '" + path +
                                                  "'. Error message was: '" + e.what() +
                                                  "'. HTTP Response code was: " + std::to_string(e.getCode()));
                    }
                    catch (const std::exception& e)
                    {
                        response = result(UnexpectedError, e.what());
                    }
                    post(
                        [this, callback, response]
                        {
                            leaveThread = nullptr;
                            if (callback)
                                callback(response);
                        });
                })),
            true);
    }

    // Follows the same course as joinBody: an empty message means undecided, and the posted
    // closure frees the slot before it calls back.
    void fetch(const FetchCallback& callback)
    {
        if (fetchThread)
        {
            post([callback] {
                if (callback)
                    callback(result(AlreadyInProgress, "This instance is already fetching lobbies"), {});
            });
            return;
        }
        fetchThread = new lang::Thread(lang::Functor(lang::heldFromNow(
                                           [this, callback]
                                           {
                                               Response response = result(UnexpectedError, "");
                                               std::vector<std::string> names;
                                               try
                                               {
                                                   MatchmakerRequest request("lobby");
                                                   request.addHeader("Content-type: application/json");
                                                   const net::HttpResponse answer = call(identity, request, false);
                                                   util::JSON body;
                                                   body.parse(answer.body);
                                                   try
                                                   {
                                                       for (const auto& room : body.getValue("lobbyRooms").getArray())
                                                           names.push_back(room.getValue("name").getString());
                                                       // Reached only when every room had a readable name;
                                                       // names read before a failing room are still
                                                       // delivered with the error.
                                                       response = result(Success, "ok");
                                                   }
                                                   catch (const util::JSON::JSONException&)
                                                   {
                                                       response = result(UnexpectedError, UNREADABLE);
                                                   }
                                               }
                                               catch (const CloudServiceException& e)
                                               {
                                                   // Codes other than -1 are not told apart here; they
                                                   // end with the general message.
                                                   if (e.getCode() == -1)
                                                       response = result(ServiceUnreachable, UNREACHABLE);
                                               }
                                               catch (const std::exception&)
                                               {
                                               }
                                               if (response.message.empty())
                                                   response.message =
                                                       "An unexpected error occurred while retrieving the lobbies.";
                                               post(
                                                   [this, callback, response, names]
                                                   {
                                                       fetchThread = nullptr;
                                                       if (callback)
                                                           callback(response, names);
                                                   });
                                           })),
                                       true);
    }

    static void destroy(Impl* impl) { delete impl; }

    // Called once, by the public destructor. The object may already be deleted when this returns,
    // so nothing may use it afterwards.
    void deleteLater()
    {
        // Must come first: results that are pending or still to be posted, that of the leave below
        // included, must not reach callbacks of a destroyed owner.
        link = nullptr;
        // Asks the service to end the wait, so that the join worker need not sit out its whole
        // timeout.
        if (joinThread && !lobbyName.empty())
            leave(lobbyName, nullptr);
        // A handle is also set when a worker has finished but its result was not delivered.
        // Deletion then moves to a separate thread, which keeps the caller from being held up.
        if (joinThread || leaveThread || fetchThread)
            lang::Thread(lang::Functor(&Impl::destroy, this), false);
        else
            delete this;
    }

    // Not owned. Workers read it, so it has to stay valid until they have ended, which can be
    // after the public object is gone.
    HalveryIdentity* identity;
    std::string lobbyName;
    lang::event::Event<void(std::function<void()>)> event;
    lang::Ptr<lang::event::Link> link;
    // Each handle doubles as the busy flag of its operation, so it may be reset only where a new
    // start is allowed.
    lang::Ptr<lang::Thread> joinThread;
    lang::Ptr<lang::Thread> leaveThread;
    lang::Ptr<lang::Thread> fetchThread;
};

// Does not check the range itself; join has done so before calling it. The result is copied down
// to the base type, which loses nothing because MatchmakingRequest adds no fields.
HalveryRequest OnlineMatchmaker::makeJoinRequest(const std::string& lobbyName, long timeoutSeconds)
{
    MatchmakerRequest request(lobbyPath(lobbyName, "match"));
    // Both times are in milliseconds. For 30 seconds the body asks the service for 30000 and the
    // HTTP wait is 35000, so the service can answer at its limit before the client gives up.
    request.setTimeout(static_cast<int32_t>(timeoutSeconds * 1000 + 5000));
    util::JSON body;
    body["timeout"] = static_cast<int64_t>(timeoutSeconds) * 1000;
    request.setBody(JsonBody(body));
    request.addHeader("Content-type: application/json");
    return request;
}

OnlineMatchmaker::OnlineMatchmaker(HalveryIdentity* identity) : m_impl(new Impl(identity))
{
}

OnlineMatchmaker::~OnlineMatchmaker()
{
    // No delete here: Impl deletes itself, either at once or later on another thread.
    m_impl->deleteLater();
    m_impl = nullptr;
}

void OnlineMatchmaker::joinLobby(const std::string& lobbyName, long timeoutSeconds, const JoinCallback& callback)
{
    m_impl->join(lobbyName, timeoutSeconds, callback);
}

void OnlineMatchmaker::leaveLobby(const std::string& lobbyName, const LeaveCallback& callback)
{
    m_impl->leave(lobbyName, callback);
}

void OnlineMatchmaker::fetchLobbies(const FetchCallback& callback)
{
    m_impl->fetch(callback);
}

} // namespace tmv::matchmaking
