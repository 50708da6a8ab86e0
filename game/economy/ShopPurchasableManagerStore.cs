using System.Collections.Generic;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// The store's products as goods: what each product of the payment catalogue
// gives when the store listener announces it granted, read from
// "store_products" ([ { "id": "<product id>", "first": n, "second": n,
// "riders": [ "<rider id>", ... ] }, ... ]: amounts of the first and second
// currency, riders owned from then on). The goods are saved before the
// product-granted event goes out, so the listener's record of the grant
// follows a written save.
public sealed partial class ShopPurchasableManager
{
    public const string StoreProductsKey = "store_products";

    public struct StoreProduct
    {
        public string id;
        public int first;
        public int second;
        public List<string> riders;
    }

    public readonly List<StoreProduct> storeProducts = new List<StoreProduct>();
    bool storeListening;

    // Called once the manager exists; a second call adds nothing.
    public void ListenToStore()
    {
        if (storeListening)
            return;
        storeListening = true;
        EventBus.AddListener(StoreListener.GrantEvent, this, OnStoreGrant);
    }

    void OnStoreGrant(EventPayload payload)
    {
        if (payload.Is<string>(0))
            GrantStoreProduct(payload.Get<string>(0));
    }

    // False (nothing given) for a product the table does not name. The
    // table is read at each grant: the text pack may arrive after the
    // manager was made.
    public bool GrantStoreProduct(string productId)
    {
        LoadStoreProducts(DataDocument.Read(StoreProductsKey), storeProducts);
        int index = storeProducts.FindIndex(p => p.id == productId);
        if (index < 0)
        {
            Debug.LogWarning("Store: " + productId + " gives nothing here");
            return false;
        }
        StoreProduct product = storeProducts[index];
        PlayerSaveData data = SaveManager.Data;
        if (product.first > 0)
            data.SetCounterA(data.counterA + product.first);
        if (product.second > 0)
            data.SetCounterB(data.counterB + product.second);
        // Paid already: a rider owned before is kept as it is, the rest still given.
        foreach (string rider in product.riders)
            if (!data.HasDefaultVariant(0, rider))
                data.AddItemVariant(0, rider, PlayerSaveData.DefaultVariantId, false, true, false);
        SaveManager.Save();
        Debug.Log("Store: " + productId + " granted, " + product.first + " and " + product.second +
                  (product.riders.Count > 0 ? ", riders " + string.Join(" ", product.riders.ToArray()) : string.Empty));
        EventBus.Broadcast(ProductOfferPopup.ProductGrantedEvent, productId);
        return true;
    }

    // Entries without an id are left out; negative amounts count as none,
    // rider ids that are not texts as no rider.
    public static void LoadStoreProducts(JToken root, List<StoreProduct> target)
    {
        target.Clear();
        foreach (KeyValuePair<string, JObject> entry in DataDocument.ListEntries(root))
        {
            string id = entry.Key;
            JObject fields = entry.Value;
            var riders = new List<string>();
            foreach (JToken rider in (fields["riders"] as JArray) ?? new JArray())
                if (rider.Type == JTokenType.String && !riders.Contains((string)rider))
                    riders.Add((string)rider);
            target.Add(new StoreProduct { id = id, first = Amount(fields["first"]), second = Amount(fields["second"]), riders = riders });
        }
    }

    // The store product of the table by id; false when the table names none.
    public static bool TryGetStoreProduct(string productId, out StoreProduct product)
    {
        var products = new List<StoreProduct>();
        LoadStoreProducts(DataDocument.Read(StoreProductsKey), products);
        int index = products.FindIndex(p => p.id == productId);
        product = index >= 0 ? products[index] : new StoreProduct();
        return index >= 0;
    }

    static int Amount(JToken token)
    {
        return token != null && token.Type == JTokenType.Integer ? System.Math.Max((int)token, 0) : 0;
    }
}
