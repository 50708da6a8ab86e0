using System.Collections;
using System.Collections.Generic;
using Newtonsoft.Json.Linq;
using OrvexEngine;
using Random = OrvexEngine.Random;

// Builds rival racer models from the characters the player owns, never the
// player's own, and keeps them deactivated until an encounter takes one.
public class RivalRacerPool : SingletonBehaviour<RivalRacerPool>
{
    public const string ReplacementsKey = "rival_replacements";
    public const string ReplacementsArrayKey = "pairs";
    public const string ReplacementNameKey = "name";
    public const string ReplacementValueKey = "value";
    public const string DefaultReplacement = "rival";
    public const string ModelVariant = "default";
    public const string NameSuffix = "_rival";
    public const string RivalShader = "Game/RivalRacer";
    public const string OffsetProperty = "_RimOffset";
    public const string WidthProperty = "_RimWidth";
    public const int ModelLoadLevel = 3;
    public const int MaxRivals = 3;
    public static readonly string[] RebuildEvents =
    {
        "LevelSectionsReset", "CharacterChanged", "RaceRestarted", "MenuReturned",
    };

    public List<PooledRacer> pool = new List<PooledRacer>();
    public List<int> chosenIndices = new List<int>();
    public ReplacementPair[] replacements;
    public int ownedCount;
    public int expectedCount = -1;
    public int builtCount;

    public static string DefaultVariant
    {
        get { return ModelVariant; }
    }

    public override void Start()
    {
        base.Start();
        foreach (string name in RebuildEvents)
            EventBus.AddListener(name, this, OnSceneEvent);
        // A race left while the rivals' models load releases their bundles:
        // the rivals are not built.
        EventBus.AddListener(RaceSession.QuitEvent, this, payload => StopAllCoroutines());
        ReadReplacements();
        StartBuilding();
    }

    public void OnSceneEvent(EventPayload payload)
    {
        UnloadAll();
    }

    // A missing or malformed text leaves the table unread (null).
    public void ReadReplacements()
    {
        JObject root = DataDocument.ReadObject(ReplacementsKey);
        var array = root != null ? root[ReplacementsArrayKey] as JArray : null;
        if (array == null)
            return;
        replacements = new ReplacementPair[array.Count];
        for (int i = 0; i < array.Count; ++i)
        {
            var element = array[i] as JObject;
            replacements[i] = new ReplacementPair
            {
                Name = element != null ? DataDocument.ToText(element[ReplacementNameKey]) ?? string.Empty : string.Empty,
                Value = element != null ? DataDocument.ToText(element[ReplacementValueKey]) ?? string.Empty : string.Empty,
            };
        }
    }

    public string FindReplacement(string name)
    {
        if (name == null || replacements == null)
        {
            Debug.LogError("RivalRacerPool: no replacement table or no name; " + DefaultReplacement + " used");
            return DefaultReplacement;
        }
        string wanted = name.ToLowerInvariant();
        foreach (ReplacementPair pair in replacements)
        {
            if (string.IsNullOrEmpty(pair.Name))
            {
                Debug.LogError("RivalRacerPool: a replacement without a name is skipped");
                continue;
            }
            if (pair.Name.ToLowerInvariant() == wanted)
                return pair.Value;
        }
        return DefaultReplacement;
    }

    public void StartBuilding()
    {
        if (builtCount > 0)
            return;
        expectedCount = -1;
        builtCount = 0;
        StartCoroutine(BuildRoutine());
    }

    public bool TakeRacer(out RivalRacerAnimator racer)
    {
        racer = null;
        if (pool.Count == 0)
            return false;
        PooledRacer first = pool[0];
        pool.RemoveAt(0);
        racer = first.Racer;
        if (racer != null)
            racer.gameObject.SetActive(true);
        return true;
    }

    public void ReturnRacer(RivalRacerAnimator racer)
    {
        if (racer != null)
            ReturnRacerObject(racer.gameObject);
    }

    public void ReturnRacerObject(GameObject racerObject)
    {
        if (racerObject == null)
            return;
        racerObject.transform.parent = null;
        pool.Add(new PooledRacer(racerObject));
        racerObject.SetActive(false);
    }

    public void UnloadAll()
    {
        foreach (PooledRacer pooled in pool)
        {
            GameObject model = pooled.GameObject;
            if (model == null)
                continue;
            ModelAssets.UnloadMaterials(model);
            foreach (MeshFilter filter in model.GetComponentsInChildren<MeshFilter>(true))
            {
                if (filter.sharedMesh != null)
                    Resources.UnloadAsset(filter.sharedMesh);
                Destroy(filter);
            }
            Destroy(model);
        }
        expectedCount = -1;
        builtCount = 0;
        pool.Clear();
        StartBuilding();
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
        foreach (PooledRacer pooled in pool)
            pooled.DestroyObject();
        pool.Clear();
    }

    IEnumerator BuildRoutine()
    {
        Resources.UnloadUnusedAssets();
        chosenIndices.Clear();
        PlayerSaveData save = SaveManager.Data;
        string selected = save.selectedItemIds[0];
        string replacement = FindReplacement(selected);
        // The ids are read now: a save loaded while the set is drawn or its
        // models load empties the lists this set was counted from.
        var owned = new List<string>();
        foreach (OwnedItemRecord record in save.ownedItems[0])
            owned.Add(record.id);
        ownedCount = owned.Count;
        if (ownedCount < 1)
        {
            Debug.LogError("RivalRacerPool: the player owns no character");
            yield break;
        }
        int target = Mathf.Min(MaxRivals, Mathf.Max(1, ownedCount - 1));
        while (chosenIndices.Count < target)
        {
            if (chosenIndices.Count == 0)
            {
                chosenIndices.Add(-1);
            }
            else
            {
                // Stop drawing once no owned character can still be a rival.
                var candidates = new List<int>();
                for (int i = 0; i < ownedCount; ++i)
                    if (!chosenIndices.Contains(i) && owned[i] != selected && owned[i] != replacement)
                        candidates.Add(i);
                if (candidates.Count == 0)
                    break;
                int drawn = Random.Range(0, ownedCount);
                if (candidates.Contains(drawn))
                    chosenIndices.Add(drawn);
            }
            yield return null;
        }
        expectedCount = chosenIndices.Count;
        foreach (int index in new List<int>(chosenIndices))
        {
            string modelId = index < 0 ? replacement : owned[index];
            yield return StartCoroutine(AssetBundleLoader.CreateModelAssetLoadRoutine(
                modelId, DefaultVariant, AssetBundleLoader.CharacterKind, ModelLoadLevel));
            GameObject prefab = AssetBundleLoader.GetLoadedPrefab(modelId, DefaultVariant);
            if (prefab == null)
            {
                Debug.LogError("RivalRacerPool: no model for " + modelId);
                continue;
            }
            BuildModel(prefab);
        }
        chosenIndices.Clear();
    }

    void BuildModel(GameObject prefab)
    {
        var copy = (GameObject)Instantiate(prefab);
        ObjectNameCleaner.CleanInstanceName(copy);
        copy.name += NameSuffix;
        ReturnRacerObject(copy);
        Shader shader = null;
        foreach (Renderer renderer in copy.GetComponentsInChildren<Renderer>(true))
            foreach (Material material in renderer.materials)
            {
                if (shader == null)
                    shader = Shader.Find(RivalShader);
                if (shader != null)
                    material.shader = shader;
                material.SetVector(OffsetProperty, new Vector4(-2.5f, -3.0f, 0f, 0f));
                material.SetFloat(WidthProperty, 0.01f);
            }
        if (AssetBundleLoader.Exists)
            AssetBundleLoader.Instance.QueueMaterialFix(copy);
        else
            AssetBundleLoader.FixMaterials(copy);
        builtCount += 1;
        Debug.Log("RivalRacerPool: built " + copy.name + " (" + builtCount + " of " + expectedCount + ")");
    }
}
