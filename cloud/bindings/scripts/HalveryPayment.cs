using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using System.Text;
using OrvexEngine;

// In-app purchases through the cloud payment service: initialisation, the
// product and voucher lists, purchases, restores, wallet refreshes, voucher
// consumption, promotion codes, reward rules and gifts. Every outcome of a
// kind goes to one static event; the native side keeps the callbacks of
// each operation (one set per kind, replaced by each call).
public class HalveryPayment : MonoBehaviour
{
    public enum ErrorStatus
    {
        Success = 0,
        UnexpectedError = -1,
        ProviderNotAvailable = -2,
        PurchaseLimitExceeded = -3,
        NotInitialized = -4,
        CatalogError = -5,
        WalletError = -7,
        PaymentsDisabled = -10,
        ProductNotFound = -11,
        PurchaseStartFailed = -12,
        VoucherNotFound = -13,
        ConsumeFailed = -14,
        RestoreFailed = -15,
        MissingCallback = -16,
        Busy = -17,
        NoWallet = -19,
        EmptyCallback = -20,
        LoginCanceled = -21,
        LoginFailed = -22,
        CodeRequestFailed = -30,
        CodeNotFound = -31,
        CodeExpired = -32,
        MaxRedeemsExceeded = -33,
        MaxAccountsExceeded = -34,
        CodeNotYetValid = -35,
        RateLimitExceeded = -36,
        CodeProductNotFound = -37,
        RewardRequestFailed = -40,
        RewardProductNotFound = -41,
        RewardLimitExceeded = -42,
        RuleNotFound = -43,
        WorkerFailed = -101,
    }

    public enum PurchaseStatus
    {
        Succeeded = 0,
        Failed = 1,
        Canceled = 2,
        Pending = 3,
        Refunded = 4,
        Restored = 5,
        Waiting = 6,
        Delivering = 7,
        Verified = 8,
    }

    public enum VoucherSource
    {
        Purchase = 0,
        Reward = 1,
        Donation = 2,
        Codes = 3,
        Other = 4,
    }

    public struct Purchase
    {
        public PurchaseStatus status;
        public string transactionId;
        public string productId;
        public string receiptId;
        public string statusString;
    }

    public struct Product
    {
        public string productId;
        public string providerProductId;
        public string productType;
        public string productToken;
        public string name;
        public string price;
        public string referencePrice;
        public string description;
        public Dictionary<string, string> providerData;
        public Dictionary<string, string> clientData;
    }

    public struct Voucher
    {
        public string voucherId;
        public string productId;
        public bool isConsumable;
        public VoucherSource sourceType;
        public string sourceId;
        public Dictionary<string, string> clientData;
    }

    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void PaymentSuccessHandler(IntPtr text);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void PaymentErrorHandler(int code, IntPtr text);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void PaymentProgressHandler(IntPtr json);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void PaymentRedeemSuccessHandler(IntPtr code, IntPtr voucherId);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void PaymentVerifySuccessHandler(IntPtr ruleId, int nextAvailable);

    public delegate void TextHandler(string text);
    public delegate void ErrorHandler(ErrorStatus error, string text);
    public delegate void PurchaseHandler(Purchase purchase);
    public delegate void PurchaseErrorHandler(ErrorStatus error, Purchase purchase);
    public delegate void RedeemHandler(string code, string voucherId);
    public delegate void RewardHandler(string ruleId, int nextAvailable);

    public static event TextHandler InitSucceeded;
    public static event ErrorHandler InitFailed;
    public static event PurchaseHandler InitProgress;
    public static event TextHandler RestoreSucceeded;
    public static event PurchaseHandler RestoreProgress;
    public static event ErrorHandler RestoreFailed;
    public static event PurchaseHandler PurchaseSucceeded;
    public static event PurchaseErrorHandler PurchaseFailed;
    public static event PurchaseHandler PurchaseProgress;
    public static event TextHandler FetchSucceeded;
    public static event ErrorHandler FetchFailed;
    public static event TextHandler ConsumeSucceeded;
    public static event ErrorHandler ConsumeFailed;
    public static event RedeemHandler RedeemSucceeded;
    public static event ErrorHandler RedeemFailed;
    public static event TextHandler GiftSendSucceeded;
    public static event ErrorHandler GiftSendFailed;
    public static event TextHandler CodeVerifySucceeded;
    public static event ErrorHandler CodeVerifyFailed;
    public static event RewardHandler RewardVerifySucceeded;
    public static event ErrorHandler RewardVerifyFailed;

    public static int bufferCapacity = 10000;

    static Dictionary<string, int> s_VoucherSources;

    // Held for as long as the native side may call them.
    static readonly PaymentSuccessHandler s_InitSuccess = OnInitSuccessfulMsg;
    static readonly PaymentErrorHandler s_InitError = OnInitErrorMsg;
    static readonly PaymentProgressHandler s_InitProgress = OnInitProgressMsg;
    static readonly PaymentSuccessHandler s_RestoreSuccess = OnRestoreSuccessfulMsg;
    static readonly PaymentErrorHandler s_RestoreError = OnRestoreErrorMsg;
    static readonly PaymentProgressHandler s_RestoreProgress = OnRestoreProgressMsg;
    static readonly PaymentSuccessHandler s_PurchaseSuccess = OnPurchaseSuccessMsg;
    static readonly PaymentErrorHandler s_PurchaseError = OnPurchaseErrorMsg;
    static readonly PaymentProgressHandler s_PurchaseProgress = OnPurchaseProgressMsg;
    static readonly PaymentSuccessHandler s_FetchSuccess = OnFetchSuccessMsg;
    static readonly PaymentErrorHandler s_FetchError = OnFetchErrorMsg;
    static readonly PaymentSuccessHandler s_ConsumeSuccess = onConsumeSuccessMsg;
    static readonly PaymentErrorHandler s_ConsumeError = onConsumeErrorMsg;
    static readonly PaymentRedeemSuccessHandler s_RedeemSuccess = OnRedeemSuccess;
    static readonly PaymentErrorHandler s_RedeemError = OnRedeemError;
    static readonly PaymentSuccessHandler s_GiftSuccess = OnGiftSendSuccessMsg;
    static readonly PaymentErrorHandler s_GiftError = OnGiftSendErrorMsg;
    static readonly PaymentSuccessHandler s_CodeVerifySuccess = OnCodeVerifySuccess;
    static readonly PaymentErrorHandler s_CodeVerifyError = OnCodeVerifyError;
    static readonly PaymentVerifySuccessHandler s_RewardVerifySuccess = OnRewardVerifySuccess;
    static readonly PaymentErrorHandler s_RewardVerifyError = OnRewardVerifyError;

    [DllImport("__Internal")]
    static extern bool _halvery_payment_initialize(PaymentSuccessHandler success, PaymentErrorHandler error,
                                                   PaymentProgressHandler progress, string clientBundleId,
                                                   string providerName);
    [DllImport("__Internal")]
    static extern bool _halvery_payment_initialize_local(PaymentSuccessHandler success, PaymentErrorHandler error,
                                                         PaymentProgressHandler progress, string catalogJson,
                                                         string clientBundleId, string providerName);
    [DllImport("__Internal")]
    static extern void _halvery_payment_destroy();
    [DllImport("__Internal")]
    static extern bool _halvery_payment_restore(PaymentSuccessHandler success, PaymentErrorHandler error,
                                                PaymentProgressHandler progress);
    [DllImport("__Internal")]
    static extern bool _halvery_payment_fetch(PaymentSuccessHandler success, PaymentErrorHandler error);
    [DllImport("__Internal")]
    static extern void _halvery_payment_get_current_provider(byte[] buffer, int capacity);
    [DllImport("__Internal")]
    static extern void _halvery_payment_get_providers(byte[] buffer, int capacity);
    [DllImport("__Internal")]
    static extern bool _halvery_payment_is_supported();
    [DllImport("__Internal")]
    static extern bool _halvery_payment_is_enabled();
    [DllImport("__Internal")]
    static extern bool _halvery_payment_is_initialized();
    [DllImport("__Internal")]
    static extern int _halvery_payment_get_capabilities();
    [DllImport("__Internal")]
    static extern int _halvery_payment_get_products(byte[] buffer, int capacity, bool catalogProducts);
    [DllImport("__Internal")]
    static extern int _halvery_payment_get_vouchers(byte[] buffer, int capacity);
    [DllImport("__Internal")]
    static extern bool _halvery_payment_purchase_product(string productId, PaymentSuccessHandler success,
                                                         PaymentErrorHandler error, PaymentProgressHandler progress);
    [DllImport("__Internal")]
    static extern bool _halvery_payment_consume_voucher(string voucherId, PaymentSuccessHandler success,
                                                        PaymentErrorHandler error);
    [DllImport("__Internal")]
    static extern bool _halvery_payment_redeem_code(string code, PaymentRedeemSuccessHandler success,
                                                    PaymentErrorHandler error);
    [DllImport("__Internal")]
    static extern bool _halvery_payment_verify_code(string code, PaymentSuccessHandler success,
                                                    PaymentErrorHandler error);
    [DllImport("__Internal")]
    static extern float _halvery_payment_purchase_limit();
    [DllImport("__Internal")]
    static extern bool _halvery_payment_send_gift(string voucherId, string targetAccountId,
                                                  PaymentSuccessHandler success, PaymentErrorHandler error);
    [DllImport("__Internal")]
    static extern bool _halvery_payment_verify_reward(string ruleId, PaymentVerifySuccessHandler success,
                                                      PaymentErrorHandler error);

    void OnDestroy()
    {
        if (!Application.isEditor && IsSupported())
            _halvery_payment_destroy();
    }

    public static bool Initialize(string clientBundleId)
    {
        return Initialize(clientBundleId, "");
    }

    public static bool Initialize(string clientBundleId, string providerName)
    {
        HalveryLog.Log("HalveryPayment.Initialize");
        if (!_halvery_payment_is_supported())
            return false;
        return _halvery_payment_initialize(s_InitSuccess, s_InitError, s_InitProgress, clientBundleId, providerName);
    }

    public static bool InitializeLocal(string catalogJson, string clientBundleId)
    {
        return InitializeLocal(catalogJson, clientBundleId, "");
    }

    public static bool InitializeLocal(string catalogJson, string clientBundleId, string providerName)
    {
        HalveryLog.Log("HalveryPayment.InitializeLocal");
        if (!_halvery_payment_is_supported())
            return false;
        return _halvery_payment_initialize_local(s_InitSuccess, s_InitError, s_InitProgress, catalogJson,
                                                 clientBundleId, providerName);
    }

    public static bool IsSupported()
    {
        return _halvery_payment_is_supported();
    }

    public static bool IsEnabled()
    {
        return _halvery_payment_is_enabled();
    }

    public static bool IsInitialized()
    {
        return _halvery_payment_is_initialized();
    }

    public static int GetCapabilities()
    {
        HalveryLog.Log("HalveryPayment.GetCapabilities");
        return _halvery_payment_get_capabilities();
    }

    public static bool Restore()
    {
        HalveryLog.Log("HalveryPayment.Restore");
        return _halvery_payment_restore(s_RestoreSuccess, s_RestoreError, s_RestoreProgress);
    }

    public static bool Fetch()
    {
        HalveryLog.Log("HalveryPayment.Fetch");
        return _halvery_payment_fetch(s_FetchSuccess, s_FetchError);
    }

    public static string GetCurrentProvider()
    {
        HalveryLog.Log("HalveryPayment.GetCurrentProvider");
        var buffer = new byte[bufferCapacity];
        _halvery_payment_get_current_provider(buffer, bufferCapacity);
        return TextOf(buffer);
    }

    public static List<string> GetProviders()
    {
        HalveryLog.Log("HalveryPayment.GetProviders");
        var buffer = new byte[bufferCapacity];
        _halvery_payment_get_providers(buffer, bufferCapacity);
        var result = new List<string>();
        string text = TextOf(buffer);
        if (text.Length == 0)
            return result;
        var root = HalveryJson.Parse(text) as Dictionary<string, object>;
        object providers;
        if (root == null || !root.TryGetValue("providers", out providers) || !(providers is List<object>))
            return result;
        foreach (object name in (List<object>)providers)
        {
            if (!(name is string))
                return new List<string>();
            result.Add((string)name);
        }
        return result;
    }

    public static List<Product> GetProducts()
    {
        HalveryLog.Log("HalveryPayment.GetProducts");
        return ReadProducts(false);
    }

    public static List<Product> GetCatalogProducts()
    {
        HalveryLog.Log("HalveryPayment.GetCatalogProducts");
        return ReadProducts(true);
    }

    public static List<Voucher> GetVouchers()
    {
        HalveryLog.Log("HalveryPayment.GetVouchers");
        var result = new List<Voucher>();
        List<object> items = ReadList((buffer, capacity) => _halvery_payment_get_vouchers(buffer, capacity), "vouchers");
        if (items == null)
            return result;
        foreach (object item in items)
        {
            var d = item as Dictionary<string, object>;
            if (d == null)
                return new List<Voucher>();
            var voucher = new Voucher();
            voucher.voucherId = TextMember(d, "voucherId");
            voucher.productId = TextMember(d, "productId");
            object consumable;
            voucher.isConsumable = d.TryGetValue("isConsumable", out consumable) && consumable is bool && (bool)consumable;
            voucher.sourceId = TextMember(d, "sourceId");
            voucher.sourceType = SourceOf(TextMember(d, "sourceType"));
            voucher.clientData = TextDictionary(d, "clientData");
            result.Add(voucher);
        }
        return result;
    }

    public static bool ConsumeVoucher(string voucherId)
    {
        HalveryLog.Log("HalveryPayment.ConsumeVoucher");
        return _halvery_payment_consume_voucher(voucherId, s_ConsumeSuccess, s_ConsumeError);
    }

    public static bool PurchaseProduct(string productId)
    {
        HalveryLog.Log("HalveryPayment.PurchaseProduct " + productId);
        return _halvery_payment_purchase_product(productId, s_PurchaseSuccess, s_PurchaseError, s_PurchaseProgress);
    }

    public static bool RedeemCode(string code)
    {
        HalveryLog.Log("HalveryPayment.RedeemCode " + code);
        return _halvery_payment_redeem_code(code, s_RedeemSuccess, s_RedeemError);
    }

    public static bool VerifyCode(string code)
    {
        HalveryLog.Log("HalveryPayment.VerifyCode " + code);
        return _halvery_payment_verify_code(code, s_CodeVerifySuccess, s_CodeVerifyError);
    }

    public static float GetPurchaseLimit()
    {
        HalveryLog.Log("HalveryPayment.GetPurchaseLimit");
        return _halvery_payment_purchase_limit();
    }

    public static bool SendGift(string voucherId, string targetAccountId)
    {
        HalveryLog.Log("HalveryPayment.SendGift");
        return _halvery_payment_send_gift(voucherId, targetAccountId, s_GiftSuccess, s_GiftError);
    }

    public static bool VerifyReward(string ruleId)
    {
        HalveryLog.Log("HalveryPayment.VerifyReward " + ruleId);
        return _halvery_payment_verify_reward(ruleId, s_RewardVerifySuccess, s_RewardVerifyError);
    }

    // --- reading the list texts

    delegate int ListExport(byte[] buffer, int capacity);

    static string TextOf(byte[] buffer)
    {
        int length = Array.IndexOf(buffer, (byte)0);
        return Encoding.UTF8.GetString(buffer, 0, length < 0 ? buffer.Length : length);
    }

    // The array under `member` of the export's text; null when there is
    // none or the text is not what it should be.
    static List<object> ReadList(ListExport export, string member)
    {
        var buffer = new byte[bufferCapacity];
        int needed = export(buffer, bufferCapacity);
        if (needed > 0)
        {
            HalveryLog.Log("HalveryPayment: list needs " + needed + " bytes");
            buffer = new byte[needed + 1];
            export(buffer, needed + 1);
        }
        string text = TextOf(buffer);
        if (text.Length == 0)
            return null;
        HalveryLog.Log("HalveryPayment: " + text);
        var root = HalveryJson.Parse(text) as Dictionary<string, object>;
        object list;
        if (root == null || !root.TryGetValue(member, out list))
            return null;
        return list as List<object>;
    }

    static List<Product> ReadProducts(bool catalogProducts)
    {
        var result = new List<Product>();
        List<object> items =
            ReadList((buffer, capacity) => _halvery_payment_get_products(buffer, capacity, catalogProducts), "products");
        if (items == null)
            return result;
        foreach (object item in items)
        {
            var d = item as Dictionary<string, object>;
            if (d == null)
                return new List<Product>();
            var product = new Product();
            product.productId = TextMember(d, "productId");
            product.providerProductId = TextMember(d, "providerProductId");
            product.productType = TextMember(d, "productType");
            product.productToken = TextMember(d, "productToken");
            object price;
            if (d.TryGetValue("referencePrice", out price) && price != null)
                product.referencePrice = price.ToString();
            object info;
            if (d.TryGetValue("providerInfo", out info) && info is Dictionary<string, object>)
            {
                var p = (Dictionary<string, object>)info;
                product.name = TextMember(p, "name");
                product.price = TextMember(p, "price");
                product.description = TextMember(p, "description");
            }
            product.clientData = TextDictionary(d, "clientData");
            product.providerData = TextDictionary(d, "providerData");
            result.Add(product);
        }
        return result;
    }

    static string TextMember(Dictionary<string, object> d, string key)
    {
        object value;
        return d.TryGetValue(key, out value) ? value as string : null;
    }

    static Dictionary<string, string> TextDictionary(Dictionary<string, object> d, string key)
    {
        object value;
        if (!d.TryGetValue(key, out value) || !(value is Dictionary<string, object>))
            return null;
        var result = new Dictionary<string, string>();
        foreach (var entry in (Dictionary<string, object>)value)
        {
            if (entry.Value is long)
                result[entry.Key] = ((long)entry.Value).ToString();
            else if (entry.Value is string)
                result[entry.Key] = (string)entry.Value;
            else
                result[entry.Key] = HalveryJson.Serialize(entry.Value);
        }
        return result;
    }

    static VoucherSource SourceOf(string text)
    {
        if (s_VoucherSources == null)
        {
            s_VoucherSources = new Dictionary<string, int>();
            s_VoucherSources["purchase"] = 0;
            s_VoucherSources["reward"] = 1;
            s_VoucherSources["donation"] = 2;
            s_VoucherSources["codes"] = 3;
        }
        int value;
        if (text != null && s_VoucherSources.TryGetValue(text, out value))
            return (VoucherSource)value;
        return VoucherSource.Other;
    }

    public static Purchase ParsePurchase(string json)
    {
        var purchase = new Purchase();
        var d = HalveryJson.Parse(json) as Dictionary<string, object>;
        if (d == null)
            return purchase;
        if (d.ContainsKey("productId"))
            purchase.productId = d["productId"] as string;
        if (d.ContainsKey("transactionId"))
            purchase.transactionId = d["transactionId"] as string;
        if (d.ContainsKey("receiptId"))
            purchase.receiptId = d["receiptId"] as string;
        if (d.ContainsKey("statusString"))
            purchase.statusString = d["statusString"] as string;
        object status;
        if (d.TryGetValue("status", out status) && status is long)
            purchase.status = (PurchaseStatus)(long)status;
        return purchase;
    }

    // --- the native callbacks

    static string Text(IntPtr pointer)
    {
        return Marshal.PtrToStringAnsi(pointer);
    }

    static void OnInitSuccessfulMsg(IntPtr text)
    {
        string value = Text(text);
        HalveryLog.Log("HalveryPayment initialised: " + value);
        if (InitSucceeded != null)
            InitSucceeded(value);
    }

    static void OnInitErrorMsg(int code, IntPtr text)
    {
        string value = Text(text);
        HalveryLog.Log("HalveryPayment initialisation error " + code + ": " + value);
        if (InitFailed != null)
            InitFailed((ErrorStatus)code, value);
    }

    static void OnInitProgressMsg(IntPtr json)
    {
        string value = Text(json);
        HalveryLog.Log("HalveryPayment progress: " + value);
        if (InitProgress != null)
            InitProgress(ParsePurchase(value));
    }

    static void OnRestoreSuccessfulMsg(IntPtr text)
    {
        string value = Text(text);
        HalveryLog.Log("HalveryPayment restored: " + value);
        if (RestoreSucceeded != null)
            RestoreSucceeded(value);
    }

    static void OnRestoreErrorMsg(int code, IntPtr text)
    {
        string value = Text(text);
        HalveryLog.Log("HalveryPayment restore error " + code + ": " + value);
        if (RestoreFailed != null)
            RestoreFailed((ErrorStatus)code, value);
    }

    static void OnRestoreProgressMsg(IntPtr json)
    {
        string value = Text(json);
        HalveryLog.Log("HalveryPayment restore progress: " + value);
        if (RestoreProgress != null)
            RestoreProgress(ParsePurchase(value));
    }

    static void OnPurchaseSuccessMsg(IntPtr json)
    {
        string value = Text(json);
        HalveryLog.Log("HalveryPayment purchased: " + value);
        if (PurchaseSucceeded != null)
            PurchaseSucceeded(ParsePurchase(value));
    }

    static void OnPurchaseErrorMsg(int code, IntPtr json)
    {
        string value = Text(json);
        HalveryLog.Log("HalveryPayment purchase error " + code + ": " + value);
        if (PurchaseFailed != null)
            PurchaseFailed((ErrorStatus)code, ParsePurchase(value));
    }

    static void OnPurchaseProgressMsg(IntPtr json)
    {
        string value = Text(json);
        HalveryLog.Log("HalveryPayment purchase progress: " + value);
        if (PurchaseProgress != null)
            PurchaseProgress(ParsePurchase(value));
    }

    static void OnFetchSuccessMsg(IntPtr text)
    {
        string value = Text(text);
        HalveryLog.Log("HalveryPayment wallet fetched: " + value);
        if (FetchSucceeded != null)
            FetchSucceeded(value);
    }

    static void OnFetchErrorMsg(int code, IntPtr text)
    {
        string value = Text(text);
        HalveryLog.Log("HalveryPayment wallet error " + code + ": " + value);
        if (FetchFailed != null)
            FetchFailed((ErrorStatus)code, value);
    }

    static void onConsumeSuccessMsg(IntPtr text)
    {
        string value = Text(text);
        HalveryLog.Log("HalveryPayment voucher consumed: " + value);
        if (ConsumeSucceeded != null)
            ConsumeSucceeded(value);
    }

    static void onConsumeErrorMsg(int code, IntPtr text)
    {
        string value = Text(text);
        HalveryLog.Log("HalveryPayment consume error " + code + ": " + value);
        if (ConsumeFailed != null)
            ConsumeFailed((ErrorStatus)code, value);
    }

    static void OnGiftSendSuccessMsg(IntPtr text)
    {
        string value = Text(text);
        HalveryLog.Log("HalveryPayment gift sent: " + value);
        if (GiftSendSucceeded != null)
            GiftSendSucceeded(value);
    }

    static void OnGiftSendErrorMsg(int code, IntPtr text)
    {
        string value = Text(text);
        HalveryLog.Log("HalveryPayment gift error " + code + ": " + value);
        if (GiftSendFailed != null)
            GiftSendFailed((ErrorStatus)code, value);
    }

    static void OnRedeemSuccess(IntPtr code, IntPtr voucherId)
    {
        string codeText = Text(code);
        string voucher = Text(voucherId);
        if (RedeemSucceeded != null)
            RedeemSucceeded(codeText, voucher);
    }

    static void OnRedeemError(int code, IntPtr text)
    {
        string value = Text(text);
        if (RedeemFailed != null)
            RedeemFailed((ErrorStatus)code, value);
    }

    static void OnCodeVerifySuccess(IntPtr productId)
    {
        string value = Text(productId);
        if (CodeVerifySucceeded != null)
            CodeVerifySucceeded(value);
    }

    static void OnCodeVerifyError(int code, IntPtr text)
    {
        string value = Text(text);
        if (CodeVerifyFailed != null)
            CodeVerifyFailed((ErrorStatus)code, value);
    }

    static void OnRewardVerifySuccess(IntPtr ruleId, int nextAvailable)
    {
        string value = Text(ruleId);
        if (RewardVerifySucceeded != null)
            RewardVerifySucceeded(value, nextAvailable);
    }

    static void OnRewardVerifyError(int code, IntPtr text)
    {
        string value = Text(text);
        if (RewardVerifyFailed != null)
            RewardVerifyFailed((ErrorStatus)code, value);
    }
}
