/*
 * Declares the object behind the payment service, which joins the catalogue, wallet, broker, queue
 * and provider and keeps the caller's callbacks until their answers come. Results arrive from two
 * sides: the queue through the PaymentQueueListener overrides and the provider through the
 * onProvider methods. Work meant for the main thread is posted to the event queue, through post
 * when it needs this object and through postCallback when it only calls the caller back. An
 * instance must be held by a shared_ptr before build is called.
 */
#pragma once

#include "cloud/catalog/Catalog.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/payment/Payment.h"
#include "cloud/payment/PaymentBroker.h"
#include "cloud/payment/PaymentProvider.h"
#include "cloud/payment/PaymentQueue.h"
#include "cloud/payment/PurchaseHandler.h"
#include "cloud/wallet/Wallet.h"

#include <map>
#include <memory>

namespace tmv::payment
{

// shared_from_this does not work inside a constructor, because no shared_ptr owns the object yet;
// that is why construction and build are separate steps.
class PaymentImpl final : public PaymentQueueListener, public std::enable_shared_from_this<PaymentImpl>
{
public:
    PaymentImpl(Identity* identity, const std::string& clientBundleId, const std::string& providerName);
    PaymentImpl(const std::string& catalogJson, const std::string& clientBundleId, const std::string& providerName);
    ~PaymentImpl();

    // The parts that need shared_from_this.
    void build();

    int initialize(const Payment::TextCallback& onInitialized, const Payment::ErrorCallback& onError,
                   const Payment::StatusCallback& onPurchaseStatus);
    // transactionId is an output: the int result leaves no other way to hand the id back from the
    // call itself.
    int purchase(const catalog::Product& product, const Payment::StatusCallback& onSuccess,
                 const std::function<void(int, const PurchaseInfo&)>& onError, std::string& transactionId,
                 const Payment::StatusCallback& onStatus);
    int restore(const Payment::TextCallback& onSuccess, const Payment::ErrorCallback& onError,
                const Payment::StatusCallback& onPurchaseStatus);
    int fetchWallet(const Payment::TextCallback& onSuccess, const Payment::ErrorCallback& onError);
    int consumeVoucher(const wallet::Voucher& voucher, const Payment::TextCallback& onSuccess,
                       const Payment::ErrorCallback& onError);
    int verifyRewardCode(const std::string& code, const Payment::TextCallback& onSuccess,
                         const Payment::ErrorCallback& onError);
    int redeem(const std::string& code, const std::function<void(const std::string&, const std::string&)>& onSuccess,
               const Payment::ErrorCallback& onError);
    int verifyRewardRule(const std::string& rewardId, const std::function<void(const std::string&, int)>& onSuccess,
                         const Payment::ErrorCallback& onError);
    int sendToAnotherAccount(const std::string& rewardId, const std::string& targetAccountId,
                             const Payment::TextCallback& onSuccess, const Payment::ErrorCallback& onError);

    bool isEnabled() const;
    float getPurchaseLimit() const;

    // PaymentQueueListener
    void onPaymentQueueReady(bool purchasesAllowed) override;
    void onPaymentTransactionUpdated(const Purchase& purchase) override;
    void onPurchaseLimitExceeded() override;

    // Provider callbacks.
    void onProviderStatus(PaymentProvider* provider, PaymentProvider::Status status);
    // Purchases can be reported before their ids arrive here: StorePaymentProvider calls
    // purchaseDone for each restored transaction and passes the collected ids only when the store
    // says the restore is finished. Code that matches the two must cope with either coming first.
    void onProviderRestoreDone(PaymentProvider* provider, const std::vector<std::string>& purchaseIds);
    void onProviderRestoreFailed(PaymentProvider* provider);

    int capabilities = 0;
    bool initialized = false;
    bool initializing = false;
    // A plain pointer, unlike the owning handles below; it is null until set.
    Identity* identity = nullptr;
    lang::Ptr<PurchaseHandler> handler;
    lang::Ptr<PaymentBroker> broker;
    // Providers take their catalogue as a raw pointer. Members are destroyed in reverse order of
    // declaration, so the queue and provider handles below are released before the two catalogues
    // and the wallet; keep that order when adding members.
    std::unique_ptr<catalog::Catalog> catalog;
    std::unique_ptr<catalog::Catalog> fullCatalog;
    std::unique_ptr<wallet::Wallet> wallet;
    std::string clientBundleId;
    std::string providerName;
    // These callbacks are stored because their answers come after the call that passed them has
    // returned. One may be empty, which postCallback tolerates.
    Payment::StatusCallback onPurchaseStatus;
    Payment::TextCallback onInitialized;
    Payment::ErrorCallback onError;
    Payment::TextCallback restoreSuccess;
    Payment::ErrorCallback restoreError;
    std::map<std::string, PurchaseCallback> purchaseCallbacks;
    lang::Ptr<PaymentQueue> queue;
    lang::Ptr<PaymentProvider> provider;
    bool restoring = false;
    std::vector<std::string> restoreExpected;
    std::vector<std::string> restoreEarly;

private:
    // Runs `call` on the main thread later, unless the service is gone.
    void post(std::function<void(PaymentImpl&)> call);
    // Calls back later from the event queue, so the caller's code does not run in the middle of
    // this object's work. The callback and arguments are copied into the closure: a std::string
    // passed here may go out of scope at once, but a raw pointer is copied as a pointer and its
    // target must last. The closure does not refer to this object, so unlike post it still runs if
    // the service is gone by then. An empty callback posts nothing.
    template <class F, class... A>
    void postCallback(const F& callback, A... arguments)
    {
        if (callback)
            lang::event::post(lang::event::EXECUTE,
                              std::function<void()>([callback, arguments...] { callback(arguments...); }));
    }

    void onPaymentError(int code, const std::string& message);
    void initializeProvider();
    void onPaymentProviderSelected(const std::string& name);
    void fetchWalletThen(const Payment::TextCallback& onSuccess, const Payment::ErrorCallback& onError,
                         bool completeInitialization);
    void onWalletError(const Payment::ErrorCallback& callback, int code, const std::string& message, int errorStatus);
    void onWalletFetched(const Payment::TextCallback& callback);
    void consumePendingVouchers();
    void onRestoreDone(bool success);
    // The provider's restore, answered through the two restore operations.
    void startProviderRestore();
    void onPurchaseStatusChanged(const Purchase& purchase);
    void cacheProviderProducts();
    std::string buy(const std::string& productId);
    // Starts a detached worker; false when it could not be made.
    static bool startWorker(std::function<void()> body);
};

} // namespace tmv::payment
