/*
 * Queues wallet operations and runs them one at a time against the wallet service. The handle
 * forwards to a shared WalletImpl; fetch and consume add an entry, and the front entry stays in
 * place while its worker asks the service and parses the answer into a WalletUpdate. The worker
 * posts that update as an event, and complete then removes the entry, starts the next one, applies
 * the update and calls back. One recursive mutex guards the queue and the released flag.
 * Destroying the handle empties the queue, which is how late workers and completions know to stop.
 */
#include "cloud/wallet/Wallet.h"

#include "cloud/core/identity/IdentityLevel2.h"
#include "cloud/core/requests/Body.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Thread.h"
#include "cloud/wallet/internal/WalletImpl.h"

namespace tmv::wallet
{

namespace
{

class WalletRequest : public HalveryRequest
{
public:
    explicit WalletRequest(const std::string& path) : HalveryRequest("wallet", "3.0", path) {}
};

// Runs the request, turning an unreadable answer into code -4.
template <class Send>
void guarded(Send send)
{
    try
    {
        send();
    }
    catch (const util::JSON::JSONException& e)
    {
        throw CloudServiceException(std::string("Response JSON parsing failed: ") + e.what(), -4);
    }
}

// Tells whether a failed consume is asked again. Codes 200 to 406 count as a definite answer, so
// 404 and 406 are reported, while 407, 500 and the -4 of an unreadable answer are retried.
bool isRetried(int code)
{
    return code < 200 || code > 406;
}

} // namespace

// --- the handle

Wallet::Wallet(IdentityLevel2* identity, const std::string& provider)
    : m_impl(std::make_shared<WalletImpl>(identity, provider))
{
}

// Dropping m_impl alone would stop nothing, since a running worker or a posted completion may hold
// it too; release tells them that the handle is gone.
Wallet::~Wallet()
{
    m_impl->release();
}

void Wallet::fetch(const FetchCallback& onSuccess, const ErrorCallback& onError)
{
    m_impl->fetch(onSuccess, onError);
}

void Wallet::consume(const std::string& voucherId, const ConsumeCallback& onSuccess, const ErrorCallback& onError)
{
    m_impl->consume(voucherId, onSuccess, onError);
}

// The reference is to the list that apply overwrites, so copy whatever must outlast the next
// answer.
const std::vector<Voucher>& Wallet::getVouchers() const
{
    return m_impl->vouchers;
}

const std::string& Wallet::getProvider() const
{
    return m_impl->provider;
}

float Wallet::getAvailableLimit() const
{
    return m_impl->availableLimit;
}

std::vector<std::string> Wallet::getPendingConsumes()
{
    return WalletImpl::loadPendingConsumes();
}

// consume itself neither adds nor removes ids here; keeping the list in step with the requests is
// up to the caller.
void Wallet::addPendingConsume(const std::string& voucherId)
{
    WalletImpl::addPendingConsume(voucherId);
}

void Wallet::removePendingConsume(const std::string& voucherId)
{
    WalletImpl::removePendingConsume(voucherId);
}

// --- queue and workers

WalletImpl::WalletImpl(IdentityLevel2* identity, const std::string& provider) : provider(provider), identity(identity)
{
}

void WalletImpl::fetch(const Wallet::FetchCallback& onSuccess, const Wallet::ErrorCallback& onError)
{
    WalletCallbacks callbacks;
    callbacks.fetchCallback = onSuccess;
    callbacks.errorCallback = onError;
    enqueue(Fetch, callbacks);
}

void WalletImpl::consume(const std::string& voucherId, const Wallet::ConsumeCallback& onSuccess,
                         const Wallet::ErrorCallback& onError)
{
    WalletCallbacks callbacks;
    callbacks.consumeCallback = onSuccess;
    callbacks.errorCallback = onError;
    callbacks.voucherId = voucherId;
    enqueue(Consume, callbacks);
}

void WalletImpl::enqueue(WalletAsyncRequest kind, const WalletCallbacks& callbacks)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_released)
        return;
    m_queue.emplace_back(kind, callbacks);
    // The running entry stays at the front until complete removes it. A size of 1 therefore means
    // nothing was running and this entry has to be started here; with 2 or more, complete starts
    // it in its turn.
    if (m_queue.size() == 1)
        startNextRequest();
}

void WalletImpl::release()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Clearing the queue is not enough: a retry that still gets hold of this object calls consume,
    // and the flag keeps enqueue from filling the queue again.
    m_released = true;
    m_queue.clear();
}

void WalletImpl::startNextRequest()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_queue.empty())
        return;
    const WalletAsyncRequest kind = m_queue.front().first;
    if (kind != Fetch && kind != Consume)
        return;
    // The worker gets its own reference and copies of the entry's data, so the handle may go and
    // the queue may be cleared before it runs. shared_from_this relies on the handle having
    // created this object with make_shared.
    std::shared_ptr<WalletImpl> self = shared_from_this();
    const std::string voucherId = m_queue.front().second.voucherId;
    lang::Ptr<lang::Thread> worker = new lang::Thread(
        lang::Functor(lang::heldFromNow([self, kind, voucherId] { self->doNext(kind, voucherId); })), false);
}

void WalletImpl::doNext(WalletAsyncRequest kind, const std::string& voucherId)
{
    // The lock is kept until the answer is in, so a fetch, a consume or the handle's destructor on
    // another thread waits for the exchange to end. If release got the lock first, the queue is
    // empty and nothing is sent.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_queue.empty())
        return;
    bool succeeded = true;
    int code = 0;
    std::string message;
    WalletUpdate update;
    // JSON exceptions arrive here already turned into CloudServiceException by guarded, so one
    // handler covers service errors and unreadable answers.
    try
    {
        update = kind == Fetch ? requestState() : requestConsume(voucherId);
    }
    catch (const CloudServiceException& e)
    {
        succeeded = false;
        code = e.getCode();
        message = e.what();
    }
    std::shared_ptr<WalletImpl> self = shared_from_this();
    lang::event::post(lang::event::EXECUTE,
                      std::function<void()>([self, succeeded, code, message, update]
                                            { self->complete(succeeded, code, message, update); }));
}

WalletUpdate WalletImpl::requestState()
{
    WalletRequest request("state");
    request.addParameter({"provider", provider});
    WalletUpdate update;
    guarded(
        [&]
        {
            const net::HttpResponse response = executeAuthorizedGet(CloudNetworkAccessProxy::getInstance(),
                                                                    *identity, request, Identity::RequireOwnToken);
            update = parseState(response.body);
        });
    return update;
}

WalletUpdate WalletImpl::requestConsume(const std::string& voucherId)
{
    WalletRequest request("consume");
    WalletUpdate update;
    guarded(
        [&]
        {
            util::JSON body;
            body["id"] = voucherId;
            body["provider"] = provider;
            request.setBody(JsonBody(body));
            const net::HttpResponse response = executeAuthorizedSend(CloudNetworkAccessProxy::getInstance(),
                                                                     *identity, request, Identity::RequireOwnToken);
            update = parseState(response.body);
        });
    return update;
}

void WalletImpl::complete(bool succeeded, int code, const std::string& message, const WalletUpdate& update)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_queue.empty())
        return; // the wallet went while this request ran
    const WalletAsyncRequest kind = m_queue.front().first;
    // Copied, because pop_front destroys the entry while its callbacks are still needed below.
    const WalletCallbacks callbacks = m_queue.front().second;
    m_queue.pop_front();
    // Starting the next worker before the callbacks run keeps the order: it waits for the lock
    // held here, and a request made inside a callback either joins the queue behind it or, with
    // the queue empty, starts itself.
    if (!m_queue.empty())
        startNextRequest();
    if (succeeded)
    {
        apply(update);
        if (kind == Fetch && callbacks.fetchCallback)
            callbacks.fetchCallback(balances, vouchers);
        else if (kind == Consume && callbacks.consumeCallback)
            callbacks.consumeCallback(callbacks.voucherId, vouchers);
        return;
    }
    if (kind == Consume && isRetried(code))
    {
        // A weak reference, so that a waiting retry does not keep a destroyed wallet alive for 30
        // seconds.
        std::weak_ptr<WalletImpl> weak = weak_from_this();
        lang::event::postDelay(CONSUME_RETRY_SECONDS, lang::event::EXECUTE,
                               std::function<void()>(
                                   [weak, callbacks]
                                   {
                                       if (std::shared_ptr<WalletImpl> self = weak.lock())
                                           self->consume(callbacks.voucherId, callbacks.consumeCallback,
                                                         callbacks.errorCallback);
                                   }));
        return;
    }
    if (callbacks.errorCallback)
        callbacks.errorCallback(code, kind == Consume ? callbacks.voucherId : message);
}

} // namespace tmv::wallet
