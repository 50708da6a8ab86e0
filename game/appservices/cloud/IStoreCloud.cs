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

public sealed class HalveryStoreCloud : IStoreCloud
{
    public bool Initialize(string paymentConfig) { return HalveryPayment.Initialize(paymentConfig); }
    public bool Restore() { return HalveryPayment.Restore(); }
    public bool Fetch() { return HalveryPayment.Fetch(); }
    public bool IsSupported() { return HalveryPayment.IsSupported(); }
    public bool IsEnabled() { return HalveryPayment.IsEnabled(); }
    public bool IsInitialized() { return HalveryPayment.IsInitialized(); }
    public List<HalveryPayment.Product> GetProducts() { return HalveryPayment.GetProducts(); }
    public List<HalveryPayment.Voucher> GetVouchers() { return HalveryPayment.GetVouchers(); }
    public bool PurchaseProduct(string productId) { return HalveryPayment.PurchaseProduct(productId); }
    public bool ConsumeVoucher(string voucherId) { return HalveryPayment.ConsumeVoucher(voucherId); }
    public string GetCurrentProvider() { return HalveryPayment.GetCurrentProvider(); }
}
