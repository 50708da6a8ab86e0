using System.Collections;
using System.Collections.Generic;
using Newtonsoft.Json;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// The catalogue's start-up step: the stored price text (deals and the
// second-currency discount), then its appendix once the cloud texts are in.
// A price text: { "discount": percent, "deals": [ { "first": n, "second": n,
// "key": "...", "product": "<store product id>" }, ... ] } (a deal with a
// product is bought in the store); a deal is found by FindCost before the product
// prices, an appended deal before one listed earlier.
public sealed partial class PriceCatalogue : ILoadable
{
    public const string PriceTextName = "prices";
    public const string AppendixTextName = "prices_appendix";

    LoadResponse loadResponse;
    List<Cost> deals = new List<Cost>();

    public IEnumerator LoadRoutine()
    {
        Initialize();
        yield break;
    }

    void Initialize()
    {
        if (!GameUtility.Instance.GetLoadResponse().done)
        {
            Debug.LogError("PriceCatalogue: the remote texts are not loaded");
            return;
        }
        string text = GameUtility.GetPrefString(PriceTextName);
        if (!string.IsNullOrEmpty(text))
            LoadFromText(text, false);
        PersistentCoroutineHost.Get().StartCoroutine(WatchForAppendix());
        SetLoadResponse(true, true, string.Empty);
    }

    public IEnumerator WatchForAppendix()
    {
        while (!GameUtility.Instance.IsIdle())
            yield return new WaitForEndOfFrame();
        string appendix = GameUtility.GetPrefString(AppendixTextName);
        if (!string.IsNullOrEmpty(appendix))
            LoadFromText(appendix, true);
    }

    // False (logged, the catalogue unchanged) for a text that does not parse.
    public bool LoadFromText(string text, bool append)
    {
        JObject root;
        try
        {
            root = JObject.Parse(text);
        }
        catch (JsonException e)
        {
            Debug.LogError("PriceCatalogue: the price text does not parse: " + e.Message);
            return false;
        }
        var read = new List<Cost>();
        var entries = root["deals"] as JArray;
        if (entries != null)
        {
            foreach (JToken entry in entries)
            {
                var fields = entry as JObject;
                if (fields != null)
                    read.Add(new Cost(DataDocument.ToInt(fields["first"]), DataDocument.ToInt(fields["second"]),
                                       DataDocument.ToText(fields["key"]), DataDocument.ToText(fields["product"])));
            }
        }
        if (append)
            deals.InsertRange(0, read);
        else
            deals = read;
        if (root["discount"] != null)
            DiscountPercent = DataDocument.ToInt(root["discount"]);
        return true;
    }

    public LoadResponse GetLoadResponse()
    {
        return loadResponse;
    }

    public void SetLoadResponse(bool done, bool succeeded, string message)
    {
        loadResponse = new LoadResponse(done, succeeded, message);
    }
}
