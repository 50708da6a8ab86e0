using System.Collections;
using OrvexEngine;

// The model layer of the loader: a model's bundle loaded once per model key
// and its prefab kept in the prefab table; menu display models, race racers
// (a board with the character mounted on it) and racer previews built from
// those prefabs.
public partial class AssetBundleLoader
{
    public const int CharacterKind = 0;
    public const int BoardKind = 1;
    public const string ModelKeySeparator = "#";
    public const string CharacterPrefix = "characters/";
    public const string BoardPrefix = "boards/";
    public const string AnchorName = "ModelAnchor";
    public const string MainMountName = "MountMain";
    public const string SecondMountName = "MountSecond";
    public const string ModelShaderName = "Game/Model";
    public const string ShownParameter = "Shown";
    // The poses a racer preview stands in, by the character's pose flag.
    public const string PreviewPose = "PreviewIdle";
    public const string SpecialPreviewPose = "PreviewSpecial";
    public const string BoardPreviewPose = "PreviewBoard";
    const float MenuScale = 10.0f;

    // The engine's skinning quality; hosts without graphics replace it.
    public static System.Action<BlendWeights> SetSkinQuality = weights => QualitySettings.blendWeights = weights;

    // The data code's set-up of a new board or character instance, and the
    // foundation's animator pose setter (kind, animator, pose flag, pose
    // mode); their owners plug them in, the model routines call them in order.
    public static System.Action<GameObject> SetupBoard = model => { };
    public static System.Action<GameObject> SetupCharacter = model => { };
    public static System.Action<int, Animator, bool, int> ApplyPose = (kind, animator, poseFlag, poseMode) => { };

    public static string ModelKey(string id, string variant)
    {
        return id + ModelKeySeparator + variant;
    }

    public static string KindPrefix(int kind)
    {
        return kind == CharacterKind ? CharacterPrefix : kind == BoardKind ? BoardPrefix : string.Empty;
    }

    public static GameObject GetLoadedPrefab(string id, string variant)
    {
        string key = ModelKey(id, variant);
        GameObject prefab;
        if (PrefabTable.TryGetValue(key, out prefab) && prefab != null)
            return prefab;
        Debug.LogError("AssetBundleLoader: no prefab loaded for " + key + "; load its model first");
        return null;
    }

    // Makes sure the prefab of a model is in the prefab table, loading its
    // bundle at the given level when needed. Two stores of one key keep the
    // first prefab.
    public static IEnumerator CreateModelAssetLoadRoutine(string id, string variant, int kind, int level)
    {
        if (id == string.Empty)
        {
            yield return false;
            yield break;
        }
        DefinitionEntry definition = GameDataTables.Instance.TryGetEntry(kind, id);
        string file = definition != null ? definition.FindVariantFile(variant) : null;
        if (file == null)
        {
            Debug.LogError("AssetBundleLoader: no model file for " + id + " variant " + variant);
            yield break;
        }
        string prefix = KindPrefix(kind);
        string address = BuildBundleUrl(prefix + file + BundleDownloader.BundleExtension);
        string key = ModelKey(id, variant);
        int version = 1;
        GameObject stored;
        if (PrefabTable.TryGetValue(key, out stored) && stored != null)
        {
            if (RemoteMode)
            {
                version = BundleDownloader.GetInstalledVersionForPath(address);
                Debug.Log("AssetBundleLoader: model " + address + " version " + version);
            }
            RaiseBundleLevel(address, level, version);
            yield return new WaitForEndOfFrame();
            yield break;
        }
        AssetBundle bundle = GetLoadedBundle(address, 1);
        if (bundle == null)
        {
            if (RemoteMode)
            {
                version = BundleDownloader.GetCategoryVersion(prefix.Trim('/'), file);
                Debug.Log("AssetBundleLoader: model " + address + " version " + version);
                yield return Routines().StartCoroutine(CreateServerBundleLoadRoutine(address, prefix, file, version, level));
            }
            else
            {
                Debug.Log("AssetBundleLoader: model " + address);
                yield return Routines().StartCoroutine(CreateBundleLoadRoutine(address, 1, level));
            }
            bundle = GetLoadedBundle(address, version);
        }
        if (bundle == null)
        {
            Debug.Log("AssetBundleLoader: the model bundle " + address + " did not load");
            yield return new WaitForEndOfFrame();
            yield break;
        }
        AssetBundleRequest request = bundle.LoadAsync(file, typeof(GameObject));
        yield return request;
        // Leaving the level releases its bundles, this one too while it loaded.
        if (bundle == null)
        {
            Debug.Log("AssetBundleLoader: the model bundle " + address + " was released before " + file + " came");
            yield break;
        }
        if (request.asset == null)
            Debug.LogError("AssetBundleLoader: " + address + " holds no prefab " + file);
        var prefab = request.asset as GameObject;
        // A load of the same model that finished first keeps its prefab, but
        // this request's level still counts.
        if (!PrefabTable.TryGetValue(key, out stored) || stored == null)
            PrefabTable[key] = prefab;
        RaiseBundleLevel(address, level, version);
        yield return new WaitForEndOfFrame();
    }

    // The routine host of the loader: its instance, else the app's host.
    static MonoBehaviour Routines()
    {
        AssetBundleLoader loader = Instance;
        return loader != null ? (MonoBehaviour)loader : PersistentCoroutineHost.Get();
    }

    // A menu display model: the previous model destroyed, the model loaded at
    // level 1 and shown under the parent, scaled for the menus.
    public IEnumerator CreateLoadRoutine(int kind, string id, string variant, Transform parent, GameObject previous,
                                         System.Action<GameObject> done, int poseMode)
    {
        return CreateDisplayModelRoutine(kind, id, variant, parent, previous, done, poseMode);
    }

    // The same for a scene without a loader of its own: the routines run on
    // the app's routine host.
    public static IEnumerator CreateDisplayModelRoutine(int kind, string id, string variant, Transform parent, GameObject previous,
                                                        System.Action<GameObject> done, int poseMode)
    {
        if (previous != null)
            Object.DestroyImmediate(previous);
        DefinitionEntry definition = GameDataTables.Instance.TryGetEntry(kind, id);
        string definitionId = definition != null ? definition.id : id;
        SetSkinQuality(BlendWeights.FourBones);
        yield return Routines().StartCoroutine(CreateModelAssetLoadRoutine(definitionId, variant, kind, 1));
        // A model that did not load was named by its load; the screen goes on without it.
        GameObject prefab;
        if (!PrefabTable.TryGetValue(ModelKey(definitionId, variant), out prefab) || prefab == null)
            yield break;
        var model = (GameObject)Object.Instantiate(prefab);
        Animator animator = model.GetComponent<Animator>();
        model.transform.parent = parent;
        if (parent != null)
            ModelPresenter.SetLayerRecursively(model.transform, parent.gameObject.layer);
        ReplaceShaders(model);
        model.transform.localRotation = Quaternion.identity;
        model.transform.localScale = Vector3.one * MenuScale;
        model.transform.localPosition = Vector3.zero;
        if (animator != null)
        {
            ApplyPose(kind, animator, definition != null && definition.specialPose, poseMode);
            animator.SetBool(ShownParameter, true);
        }
        yield return new WaitForEndOfFrame();
        if (done != null)
            done(model);
    }

    // A race racer: the board under the holder's anchor, the character on
    // the board's mount, both wired to the holder's racer controller.
    public static IEnumerator CreateRacerSpawnRoutine(GameObject holder, RacerModelRequest request, bool stepwise, System.Action done)
    {
        return BuildRacer(holder, request, stepwise, done, false);
    }

    // A racer preview: the same assembly at level 2, without the race wiring.
    public static IEnumerator CreateRacerPreviewRoutine(RacerModelRequest request, System.Action done)
    {
        if (request.Holder == null)
            Debug.LogError("AssetBundleLoader: the preview has no holder");
        return BuildRacer(request.Holder, request, false, done, true);
    }

    static IEnumerator BuildRacer(GameObject holder, RacerModelRequest request, bool stepwise, System.Action done, bool preview)
    {
        AssetBundleLoader loader = Instance;
        if (loader != null)
            loader.QueueMaterialFix(holder);
        if (holder == null)
            yield break;
        RacerController controller = holder.GetComponent<RacerController>();
        if (stepwise)
            yield return new WaitForEndOfFrame();
        Transform anchor = ChildLookup.Find(holder.transform, AnchorName);
        int level = preview ? 2 : 3;
        yield return Routines().StartCoroutine(CreateModelAssetLoadRoutine(request.CharacterId, request.CharacterVariant, CharacterKind, level));
        GameObject characterPrefab = LoadedPrefabOrNull(request.CharacterId, request.CharacterVariant);
        yield return Routines().StartCoroutine(CreateModelAssetLoadRoutine(request.BoardId, request.BoardVariant, BoardKind, level));
        GameObject boardPrefab = LoadedPrefabOrNull(request.BoardId, request.BoardVariant);
        if (boardPrefab == null)
        {
            EndUnbuilt(holder, preview, !string.IsNullOrEmpty(request.BoardId));
            yield break;
        }
        var board = (GameObject)Object.Instantiate(boardPrefab, Vector3.zero, Quaternion.identity);
        SetupBoard(board);
        if (stepwise)
            yield return new WaitForEndOfFrame();
        if (anchor == null)
        {
            Object.Destroy(board);
            EndUnbuilt(holder, preview, false);
            yield break;
        }
        for (int i = anchor.childCount - 1; i >= 0; --i)
            Object.DestroyImmediate(anchor.GetChild(i).gameObject);
        board.transform.parent = anchor;
        board.transform.localPosition = Vector3.zero;
        board.transform.localRotation = Quaternion.identity;
        board.SetActive(true);
        if (characterPrefab == null)
        {
            EndUnbuilt(holder, preview, !string.IsNullOrEmpty(request.CharacterId));
            yield break;
        }
        var character = (GameObject)Object.Instantiate(characterPrefab);
        SetupCharacter(character);
        if (stepwise)
            yield return new WaitForEndOfFrame();
        Transform mount = ChildLookup.Find(board.transform, MainMountName);
        Transform secondMount = ChildLookup.Find(board.transform, SecondMountName) ?? mount;
        if (mount != null)
        {
            character.transform.parent = mount;
            character.transform.localPosition = Vector3.zero;
            character.transform.localRotation = Quaternion.Inverse(mount.localRotation);
            character.SetActive(true);
        }
        Animator characterAnimator = character.GetComponent<Animator>();
        Animator boardAnimator = board.GetComponent<Animator>();
        if (!preview && controller != null)
            controller.SetModel(characterAnimator, boardAnimator, secondMount, board.GetComponentInChildren<Renderer>());
        if (preview)
            PosePreview(request.CharacterId, characterAnimator, boardAnimator);
        else
            AnimateAlways(characterAnimator, boardAnimator);
        characterPrefab.transform.localRotation = Quaternion.identity;
        boardPrefab.transform.localRotation = Quaternion.identity;
        if (loader != null)
        {
            loader.QueueMaterialFix(character);
            loader.QueueMaterialFix(board);
        }
        if (!preview)
        {
            MarkHolder(holder, request);
            lastRacerHolder = holder;
        }
        if (done != null)
            done();
        if (!preview)
            Resources.UnloadUnusedAssets();
    }

    static void AnimateAlways(Animator characterAnimator, Animator boardAnimator)
    {
        if (characterAnimator != null)
        {
            characterAnimator.cullingMode = AnimatorCullingMode.AlwaysAnimate;
            characterAnimator.applyRootMotion = false;
        }
        if (boardAnimator != null)
            boardAnimator.cullingMode = AnimatorCullingMode.AlwaysAnimate;
    }

    // A preview stands still in its pose instead of racing.
    static void PosePreview(string characterId, Animator characterAnimator, Animator boardAnimator)
    {
        if (characterAnimator != null)
        {
            DefinitionEntry definition = GameDataTables.Instance.TryGetEntry(CharacterKind, characterId);
            characterAnimator.Play(definition != null && definition.specialPose ? SpecialPreviewPose : PreviewPose);
        }
        if (boardAnimator != null)
        {
            boardAnimator.Play(BoardPreviewPose);
            boardAnimator.cullingMode = AnimatorCullingMode.AlwaysAnimate;
        }
    }

    // The model's prefab, or null without a word: a failed model load has
    // named its file already.
    static GameObject LoadedPrefabOrNull(string id, string variant)
    {
        GameObject prefab;
        return PrefabTable.TryGetValue(ModelKey(id, variant), out prefab) && prefab != null ? prefab : null;
    }

    // The racers whose models could not be built: the race set-up, which
    // waits for a racer's animators, does not wait for theirs.
    static readonly System.Collections.Generic.HashSet<GameObject> unbuiltRacers =
        new System.Collections.Generic.HashSet<GameObject>();

    public static bool GaveUpModelsOf(GameObject holder)
    {
        return holder != null && unbuiltRacers.Contains(holder);
    }

    public static void GiveUpModelsOf(GameObject holder)
    {
        unbuiltRacers.RemoveWhere(racer => racer == null);
        if (holder != null)
            unbuiltRacers.Add(holder);
    }

    // A racer whose models cannot be built still raises its ready flag, so
    // the race start that waits for every racer is not held for ever. A
    // failed model load has named its file in its own error; the racer then
    // only says so.
    static void EndUnbuilt(GameObject holder, bool preview, bool loadReported)
    {
        if (preview || holder == null)
            return;
        GiveUpModelsOf(holder);
        string text = "AssetBundleLoader: racer " + holder.name + " races without its models";
        if (loadReported)
            Debug.Log(text);
        else
            Debug.LogError(text);
        var flag = holder.GetComponent<RacerReadyFlag>();
        if (flag != null)
            flag.ready = true;
    }

    // The holder says it is ready and what it now races as.
    static void MarkHolder(GameObject holder, RacerModelRequest request)
    {
        unbuiltRacers.Remove(holder);
        var flag = holder.GetComponent<RacerReadyFlag>();
        if (flag != null)
            flag.ready = true;
        var character = holder.GetComponent<RacerCharacter>();
        if (character != null)
            character.TakeModels(request.CharacterId, request.CharacterVariant, request.BoardId);
    }

    // Every renderer's own material, inactive ones included, takes the
    // application's model shader.
    public static void ReplaceShaders(GameObject root)
    {
        if (root == null)
            return;
        Renderer[] renderers = root.GetComponentsInChildren<Renderer>(true);
        if (renderers.Length > 0)
            SetModelShader(renderers);
    }

    // Apart so that models without renderers never touch the graphics calls.
    static void SetModelShader(Renderer[] renderers)
    {
        Shader shader = MaterialShaderFixer.GetShader(ModelShaderName);
        foreach (Renderer renderer in renderers)
            if (renderer != null && renderer.material != null)
                renderer.material.shader = shader;
    }

    public static void SetTagRecursively(GameObject root, string tag)
    {
        if (root == null)
            return;
        root.tag = tag;
        foreach (Transform child in root.transform)
            SetTagRecursively(child.gameObject, tag);
    }
}
