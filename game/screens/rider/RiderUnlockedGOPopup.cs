using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// One to three character models side by side under a title, with either a
// message (after an unlock) or a price (a rider with its bonus outfits). In
// purchase mode the opener pays, once it has granted what was bought.
public class RiderUnlockedGOPopup : MenuSubPanel
{
    public struct CharacterSettings
    {
        public object definition;
        public string variantId;
        public string labelKey;

        public CharacterSettings(object definition, string variantId, string labelKey)
        {
            this.definition = definition;
            this.variantId = variantId;
            this.labelKey = labelKey;
        }
    }

    public static readonly string[] SlotIntroBools = { "intro_a", "intro_b", "intro_c" };
    public const string ItemIntroBool = "intro_item";
    public const string PurchaseTemplateKey = "rider_bundle_message";
    public const string RiderPlaceholder = "{rider}";
    public const string FirstBonusPlaceholder = "{bonus_a}";
    public const string SecondBonusPlaceholder = "{bonus_b}";
    public const int ModelChannel = 0;
    public const float IntroHideDelay = 0.5f;

    // Makes the routine that loads one slot's model (kind 0 riders, 1 items).
    public static readonly Func<int, string, string, Transform, GameObject, Action<GameObject>, int, IEnumerator> LoaderRoutine = DefaultLoad;
    public static Func<int, string, string, Transform, GameObject, Action<GameObject>, int, IEnumerator> LoadRoutine = LoaderRoutine;

    public GameObject priceGroup;
    public GameObject messageGroup;
    public PurchaseButton purchaseButton;
    public List<GameObject> slotRoots = new List<GameObject>();
    public Component[] slotParents = new Component[0];
    public GameObject[] slotCurrentModels = new GameObject[0];
    public LocalizedTextMesh[] slotLabels = new LocalizedTextMesh[0];
    public Cost cost;
    public List<CharacterSettings> characters = new List<CharacterSettings>();
    public string titleKey;
    public string messageKey;
    public Vector3 itemModelEuler = new Vector3(12.8260498046875f, 217.45089721679688f, 9.65019416809082f);
    public Vector3 itemModelPosition = new Vector3(1.5700000524520874f, 0f, 0f);
    public bool purchaseMode;

    static IEnumerator DefaultLoad(int kind, string id, string variant, Transform parent, GameObject current,
                                   Action<GameObject> loaded, int poseMode)
    {
        return AssetBundleLoader.CreateDisplayModelRoutine(kind, id, variant, parent, current, loaded, poseMode);
    }

    public override void SetArguments(EventPayload arguments)
    {
        characters = Argument(arguments, 0) as List<CharacterSettings> ?? new List<CharacterSettings>();
        titleKey = Argument(arguments, 1) as string;
        messageKey = Argument(arguments, 2) as string;
        cost = Argument(arguments, 3) as Cost;
        purchaseMode = (bool)Argument(arguments, 4);
        ShowContent();
    }

    static string Localize(string key)
    {
        return LocalizationStringTable.Instance.GetString(key);
    }

    public void ShowContent()
    {
        if (titleText != null)
            titleText.Key = Localize(titleKey);
        LoadModels();
        SetShown(priceGroup, purchaseMode);
        SetShown(messageGroup, !purchaseMode);
        if (purchaseMode)
        {
            if (purchaseButton != null)
            {
                purchaseButton.Shortfall += PurchaseCoordinator.ReportShortfall;
                purchaseButton.Grant = AcceptForOpener;
                purchaseButton.SetCost(cost);
            }
            ComposePurchaseMessage();
        }
        else if (messageText != null)
        {
            messageText.Key = Localize(messageKey);
        }
        for (int i = 0; i < characters.Count && i < slotLabels.Length; ++i)
        {
            if (slotLabels[i] == null)
                continue;
            bool labelled = !string.IsNullOrEmpty(characters[i].labelKey);
            slotLabels[i].gameObject.SetActive(labelled);
            if (labelled)
                slotLabels[i].Key = Localize(characters[i].labelKey);
        }
    }

    // The tag has found the balance sufficient; the popup closes accepted and
    // the opener grants, then pays. Nothing is spent here.
    bool AcceptForOpener(PriceTag tag)
    {
        Close(new EventPayload(new object[] { AcceptResult }));
        return false;
    }

    public void LoadModels()
    {
        for (int i = 0; i < slotRoots.Count && i < characters.Count; ++i)
        {
            if (slotRoots[i] != null)
                slotRoots[i].SetActive(true);
        }
        for (int i = 0; i < slotParents.Length; ++i)
        {
            if (slotParents[i] == null)
                continue;
            if (i >= characters.Count)
            {
                slotParents[i].gameObject.SetActive(false);
                continue;
            }
            IEnumerator load = SlotLoad(i);
            if (load != null)
                Queue(load);
        }
    }

    // Queued on one channel, the slots load one after another.
    void Queue(IEnumerator load)
    {
        if (CoroutineScheduler.Exists)
            CoroutineScheduler.Instance.Enqueue(load, ModelChannel);
        else
            StartCoroutine(load);
    }

    IEnumerator SlotLoad(int slot)
    {
        CharacterSettings entry = characters[slot];
        var definition = entry.definition as DefinitionEntry;
        if (definition == null)
            return null;
        GameObject current = slot < slotCurrentModels.Length ? slotCurrentModels[slot] : null;
        Transform parent = slotParents[slot].transform;
        if (GameDataTables.Instance.TryGetEntry(0, definition.id) == definition)
        {
            string introBool = SlotIntroBools[Math.Min(slot, SlotIntroBools.Length - 1)];
            return LoadRoutine(0, definition.id, entry.variantId, parent, current, m => OnModelLoaded(slot, m, introBool), 1);
        }
        if (GameDataTables.Instance.TryGetEntry(1, definition.id) == definition)
            return LoadRoutine(1, definition.id, entry.variantId, parent, current, m => OnItemModelLoaded(slot, m), 0);
        return null;
    }

    void OnModelLoaded(int slot, GameObject model, string introBool)
    {
        if (slot < slotCurrentModels.Length)
            slotCurrentModels[slot] = model;
        if (this != null && model != null)
            StartCoroutine(PlayModelIntro(model, introBool));
    }

    void OnItemModelLoaded(int slot, GameObject model)
    {
        if (model != null)
        {
            model.transform.localPosition = itemModelPosition;
            model.transform.localEulerAngles = itemModelEuler;
        }
        OnModelLoaded(slot, model, ItemIntroBool);
    }

    public void ComposePurchaseMessage()
    {
        if (messageText == null)
            return;
        if (characters.Count <= 1)
        {
            messageText.Key = string.Empty;
            return;
        }
        var definition = characters[0].definition as DefinitionEntry;
        var replacements = new Dictionary<string, string>();
        replacements[RiderPlaceholder] = Localize(definition != null ? definition.nameKey : string.Empty);
        replacements[FirstBonusPlaceholder] = Localize(characters[1].labelKey);
        replacements[SecondBonusPlaceholder] = characters.Count > 2 ? Localize(characters[2].labelKey) : string.Empty;
        messageText.Key = LocalizationStringTable.Instance.GetStringWithReplacements(PurchaseTemplateKey, replacements);
    }

    public IEnumerator PlayModelIntro(GameObject model, string introBool)
    {
        Animator animator = model.GetComponent<Animator>();
        yield return new WaitForEndOfFrame();
        if (animator != null)
            animator.SetBool(introBool, true);
        ModelCompanion companion = model != null ? model.GetComponent<ModelCompanion>() : null;
        yield return new WaitForSeconds(IntroHideDelay);
        if (companion != null && companion.hiddenAfterIntro != null)
            companion.hiddenAfterIntro.SetActive(false);
    }
}
