#include "cloud/payment/Payment.h"

#include "cloud/core/identity/IdentityLevel2.h"
#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/lang/Thread.h"
#include "cloud/framework/util/RegistryAccessor.h"
#include "cloud/payment/internal/PaymentImpl.h"

#include <algorithm>

namespace tmv::payment
{

namespace
{

const char TAG[] = "Halvery/Payment";
const char SOURCE[] = "cloud/payment/Payment";

void eraseFirst(std::vector<std::string>& list, const std::string& item)
{
    auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end())
        list.erase(found);
}

} // namespace

// --- PurchaseInfo

PurchaseInfo::PurchaseInfo(const Purchase& purchase) : m_purchase(new Purchase(purchase)) {}
PurchaseInfo::~PurchaseInfo() = default;
const std::string& PurchaseInfo::getTransactionId() const { return m_purchase->getTransactionId(); }
const std::string& PurchaseInfo::getProductId() const { return m_purchase->getProductId(); }
const std::string& PurchaseInfo::getReceiptId() const { return m_purchase->getReceiptId(); }
const std::string& PurchaseInfo::getPurchaseId() const { return m_purchase->getPurchaseId(); }
const std::string& PurchaseInfo::getVoucherId() const { return m_purchase->getVoucherId(); }
TransactionStatus PurchaseInfo::getStatus() const { return m_purchase->getStatus(); }

// --- construction

PaymentImpl::PaymentImpl(Identity* identity, const std::string& clientBundleId, const std::string& providerName)
    : capabilities(dynamic_cast<IdentityLevel2*>(identity) ? Payment::HAS_WALLET : 0), identity(identity),
      clientBundleId(clientBundleId), providerName(providerName)
{
    fullCatalog = std::make_unique<catalog::Catalog>(identity, "");
    catalog = std::make_unique<catalog::Catalog>(identity, clientBundleId);
    broker = new PaymentBroker(identity);
    handler = new CloudPurchaseHandler(broker.get());
}

PaymentImpl::PaymentImpl(const std::string& catalogJson, const std::string& clientBundleId,
                         const std::string& providerName)
    : capabilities(Payment::LOCAL), clientBundleId(clientBundleId), providerName(providerName)
{
    catalog = std::make_unique<catalog::Catalog>(catalogJson);
    handler = new LocalPurchaseHandler;
}

void PaymentImpl::build()
{
    provider = PaymentProvider::getProvider(providerName, catalog.get());
    queue = new PaymentQueue(this, provider.get(), handler.get());
}

PaymentImpl::~PaymentImpl()
{
    wallet.reset();
    if (queue)
        queue->detach();
    if (provider)
    {
        provider->setPurchaseListener(nullptr);
        PaymentProvider::removeProvider(provider.get());
    }
    provider = nullptr;
    queue = nullptr;
    catalog.reset();
}

void PaymentImpl::post(std::function<void(PaymentImpl&)> call)
{
    std::weak_ptr<PaymentImpl> weak = weak_from_this();
    lang::event::post(lang::event::EXECUTE, std::function<void()>(
                                                [weak, call]
                                                {
                                                    if (auto self = weak.lock())
                                                        call(*self);
                                                }));
}

bool PaymentImpl::startWorker(std::function<void()> body)
{
    try
    {
        lang::Ptr<lang::Thread> worker = new lang::Thread(lang::Functor(lang::heldFromNow(std::move(body))), false);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// --- initialisation

void PaymentImpl::onPaymentError(int code, const std::string& message)
{
    initializing = false;
    postCallback(onError, code, message);
}

int PaymentImpl::initialize(const Payment::TextCallback& onInitializedCallback,
                            const Payment::ErrorCallback& onErrorCallback,
                            const Payment::StatusCallback& onPurchaseStatusCallback)
{
    if (initializing)
        return Payment::Busy;
    if (!onInitializedCallback || !onErrorCallback || !onPurchaseStatusCallback)
        return Payment::MissingCallback;
    try
    {
        onInitialized = onInitializedCallback;
        onError = onErrorCallback;
        onPurchaseStatus = onPurchaseStatusCallback;
        initialized = false;
        initializing = true;
        purchaseCallbacks.clear();
        initializeProvider();
        return Payment::Success;
    }
    catch (const std::exception&)
    {
        initializing = false;
        return Payment::UnexpectedError;
    }
}

void PaymentImpl::initializeProvider()
{
    if (!provider)
    {
        onPaymentError(Payment::ProviderNotAvailable, "Payment provider is not available.");
        return;
    }
    try
    {
        queue->loadTransactions();
        provider->setPurchaseListener(queue.get());
        std::weak_ptr<PaymentImpl> weak = weak_from_this();
        provider->initialize(identity,
                             [weak](PaymentProvider* p, PaymentProvider::Status status)
                             {
                                 if (auto self = weak.lock())
                                     self->onProviderStatus(p, status);
                             });
    }
    catch (const std::exception& e)
    {
        onPaymentError(Payment::UnexpectedError, e.what());
    }
}

void PaymentImpl::onProviderStatus(PaymentProvider*, PaymentProvider::Status status)
{
    switch (status)
    {
    case PaymentProviderListener::Initialized:
        try
        {
            queue->start();
        }
        catch (const std::exception& e)
        {
            onPaymentError(Payment::UnexpectedError, e.what());
        }
        break;
    case PaymentProviderListener::CatalogError:
        onPaymentError(Payment::CatalogError, "Failed to load catalog.");
        break;
    case PaymentProviderListener::LoginCanceled:
        onPaymentError(Payment::LoginCanceled, "Login canceled by user.");
        break;
    case PaymentProviderListener::LoginFailed:
        onPaymentError(Payment::LoginFailed, "Login failed");
        break;
    default:
        onPaymentError(Payment::UnexpectedError, "Failed to select an initialized provider.");
        break;
    }
}

void PaymentImpl::onPaymentQueueReady(bool purchasesAllowed)
{
    try
    {
        onPaymentProviderSelected(provider->getName());
    }
    catch (const std::exception&)
    {
        onPaymentError(Payment::NotInitialized, "Failed to select provider.");
    }
    if (!purchasesAllowed)
        onPurchaseLimitExceeded();
}

void PaymentImpl::onPurchaseLimitExceeded()
{
    onPaymentError(Payment::PurchaseLimitExceeded, "User purchase limit exceeded");
}

void PaymentImpl::onPaymentProviderSelected(const std::string& name)
{
    initialized = false;
    cacheProviderProducts();
    if (wallet && wallet->getProvider() != name)
        wallet.reset();
    if ((capabilities & Payment::HAS_WALLET) && !wallet)
        wallet = std::make_unique<wallet::Wallet>(dynamic_cast<IdentityLevel2*>(identity), name);

    if (provider->supportsRestore(false))
    {
        capabilities |= Payment::CAN_RESTORE;
        if (provider->keepsPurchases())
            capabilities |= Payment::KEEPS_PURCHASES;
        else
        {
            try
            {
                startProviderRestore();
            }
            catch (const std::exception& e)
            {
                initializing = false;
                postCallback(onError, static_cast<int>(Payment::RestoreFailed), std::string(e.what()));
            }
            return;
        }
    }
    if (!(capabilities & Payment::HAS_WALLET))
    {
        initialized = true;
        initializing = false;
        postCallback(onInitialized, name);
        return;
    }
    fetchWalletThen(onInitialized, onError, true);
}

// Fetches the wallet; on success either completes the initialisation
// (vouchers consumed again, reward products fetched) or reports a refresh.
void PaymentImpl::fetchWalletThen(const Payment::TextCallback& onSuccess, const Payment::ErrorCallback& onFailure,
                                  bool completeInitialization)
{
    std::weak_ptr<PaymentImpl> weak = weak_from_this();
    try
    {
        wallet->fetch(
            [weak, onSuccess, onFailure, completeInitialization](const std::vector<wallet::Balance>&,
                                                                 const std::vector<wallet::Voucher>&)
            {
                auto self = weak.lock();
                if (!self)
                    return;
                if (!completeInitialization)
                {
                    self->onWalletFetched(onSuccess);
                    return;
                }
                self->initialized = true;
                self->consumePendingVouchers();
                self->initializing = false;
                const std::string name = self->wallet ? self->wallet->getProvider() : self->providerName;
                self->fullCatalog->fetch(
                    "Reward",
                    [weak, onSuccess, name](std::vector<catalog::Product>&)
                    {
                        if (auto live = weak.lock())
                            live->postCallback(onSuccess, name);
                    },
                    [weak, onFailure](const std::string& message)
                    {
                        if (auto live = weak.lock())
                            live->postCallback(onFailure, static_cast<int>(Payment::CatalogError), message);
                    });
            },
            [weak, onFailure](int code, const std::string& message)
            {
                if (auto self = weak.lock())
                    self->onWalletError(onFailure, code, message, Payment::WalletError);
            });
    }
    catch (const std::exception& e)
    {
        initializing = false;
        postCallback(onFailure ? onFailure : onError, static_cast<int>(Payment::WalletError), std::string(e.what()));
    }
}

void PaymentImpl::onWalletError(const Payment::ErrorCallback& callback, int, const std::string& message,
                                int errorStatus)
{
    initializing = false;
    postCallback(callback ? callback : onError, errorStatus, message);
}

void PaymentImpl::onWalletFetched(const Payment::TextCallback& callback)
{
    if (!initialized)
    {
        initialized = true;
        consumePendingVouchers();
    }
    initializing = false;
    const std::string name = wallet ? wallet->getProvider() : providerName;
    postCallback(callback ? callback : onInitialized, name);
}

void PaymentImpl::consumePendingVouchers()
{
    if (!wallet)
        return;
    for (const std::string& id : wallet->getPendingConsumes())
    {
        const auto& vouchers = wallet->getVouchers();
        auto found = std::find_if(vouchers.begin(), vouchers.end(), [&id](const wallet::Voucher& v)
                                  { return v.getId() == id && v.getSourceType() == wallet::Voucher::Reward; });
        if (found != vouchers.end())
            consumeVoucher(*found, nullptr, nullptr);
        else
            wallet->removePendingConsume(id);
    }
}

void PaymentImpl::cacheProviderProducts()
{
    util::JSON products(util::JSON::ArrayType{});
    for (const catalog::Product& product : provider->getProducts())
        products.getArray().push_back(product.toJSON());
    util::RegistryAccessor accessor;
    util::JSON& entry = accessor.getRegistry()["com.norvash.payment"][clientBundleId + ":" + provider->getName()];
    entry = util::JSON();
    entry["products"] = products;
}

// --- purchases

int PaymentImpl::purchase(const catalog::Product& product, const Payment::StatusCallback& onSuccess,
                          const std::function<void(int, const PurchaseInfo&)>& onFailure, std::string& transactionId,
                          const Payment::StatusCallback& onStatus)
{
    if (!provider || !initialized)
        return Payment::NotInitialized;
    if (!onSuccess || !onFailure)
        return Payment::MissingCallback;
    if (!isEnabled())
        return Payment::PaymentsDisabled;
    try
    {
        const std::string id = buy(product.getId());
        if (id == product.getId())
            return Payment::ProductNotFound;
        purchaseCallbacks[id] = {onSuccess, onFailure, onStatus ? onStatus : onPurchaseStatus};
        transactionId = id;
        return Payment::Success;
    }
    catch (const std::exception&)
    {
        return Payment::PurchaseStartFailed;
    }
}

std::string PaymentImpl::buy(const std::string& productId)
{
    lang::log::log(TAG, SOURCE, "buy", __LINE__, lang::log::INFO, "Purchasing product '%s'", productId.c_str());
    for (const catalog::Product& product : provider->getProducts())
    {
        if (product.getId() == productId)
        {
            const catalog::Product copy = product;
            return queue->buy(provider.get(), copy);
        }
    }
    onPaymentTransactionUpdated(Purchase(PURCHASE_FAILED, productId));
    return productId;
}

void PaymentImpl::onPaymentTransactionUpdated(const Purchase& purchase)
{
    lang::log::log(TAG, SOURCE, "onPaymentTransactionUpdated", __LINE__, lang::log::INFO,
                   "Status for product '%s' (%s) changed to '%s'", purchase.getProductId().c_str(),
                   purchase.getReceiptId().c_str(), statusToString(purchase.getStatus()).c_str());
    const TransactionStatus status = purchase.getStatus();
    if (restoring && (status == PURCHASE_SUCCEEDED || status == PURCHASE_RESTORED))
    {
        const std::string& key = purchase.getPurchaseId();
        if (restoreExpected.empty())
            restoreEarly.push_back(key);
        else if (std::find(restoreExpected.begin(), restoreExpected.end(), key) != restoreExpected.end())
        {
            eraseFirst(restoreExpected, key);
            onPurchaseStatusChanged(purchase);
            if (restoreExpected.empty())
            {
                restoring = false;
                onRestoreDone(true);
            }
            return;
        }
    }
    onPurchaseStatusChanged(purchase);
}

void PaymentImpl::onPurchaseStatusChanged(const Purchase& purchase)
{
    Payment::StatusCallback statusCallback = onPurchaseStatus;
    Payment::StatusCallback successCallback;
    std::function<void(int, const PurchaseInfo&)> errorCallback;
    auto entry = purchaseCallbacks.find(purchase.getTransactionId());
    if (entry != purchaseCallbacks.end())
    {
        if (entry->second.onSuccess)
            successCallback = entry->second.onSuccess;
        if (entry->second.onError)
            errorCallback = entry->second.onError;
        if (entry->second.onStatus)
            statusCallback = entry->second.onStatus;
    }
    const PurchaseInfo info(purchase);
    const TransactionStatus status = purchase.getStatus();
    postCallback(statusCallback, info);
    if (status == PURCHASE_SUCCEEDED)
        postCallback(successCallback, info);
    else if (status == PURCHASE_FAILED || status == PURCHASE_CANCELED)
        postCallback(errorCallback, static_cast<int>(status), info);
    if (entry != purchaseCallbacks.end() && status != PURCHASE_PENDING && status != PURCHASE_WAITING)
        purchaseCallbacks.erase(entry);
}

// --- restore

int PaymentImpl::restore(const Payment::TextCallback& onSuccess, const Payment::ErrorCallback& onFailure,
                         const Payment::StatusCallback& onPurchase)
{
    if (!provider || !initialized)
        return Payment::NotInitialized;
    if (initializing)
        return Payment::Busy;
    initializing = true;
    restoreSuccess = onSuccess;
    restoreError = onFailure;
    onPurchaseStatus = onPurchase;
    if (restoring)
    {
        lang::log::log(TAG, SOURCE, "restore", __LINE__, lang::log::ERROR,
                       "Attempt to restore when previous restore request is not finished");
        initializing = false;
        return Payment::RestoreFailed;
    }
    try
    {
        restoring = true;
        restoreExpected.clear();
        restoreEarly.clear();
        startProviderRestore();
        return Payment::Success;
    }
    catch (const std::exception&)
    {
        // The tracking started above would block every later restore.
        restoring = false;
        initializing = false;
        return Payment::RestoreFailed;
    }
}

void PaymentImpl::startProviderRestore()
{
    std::weak_ptr<PaymentImpl> weak = weak_from_this();
    provider->restore(
        [weak](PaymentProvider* p, const std::vector<std::string>& ids)
        {
            if (auto self = weak.lock())
                self->onProviderRestoreDone(p, ids);
        },
        [weak](PaymentProvider* p)
        {
            if (auto self = weak.lock())
                self->onProviderRestoreFailed(p);
        });
}

void PaymentImpl::onProviderRestoreDone(PaymentProvider*, const std::vector<std::string>& purchaseIds)
{
    restoreExpected = purchaseIds;
    for (const std::string& id : restoreEarly)
        eraseFirst(restoreExpected, id);
    restoreEarly.clear();
    if (restoreExpected.empty())
    {
        restoring = false;
        onRestoreDone(true);
    }
}

void PaymentImpl::onProviderRestoreFailed(PaymentProvider*)
{
    restoring = false;
    onRestoreDone(false);
}

void PaymentImpl::onRestoreDone(bool success)
{
    if (success && wallet)
    {
        try
        {
            fetchWalletThen(restoreSuccess, restoreError, false);
            return;
        }
        catch (const std::exception& e)
        {
            initializing = false;
            postCallback(restoreError ? restoreError : onError, static_cast<int>(Payment::WalletError),
                         std::string(e.what()));
            return;
        }
    }
    initializing = false;
    if (success)
    {
        initialized = true;
        postCallback(restoreSuccess ? restoreSuccess : onInitialized, providerName);
        return;
    }
    postCallback(restoreError ? restoreError : onError, static_cast<int>(Payment::RestoreFailed),
                 std::string("Failed to restore purchases from provider."));
}

// --- wallet

int PaymentImpl::fetchWallet(const Payment::TextCallback& onSuccess, const Payment::ErrorCallback& onFailure)
{
    if (!identity || !(capabilities & Payment::HAS_WALLET))
        return Payment::NoWallet;
    if (!provider || !initialized || !wallet)
        return Payment::NotInitialized;
    try
    {
        // The wallet runs its requests on a worker of its own.
        fetchWalletThen(onSuccess, onFailure, false);
        return Payment::Success;
    }
    catch (const std::exception&)
    {
        return Payment::WalletError;
    }
}

int PaymentImpl::consumeVoucher(const wallet::Voucher& voucher, const Payment::TextCallback& onSuccess,
                                const Payment::ErrorCallback& onFailure)
{
    if (!identity || !(capabilities & Payment::HAS_WALLET))
        return Payment::NoWallet;
    if (!wallet || !initialized)
        return Payment::NotInitialized;
    try
    {
        const std::string id = voucher.getId();
        wallet->addPendingConsume(id);
        std::weak_ptr<PaymentImpl> weak = weak_from_this();
        wallet->consume(
            id,
            [weak, onSuccess](const std::string& voucherId, const std::vector<wallet::Voucher>&)
            {
                auto self = weak.lock();
                if (!self)
                    return;
                if (self->wallet)
                    self->wallet->removePendingConsume(voucherId);
                self->postCallback(onSuccess ? onSuccess : self->onInitialized, voucherId);
            },
            [weak, onFailure](int code, const std::string& text)
            {
                auto self = weak.lock();
                if (!self)
                    return;
                if (code >= 200 && code <= 406 && self->wallet)
                    self->wallet->removePendingConsume(text);
                self->postCallback(onFailure ? onFailure : self->onError, static_cast<int>(Payment::ConsumeFailed),
                                   text);
            });
        return Payment::Success;
    }
    catch (const std::exception&)
    {
        return Payment::ConsumeFailed;
    }
}

// --- queries

bool PaymentImpl::isEnabled() const
{
    if (!provider || !initialized)
        return false;
    try
    {
        return provider->canMakePayments();
    }
    catch (const std::exception&)
    {
        return false;
    }
}

float PaymentImpl::getPurchaseLimit() const
{
    const float limit = queue ? queue->purchaseLimit : 300.0f;
    return wallet ? std::min(limit, wallet->getAvailableLimit()) : limit;
}

// --- Payment

Payment::Payment(Identity* identity, const std::string& clientBundleId, const std::string& providerName)
    : m_impl(std::make_shared<PaymentImpl>(identity, clientBundleId, providerName))
{
    m_impl->build();
}

Payment::Payment(const std::string& catalogJson, const std::string& clientBundleId, const std::string& providerName)
    : m_impl(std::make_shared<PaymentImpl>(catalogJson, clientBundleId, providerName))
{
    m_impl->build();
}

Payment::~Payment() = default;

bool Payment::isSupported() { return PaymentProvider::isSupported(); }
std::vector<std::string> Payment::getProviders() { return PaymentProvider::getProviderNames(); }

int Payment::initialize(const TextCallback& onInitialized, const ErrorCallback& onError,
                        const StatusCallback& onPurchaseStatus)
{
    return m_impl->initialize(onInitialized, onError, onPurchaseStatus);
}

int Payment::purchase(const catalog::Product& product, const StatusCallback& onSuccess,
                      const std::function<void(int, const PurchaseInfo&)>& onError, std::string& transactionId,
                      const StatusCallback& onStatus)
{
    return m_impl->purchase(product, onSuccess, onError, transactionId, onStatus);
}

int Payment::restore(const TextCallback& onSuccess, const ErrorCallback& onError, const StatusCallback& onStatus)
{
    return m_impl->restore(onSuccess, onError, onStatus);
}

int Payment::fetchWallet(const TextCallback& onSuccess, const ErrorCallback& onError)
{
    return m_impl->fetchWallet(onSuccess, onError);
}

int Payment::consumeVoucher(const wallet::Voucher& voucher, const TextCallback& onSuccess,
                            const ErrorCallback& onError)
{
    return m_impl->consumeVoucher(voucher, onSuccess, onError);
}

int Payment::verifyRewardCode(const std::string& code, const TextCallback& onSuccess, const ErrorCallback& onError)
{
    return m_impl->verifyRewardCode(code, onSuccess, onError);
}

int Payment::redeem(const std::string& code,
                    const std::function<void(const std::string&, const std::string&)>& onSuccess,
                    const ErrorCallback& onError)
{
    return m_impl->redeem(code, onSuccess, onError);
}

int Payment::verifyRewardRule(const std::string& rewardId,
                              const std::function<void(const std::string&, int)>& onSuccess,
                              const ErrorCallback& onError)
{
    return m_impl->verifyRewardRule(rewardId, onSuccess, onError);
}

int Payment::sendToAnotherAccount(const std::string& rewardId, const std::string& targetAccountId,
                                  const TextCallback& onSuccess, const ErrorCallback& onError)
{
    return m_impl->sendToAnotherAccount(rewardId, targetAccountId, onSuccess, onError);
}

std::vector<catalog::Product> Payment::getProducts() const
{
    if (!m_impl->provider || !m_impl->initialized)
        return {};
    return m_impl->provider->getProducts();
}

std::vector<catalog::Product> Payment::getAllProducts() const
{
    return m_impl->fullCatalog ? m_impl->fullCatalog->getProducts() : std::vector<catalog::Product>();
}

std::vector<wallet::Voucher> Payment::getVouchers() const
{
    return m_impl->wallet ? m_impl->wallet->getVouchers() : std::vector<wallet::Voucher>();
}

bool Payment::isInitialized() const { return m_impl->initialized; }
bool Payment::isEnabled() const { return m_impl->isEnabled(); }
int Payment::getCapabilities() const { return m_impl->capabilities; }
std::string Payment::getCurrentProvider() const { return m_impl->provider ? m_impl->provider->getName() : ""; }
float Payment::getPurchaseLimit() const { return m_impl->getPurchaseLimit(); }

} // namespace tmv::payment
