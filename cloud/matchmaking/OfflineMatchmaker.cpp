/*
 * Reads and writes matchmaking attributes and searches for matching users over HTTP without
 * holding up the caller. Each public method copies its arguments into a task on Impl's dispatcher;
 * the task builds the request, passes it to send, and turns the answer or the exception into a
 * ResultCode. Callbacks are not run by the task but posted to Impl's event, whose listener runs
 * them. Tasks hold Impl by plain pointer, so the matchmaker's destructor leaves its deletion to
 * deleteLater.
 */
#include "cloud/matchmaking/OfflineMatchmaker.h"

#include "cloud/core/encoding/StringUtils.h"
#include "cloud/core/requests/Body.h"
#include "cloud/core/tasks/TaskDispatcher.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Exception.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/lang/Thread.h"
#include "cloud/matchmaking/internal/MatchmakingCall.h"

namespace tmv::matchmaking
{

namespace
{

const char TAG[] = "OFFLINEMATCHMAKING";
const char SOURCE[] = "cloud/matchmaking/OfflineMatchmaker";

using OfflineMatchmakerRequest = internal::MatchmakingRequest;

// Only -1 is told apart as unreachable; a 404 and a 500 both become RequestFailed. The exception
// thrown by send never carries 200, so that case can only apply to one thrown elsewhere.
OfflineMatchmaker::ResultCode resultOf(const CloudServiceException& e)
{
    if (e.getCode() == -1)
        return OfflineMatchmaker::ServiceUnreachable;
    return e.getCode() == 200 ? OfflineMatchmaker::Success : OfflineMatchmaker::RequestFailed;
}

// Only 200 counts as success.
std::string send(HalveryIdentity* identity, const HalveryRequest& request, bool post)
{
    const net::HttpResponse answer = internal::call(identity, request, post);
    // A 201 or 204 ends here too. The status becomes the exception's code, which is what resultOf
    // goes by.
    if (answer.status != 200)
        throw CloudServiceException(answer.body, answer.status);
    return answer.body;
}

} // namespace

class OfflineMatchmaker::Impl
{
public:
    explicit Impl(HalveryIdentity* identity) : dispatcher(new TaskDispatcher()), identity(identity)
    {
        // The event carries the call itself, so a single listener serves callbacks of any
        // signature.
        link = lang::event::listen(event, [](const std::function<void()>& call) { call(); });
    }

    ~Impl()
    {
        // Tasks use the event and the identity through a plain pointer to this object, so the
        // dispatcher is let go first, while those members still exist.
        dispatcher->clear();
        dispatcher = nullptr;
        link = nullptr;
    }

    // Tasks hand their result over here as a closure. It has to hold copies of the callback and
    // the result, because the task's locals may be gone when it runs.
    void post(std::function<void()> call) { lang::event::post(event, std::move(call)); }

    static void destroy(Impl* impl) { delete impl; }

    // Dropping the link at once stops posted callbacks from being run for a matchmaker that is
    // gone. The deletion itself happens on another thread, so the caller does not wait for it, and
    // this object must not be used after that thread is started.
    void deleteLater()
    {
        dispatcher->clear();
        link = nullptr;
        lang::Thread(lang::Functor(&Impl::destroy, this), false);
    }

    lang::event::Event<void(std::function<void()>)> event;
    lang::Ptr<TaskDispatcher> dispatcher;
    lang::Ptr<lang::event::Link> link;
    // Not owned. Tasks pass it to each call, so it has to stay valid for as long as they can run.
    HalveryIdentity* identity;
};

OfflineMatchmaker::OfflineMatchmaker(HalveryIdentity* identity) : m_impl(new Impl(identity))
{
}

OfflineMatchmaker::~OfflineMatchmaker()
{
    m_impl->deleteLater();
}

void OfflineMatchmaker::getAttributes(const GetAttributesCallback& callback)
{
    Impl* impl = m_impl;
    // Captures impl and not this, because the matchmaker itself may be destroyed while the task
    // exists.
    impl->dispatcher->enqueue([impl, callback] {
        try
        {
            const std::string body = send(impl->identity, OfflineMatchmakerRequest("attributes"), false);
            util::JSON answer;
            answer.parse(body);
            AttributeMap attributes;
            // An answer without an "attributes" object is still a success and gives an empty map.
            if (answer.hasObject("attributes"))
                attributes = jsonToMapOfVariant(answer.getValue("attributes").toString().c_str());
            if (callback)
                impl->post([callback, attributes] { callback(Success, attributes); });
        }
        catch (const CloudServiceException& e)
        {
            if (callback)
                impl->post([callback, code = resultOf(e)] { callback(code, AttributeMap()); });
        }
        catch (const lang::Exception&)
        {
            // These exceptions carry no status to translate, so they share one result.
            if (callback)
                impl->post([callback] { callback(RequestFailed, AttributeMap()); });
        }
    });
}

void OfflineMatchmaker::setAttributes(const AttributeMap& attributes, const SetAttributesCallback& callback)
{
    Impl* impl = m_impl;
    // Nothing is sent for an empty map, but the success is still posted, so the callback arrives
    // by the same route as after a request.
    if (attributes.empty())
    {
        lang::log::log(TAG, SOURCE, "setAttributes", __LINE__, lang::log::WARNING,
                       "setAttributes() called with zero items in attributes map. Nothing to do.");
        if (callback)
            impl->post([callback] { callback(Success); });
        return;
    }
    impl->dispatcher->enqueue([impl, attributes, callback] {
        try
        {
            OfflineMatchmakerRequest request("attributes");
            util::JSON body;
            // Wrapped in the same "attributes" member that getAttributes reads.
            body["attributes"] = variantMapToJson(attributes);
            request.setBody(JsonBody(body));
            request.addHeader("Content-type: application/json");
            // The answer's text is not used: returning without an exception is the success.
            send(impl->identity, request, true);
            if (callback)
                impl->post([callback] { callback(Success); });
        }
        catch (const CloudServiceException& e)
        {
            lang::log::log(TAG, SOURCE, "operator()", __LINE__, lang::log::ERROR, "setAttributes() error: %s",
                           e.what());
            if (callback)
                impl->post([callback, code = resultOf(e)] { callback(code); });
        }
        catch (const lang::Exception&)
        {
            if (callback)
                impl->post([callback] { callback(RequestFailed); });
        }
    });
}

void OfflineMatchmaker::matchUsers(const std::string& matchName, const AttributeMap& arguments,
                                   const MatchUsersCallback& callback, int32_t amount)
{
    Impl* impl = m_impl;
    impl->dispatcher->enqueue([impl, matchName, arguments, callback, amount] {
        try
        {
            // One path segment, whatever the name holds.
            OfflineMatchmakerRequest request("match/" + urlEncode(matchName));
            util::JSON body;
            body["arguments"] = variantMapToJson(arguments);
            // A negative amount is sent as 0; other values go out unchanged.
            body["amount"] = amount < 0 ? 0 : amount;
            request.setBody(JsonBody(body));
            request.addHeader("Content-type: application/json");
            const std::string text = send(impl->identity, request, true);
            // Without a callback the search has still been sent, but its answer is not parsed.
            if (!callback)
                return;
            // The answer is parsed when the posted call runs, outside the reach of the task's
            // catch clauses, so the closure needs its own try.
            impl->post([callback, text] {
                std::vector<std::string> ids;
                try
                {
                    util::JSON answer;
                    answer.parse(text);
                    for (const auto& account : answer.getValue("accounts").getArray())
                        ids.push_back(account.getValue("id").getString());
                }
                catch (const util::JSON::JSONException&)
                {
                    // One unreadable account fails the whole answer: ids collected before it are
                    // dropped.
                    callback(RequestFailed, {});
                    return;
                }
                // Outside the try, so a JSONException thrown by the callback is not mistaken for a
                // bad answer and reported a second time.
                callback(Success, ids);
            });
        }
        catch (const CloudServiceException& e)
        {
            lang::log::log(TAG, SOURCE, "operator()", __LINE__, lang::log::ERROR, "matchUsers() error: %s", e.what());
            if (callback)
                impl->post([callback, code = resultOf(e)] { callback(code, {}); });
        }
        catch (const lang::Exception&)
        {
            if (callback)
                impl->post([callback] { callback(RequestFailed, {}); });
        }
    });
}

} // namespace tmv::matchmaking
