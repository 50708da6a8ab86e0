using System;
using System.Collections.Generic;

// What the store listener asks of the cloud payment service; a test puts a
// stand-in in its place.
public interface IStoreCloud
{
    bool Initialize(string paymentConfig);
    bool Restore();
    bool Fetch();
    bool IsSupported();
    bool IsEnabled();
    bool IsInitialized();
    List<HalveryPayment.Product> GetProducts();
    List<HalveryPayment.Voucher> GetVouchers();
    bool PurchaseProduct(string productId);
    bool ConsumeVoucher(string voucherId);
    string GetCurrentProvider();
}

