using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The race's competitor models: up to three picked from the player's roster
// (the player's own first), loaded at race level and kept deactivated until
// the race places them.
public class CompetitorModelPool : BaseBehaviour
{
    public const int MaxCompetitors = 3;
    // Marks the player's own competitor in the chosen list.
    public const int OwnEntry = -1;
    public const string ModelVariant = PlayerSaveData.DefaultVariantId;
    public const string NameSuffix = "_competitor";
    public const string CompetitorShader = "Game/Competitor";
    public const string FadeVectorProperty = "_FadeOrigin";
    public const string FadeFloatProperty = "_FadeWidth";
    static readonly Vector4 FadeVector = new Vector4(-2.5f, -3f, 0f, 0f);
    const float FadeFloat = 0.01f;

    public readonly List<int> chosen = new List<int>();
    public readonly List<GameObject> competitors = new List<GameObject>();
    public int rosterCount;
    public int chosenCount = -1;
    public int loadedCount;

    public void StartLoading()
    {
        if (loadedCount > 0)
            return;
        chosenCount = -1;
        loadedCount = 0;
        StartCoroutine(LoadCompetitors());
    }

    // The first-table items the player owns.
    public static List<OwnedItemRecord> GetRoster()
    {
        PlayerSaveData data = SaveManager.Data;
        return data != null ? data.OwnedItems[0] : new List<OwnedItemRecord>();
    }

    public static string FindRosterId(string selectedId)
    {
        List<OwnedItemRecord> roster = GetRoster();
        if (roster.Count == 0)
        {
            Debug.LogError("CompetitorModelPool: the roster is empty");
            return null;
        }
        foreach (OwnedItemRecord entry in roster)
            if (entry != null && entry.Id == selectedId)
                return entry.Id;
        Debug.LogError("CompetitorModelPool: no roster entry for " + selectedId);
        return null;
    }

    public IEnumerator LoadCompetitors()
    {
        Resources.UnloadUnusedAssets();
        chosen.Clear();
        PlayerSaveData data = SaveManager.Data;
        string selectedId = data != null ? data.GetSelectedItemId(0) : null;
        string ownId = FindRosterId(selectedId);
        List<OwnedItemRecord> roster = GetRoster();
        rosterCount = roster.Count;
        if (rosterCount < 1)
        {
            Debug.LogError("CompetitorModelPool: no competitors to load");
            yield break;
        }
        int target = Mathf.Min(MaxCompetitors, Mathf.Max(rosterCount - 1, 1));
        // A roster short of pickable entries would otherwise be drawn from forever.
        target = Mathf.Min(target, 1 + CountPickable(roster, selectedId, ownId));
        while (chosen.Count < target)
        {
            if (chosen.Count == 0)
            {
                chosen.Add(OwnEntry);
            }
            else
            {
                int r = Random.Range(0, rosterCount);
                if (!chosen.Contains(r) && IsPickable(roster[r], selectedId, ownId))
                    chosen.Add(r);
            }
            yield return new WaitForEndOfFrame();
        }
        loadedCount = 0;
        chosenCount = chosen.Count;
        for (int i = 0; i < chosen.Count; ++i)
        {
            string id = i == 0 ? ownId : roster[chosen[i]].Id;
            yield return StartCoroutine(AssetBundleLoader.CreateModelAssetLoadRoutine(id, ModelVariant, 0, 3));
            GameObject prefab = AssetBundleLoader.GetLoadedPrefab(id, ModelVariant);
            if (prefab == null)
            {
                Debug.Log("CompetitorModelPool: no model for " + id);
                continue;
            }
            var instance = (GameObject)Object.Instantiate(prefab);
            instance.name = ObjectNameCleaner.WithoutInstanceSuffix(instance.name) + NameSuffix;
            Register(instance);
            PrepareMaterials(instance);
            AssetBundleLoader loader = AssetBundleLoader.Instance;
            if (loader != null)
                loader.QueueMaterialFix(instance);
            ++loadedCount;
        }
        chosen.Clear();
    }

    static bool IsPickable(OwnedItemRecord entry, string selectedId, string ownId)
    {
        return entry != null && entry.Id != selectedId && entry.Id != ownId;
    }

    static int CountPickable(List<OwnedItemRecord> roster, string selectedId, string ownId)
    {
        int count = 0;
        foreach (OwnedItemRecord entry in roster)
            if (IsPickable(entry, selectedId, ownId))
                ++count;
        return count;
    }

    public void Register(GameObject instance)
    {
        instance.transform.parent = null;
        competitors.Add(instance);
        instance.SetActive(false);
    }

    static void PrepareMaterials(GameObject instance)
    {
        foreach (Renderer renderer in instance.GetComponentsInChildren<Renderer>(true))
        {
            Shader shader = MaterialShaderFixer.GetShader(CompetitorShader);
            foreach (Material material in renderer.sharedMaterials)
            {
                if (material == null)
                    continue;
                if (shader != null)
                    material.shader = shader;
                material.SetVector(FadeVectorProperty, FadeVector);
                material.SetFloat(FadeFloatProperty, FadeFloat);
            }
        }
    }
}
