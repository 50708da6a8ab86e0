#pragma once

// The provider named "Simulator": runs the whole purchase path without a
// store. Prices and names come from the catalogue ("providerData" "price"
// and "name" override them); every purchase and restore is confirmed or
// cancelled by the player in a "Payment Simulator" alert.

#include "cloud/framework/lang/Event.h"
#include "cloud/framework/pf/AlertBox.h"
#include "cloud/payment/PaymentProvider.h"

namespace tmv::payment
{

class SimulatorPaymentProvider : public PaymentProvider
{
public:
    explicit SimulatorPaymentProvider(catalog::Catalog* catalog);
    ~SimulatorPaymentProvider() override;

    std::string getName() override { return "Simulator"; }
    std::string startPurchase(PaymentTransaction& transaction) override;
    void finishTransaction(PaymentTransaction&) override {}
    bool keepsPurchases() override { return true; }
    bool supportsRestore(bool flag) override { return !flag; }
    void restorePurchases() override;
    void fetchStoreProducts() override;

    // The alert's answer: 1 is "Ok", anything else cancels.
    void onAlertButtonPressed(pf::AlertBox* alert, int button);

private:
    class AlertListener;

    void showAlert(const std::string& message);
    void completePurchase();

    lang::event::Event<void(const std::string&)> m_alertEvent;
    lang::Ptr<lang::event::Link> m_alertLink;
    lang::Ptr<AlertListener> m_alertListener;
};

} // namespace tmv::payment
