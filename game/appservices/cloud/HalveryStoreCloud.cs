using System.Collections.Generic;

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
