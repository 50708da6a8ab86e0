#include "cloud/payment/SimulatorPaymentProvider.h"

#include "cloud/framework/lang/Log.h"
#include "cloud/framework/pf/UUID.h"

#include <optional>
#include <sstream>

namespace tmv::payment
{

namespace
{

const char TITLE[] = "Payment Simulator";

// Shared by every simulator of the process.
pf::AlertBox& purchaseAlert()
{
    static lang::Ptr<pf::AlertBox> alert = new pf::AlertBox;
    return *alert;
}

pf::AlertBox& restoreAlert()
{
    static lang::Ptr<pf::AlertBox> alert = new pf::AlertBox;
    return *alert;
}

// The product of the purchase in progress; every startPurchase replaces it.
std::optional<catalog::Product>& currentProduct()
{
    static std::optional<catalog::Product> product;
    return product;
}

std::string defaultPrice(float price)
{
    std::ostringstream text;
    text << static_cast<double>(price);
    return text.str();
}

} // namespace

class SimulatorPaymentProvider::AlertListener : public pf::AlertBoxListener
{
public:
    explicit AlertListener(SimulatorPaymentProvider* owner) : owner(owner) {}
    void buttonClicked(pf::AlertBox* dialog, int result) override
    {
        if (owner)
            owner->onAlertButtonPressed(dialog, result);
    }
    SimulatorPaymentProvider* owner;
};

SimulatorPaymentProvider::SimulatorPaymentProvider(catalog::Catalog* catalog)
    : PaymentProvider(catalog), m_alertListener(new AlertListener(this))
{
    m_alertLink = lang::event::listen(m_alertEvent, [this](const std::string& message) { showAlert(message); });
}

SimulatorPaymentProvider::~SimulatorPaymentProvider()
{
    m_alertLink = nullptr;
    // An alert still on screen answers nobody.
    m_alertListener->owner = nullptr;
}

void SimulatorPaymentProvider::fetchStoreProducts()
{
    std::vector<catalog::Product> work = getProducts();
    for (catalog::Product& product : work)
    {
        std::string price = defaultPrice(product.getReferencePrice());
        std::string name = product.getName();
        const auto& data = product.getProviderData();
        if (auto found = data.find("price"); found != data.end())
            price = found->second;
        if (auto found = data.find("name"); found != data.end())
            name = found->second;
        product.setProviderInfo(name, price, product.getName());
    }
    setProducts(work);
    initializationDone(PaymentProviderListener::Initialized);
}

std::string SimulatorPaymentProvider::startPurchase(PaymentTransaction& transaction)
{
    currentProduct() = transaction.getProduct();
    const std::string uuid = pf::UUID().generateUUID();
    const std::string& id = currentProduct()->getId();
    for (const catalog::Product& product : getProducts())
    {
        if (product.getId() == id)
        {
            lang::event::post(m_alertEvent, std::string("Confirm purchase of ") + id);
            return uuid;
        }
    }
    lang::log::log("PaymentSimulator", "cloud/payment/SimulatorPaymentProvider", "startPurchase", __LINE__,
                   lang::log::ERROR, "ProductId: %s not found", id.c_str());
    purchaseFailed(*currentProduct(), PURCHASE_FAILED);
    return "";
}

void SimulatorPaymentProvider::restorePurchases()
{
    restoreAlert().show(TITLE, "Restore non-consumable items", pf::AlertBox::BUTTONS_OK_CANCEL,
                        m_alertListener.get());
}

void SimulatorPaymentProvider::showAlert(const std::string& message)
{
    purchaseAlert().show(TITLE, message, pf::AlertBox::BUTTONS_OK_CANCEL, m_alertListener.get());
}

void SimulatorPaymentProvider::onAlertButtonPressed(pf::AlertBox* alert, int button)
{
    lang::Ptr<PaymentProvider> keep(this);
    if (alert == &purchaseAlert())
    {
        if (button == pf::AlertBox::RESULT_OK)
            completePurchase();
        else if (currentProduct())
            purchaseFailed(*currentProduct(), PURCHASE_CANCELED);
        return;
    }
    if (button == pf::AlertBox::RESULT_OK)
        restoreDone({});
    else
        restoreFailed();
}

void SimulatorPaymentProvider::completePurchase()
{
    if (!currentProduct())
        return;
    const catalog::Product product = *currentProduct();
    purchaseDone(product, PURCHASE_SUCCEEDED, "", {{"productId", product.getProviderProductId()}});
}

} // namespace tmv::payment
