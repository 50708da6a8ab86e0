/*
 * Serves catalogue fetches in turn: a request stays at the front of the queue while a worker
 * thread gets and parses the product list, then a posted event carries the outcome to complete,
 * which removes the request, updates the list, calls back and starts a worker for the next one.
 * The worker holds the implementation only weakly, so a result that arrives after the catalogue is
 * gone is dropped. A catalogue built from JSON text takes the same path with a null identity and
 * sends no request.
 */
#include "cloud/catalog/Catalog.h"

#include "cloud/core/identity/Identity.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Thread.h"

#include <deque>
#include <optional>

namespace tmv::catalog
{

// The worker gets copies of what it reads and hands the new list back to
// the main thread, so the list and the queue are only touched there.
class CatalogImpl : public std::enable_shared_from_this<CatalogImpl>
{
public:
    CatalogImpl(Identity* identity, std::string clientBundleId)
        : identity(identity), clientBundleId(std::move(clientBundleId))
    {
    }

    void fetch(CatalogFetchRequest request)
    {
        fetchQueue.push_back(std::move(request));
        // The request being served stays queued until complete, so a size of 1 here means nothing
        // was in progress. A second fetch makes it 2 and only waits its turn.
        if (fetchQueue.size() == 1 && !completing)
            startWorker();
    }

    void startWorker()
    {
        // Needs an object already owned by a shared_ptr, which both Catalog constructors provide.
        std::weak_ptr<CatalogImpl> weak = weak_from_this();
        Identity* user = identity;
        const std::string bundle = clientBundleId;
        const std::string provider = fetchQueue.front().provider;
        lang::Ptr<lang::Thread> worker =
            new lang::Thread(lang::Functor(lang::heldFromNow([weak, user, bundle, provider]
                                                             { doNextAsyncFetch(weak, user, bundle, provider); })),
                             false);
    }

    static void doNextAsyncFetch(const std::weak_ptr<CatalogImpl>& weak, Identity* user, const std::string& bundle,
                                 const std::string& provider)
    {
        std::optional<std::vector<Product>> products;
        std::string message;
        try
        {
            products = fetchProducts(user, bundle, provider);
        }
        catch (const CloudServiceException& e)
        {
            message = e.what();
        }
        catch (const util::JSON::JSONException& e)
        {
            message = std::string("Failed to parse catalog: ") + e.what();
        }
        catch (const std::exception& e)
        {
            // Reported rather than leaving the queue stuck.
            message = e.what();
        }
        // Success and failure both have to reach complete, because nothing else takes the request
        // off the queue. The locked pointer also keeps this object alive while a callback runs,
        // even if that callback destroys its Catalog.
        lang::event::post(lang::event::EXECUTE, std::function<void()>(
                                                    [weak, products = std::move(products), message]() mutable
                                                    {
                                                        if (auto self = weak.lock())
                                                            self->complete(std::move(products), message);
                                                    }));
    }

    // Nothing (no list change) for a local catalogue.
    static std::optional<std::vector<Product>> fetchProducts(Identity* user, const std::string& bundle,
                                                             const std::string& provider)
    {
        if (!user)
            return std::nullopt;
        HalveryRequest request("catalog", "3.0", "products");
        request.addParameter({"provider", provider});
        if (!bundle.empty())
            request.addParameter({"clientBundleId", bundle});
        const net::HttpResponse response =
            executeAuthorizedGet(CloudNetworkAccessProxy::getInstance(), *user, request, Identity::RequireOwnToken);
        return parseProducts(response.body);
    }

    void complete(std::optional<std::vector<Product>> fetched, const std::string& message)
    {
        if (fetchQueue.empty())
            return;
        // Copied, since pop_front destroys the queued request and its callbacks are still to be
        // called.
        const CatalogFetchRequest request = fetchQueue.front();
        fetchQueue.pop_front();
        // A local catalogue arrives with neither a list nor a message: that counts as success, and
        // onSuccess gets the list read at construction.
        const bool succeeded = fetched.has_value() || message.empty();
        if (fetched)
            products = std::move(*fetched);
        // A fetch queued from the callback waits for this pass to start
        // its worker, so one worker serves it.
        completing = true;
        if (succeeded && request.onSuccess)
            request.onSuccess(products);
        else if (!succeeded && request.onError)
            request.onError(message);
        completing = false;
        if (!fetchQueue.empty())
            startWorker();
    }

    Identity* identity;
    std::string clientBundleId;
    std::vector<Product> products;
    std::deque<CatalogFetchRequest> fetchQueue;
    bool completing = false;
};

Catalog::Catalog(Identity* identity, const std::string& clientBundleId)
    : m_impl(std::make_shared<CatalogImpl>(identity, clientBundleId))
{
}

Catalog::Catalog(const std::string& catalogJson) : m_impl(std::make_shared<CatalogImpl>(nullptr, ""))
{
    m_impl->products = parseProducts(catalogJson);
}

// Does not wait for a running worker; its result later finds the weak pointer expired.
Catalog::~Catalog() = default;

void Catalog::fetch(const std::string& provider, const std::function<void(std::vector<Product>&)>& onSuccess,
                    const std::function<void(const std::string&)>& onError)
{
    m_impl->fetch({onSuccess, onError, provider});
}

// This is the live list, the same one onSuccess receives. The next fetch that brings a list
// replaces its contents, so references to single products must not be kept across updates.
std::vector<Product>& Catalog::getProducts()
{
    return m_impl->products;
}

} // namespace tmv::catalog
