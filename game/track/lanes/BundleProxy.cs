using System;
using System.Collections;
using System.Collections.Generic;
using Newtonsoft.Json;
using OrvexEngine;
using WyndleUtils;

// A placeholder inside a track section: loads its real object from the
// current asset bundle (a variant chosen by weight when the bundle's variant
// table lists the key), places it hidden where the proxy stands, and shows it
// once the player comes within ActivationDistance. The bundle and its table
// are shared by every proxy.
public class BundleProxy : BaseBehaviour
{
    public const string KeyPrefix = "proxy_";
    public const string LoadedEvent = "BundleProxyLoaded";
    public const float ActivationDistance = 350f;
    // Objects on these layers show as soon as they are loaded.
    public static readonly string[] AlwaysActiveLayerNames = { "Backdrop", "Landmark" };
    // The player's object in the running race; null outside a race.
    public static Func<GameObject> PlayerObject = () => null;

    static AssetBundle currentBundle;
    static Dictionary<string, List<WeightedName>> variantTable;

    public string baseName;
    public string suffix;
    public string lastKey;
    public GameObject instance;
    public bool alwaysActive;

    public static AssetBundle CurrentBundle
    {
        get { return currentBundle; }
    }

    public static void SetBundle(AssetBundle bundle)
    {
        Debug.Log("BundleProxy: bundle " + (bundle != null ? bundle.name : "none"));
        currentBundle = bundle;
        LoadTable();
    }

    public static void LoadTable()
    {
        if (currentBundle == null)
            return;
        var text = currentBundle.mainAsset as TextAsset;
        if (text == null)
            return;
        SetTable(text.text);
    }

    // The variant table's JSON: an object of asset keys, each a list of
    // {"Name": ..., "Weight": ...}.
    public static void SetTable(string json)
    {
        try
        {
            variantTable = JsonConvert.DeserializeObject<Dictionary<string, List<WeightedName>>>(json);
        }
        catch (JsonException exception)
        {
            Debug.LogError("BundleProxy: the variant table is not readable: " + exception.Message);
            variantTable = null;
        }
    }

    // The key's variant for a roll in [0, 100]: the first whose weight brings
    // the roll to 0 or below; the key itself when it has no variants or none does.
    public static string ChooseKey(string key, float roll)
    {
        List<WeightedName> variants;
        if (variantTable == null || !variantTable.TryGetValue(key, out variants) || variants == null)
            return key;
        double left = roll;
        foreach (WeightedName variant in variants)
        {
            left -= variant.Weight;
            if (left <= 0)
                return variant.Name;
        }
        return key;
    }

    public void LoadWithBase(string name)
    {
        baseName = name;
        Load();
    }

    public void Load()
    {
        StartCoroutine(LoadRoutine(string.Empty));
    }

    public IEnumerator LoadRoutine(string variant)
    {
        if (currentBundle == null)
        {
            Debug.LogError("BundleProxy: no bundle to load " + baseName + " from");
            yield break;
        }
        bool noVariant = string.IsNullOrEmpty(variant);
        string name = noVariant ? baseName.ToLowerInvariant() : variant;
        string key = ChooseKey(KeyPrefix + name + suffix, OrvexEngine.Random.Range(0f, 100f));
        lastKey = key;
        AssetBundleRequest request = currentBundle.LoadAsync(key, typeof(GameObject));
        yield return request;
        var prefab = request.asset as GameObject;
        if (prefab != null)
            SetUp(prefab);
        else if (noVariant)
        {
            Debug.LogWarning("BundleProxy: nothing under " + baseName.ToLowerInvariant() + "; the default variant is loaded");
            StartCoroutine(LoadRoutine(PlayerSaveData.DefaultVariantId));
        }
        else
        {
            Debug.LogError("BundleProxy: nothing under " + key, gameObject);
            Transform parent = CachedTransform.parent;
            if (parent != null && parent.parent != null)
                parent.parent.gameObject.SetActive(false);
        }
    }

    public void SetUp(GameObject prefab)
    {
        var copy = (GameObject)Instantiate(prefab);
        Transform own = CachedTransform;
        Transform placed = copy.transform;
        placed.parent = own.parent;
        placed.localPosition = own.localPosition;
        placed.localRotation = own.localRotation;
        placed.localScale = own.localScale;
        instance = copy;
        copy.SetActive(false);
        alwaysActive = Array.Exists(AlwaysActiveLayerNames, layer => LayerMask.NameToLayer(layer) == copy.layer);
        EventBus.Broadcast(LoadedEvent, own.parent != null ? own.parent.gameObject : null);
    }

    public void Update()
    {
        UpdateActivation();
    }

    // Once active, the instance stays active.
    public void UpdateActivation()
    {
        if (instance == null || instance.activeSelf)
            return;
        GameObject player = PlayerObject();
        if (player == null)
            return;
        if (!alwaysActive)
        {
            float distance = Vector3.Distance(CachedTransform.position, player.transform.position);
            if (!(distance < ActivationDistance))
                return;
        }
        instance.SetActive(true);
    }
}
