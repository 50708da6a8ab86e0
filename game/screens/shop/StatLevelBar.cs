using System.Collections.Generic;
using OrvexEngine;

// One stat of the selected item shown as a row of icons: base icons for the
// stat's fixed base count, filled icons up to the current value, empty ones
// up to the maximum, and on request the gain of the next level. Selection
// events choose the record; the others switch the next-level preview.
public class StatLevelBar : BaseBehaviour
{
    public const string ValuePlaceholder = "value";

    public List<GameObject> filledIcons = new List<GameObject>();
    public List<GameObject> emptyIcons = new List<GameObject>();
    public List<GameObject> nextLevelIcons = new List<GameObject>();
    public List<GameObject> baseIcons = new List<GameObject>();
    public TransitionAnimator transitionAnimator;
    public string textKey;
    public LocalizedTextMesh currentValueText;
    public LocalizedTextMesh nextValueText;
    public IDefinitionRecord record;
    public bool showNext;
    public int statIndex;
    public bool refreshed;

    public override void Start()
    {
        UpgradeDisplayEvents.Register(this, Select, SetShowNext);
        Refresh();
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    void Select(int table, string id)
    {
        IDefinitionTables tables = FoundationServices.DefinitionTables;
        record = tables != null ? tables.TryGetRecord(table, id) : null;
        showNext = false;
        if (gameObject.activeInHierarchy)
            StartCoroutine(UpgradeDisplayEvents.RefreshAfterTransition(transitionAnimator, refreshed, Refresh));
        else
            Refresh();
    }

    void SetShowNext(bool value)
    {
        showNext = value;
        Refresh();
    }

    public void Refresh()
    {
        refreshed = true;
        SetAll(nextLevelIcons, false);
        SetAll(baseIcons, false);
        IDefinitionTables tables = FoundationServices.DefinitionTables;
        if (record == null || tables == null)
        {
            int slots = Mathf.Min(filledIcons.Count, emptyIcons.Count);
            SlotIcons.Show(filledIcons, emptyIcons, 0, slots, false);
            return;
        }
        int baseCount = tables.StatBaseCount(statIndex);
        int current = record.CurrentLevel;
        int last = record.LastLevelIndex;
        float currentValue = record.StatAtLevel(statIndex, current);
        float maximum = record.StatAtLevel(statIndex, last) + baseCount;
        for (int i = 0; i < baseCount && i < baseIcons.Count; ++i)
            SetActive(baseIcons[i], true);
        int icons = Mathf.Max(filledIcons.Count, emptyIcons.Count);
        float gain = showNext && current < last ? record.StatAtLevel(statIndex, current + 1) - currentValue : 0f;
        for (int i = baseCount; i < icons; ++i)
        {
            bool below = i < maximum;
            bool filled = i - baseCount < currentValue && below;
            SetActive(At(filledIcons, i), filled);
            SetActive(At(emptyIcons, i), !filled && below);
            bool next = below && !filled && i - baseCount < currentValue + gain;
            SetActive(At(nextLevelIcons, i), next);
        }
        RefreshTexts(tables, currentValue, current, last);
    }

    void RefreshTexts(IDefinitionTables tables, float currentValue, int current, int last)
    {
        if (string.IsNullOrEmpty(textKey) || currentValueText == null)
            return;
        currentValueText.Key = ValueText(tables, currentValue);
        currentValueText.gameObject.SetActive(!showNext);
        if (nextValueText == null)
            return;
        float next = record.StatAtLevel(statIndex, Mathf.Min(current + 1, last));
        nextValueText.Key = ValueText(tables, next);
        nextValueText.gameObject.SetActive(showNext);
    }

    string ValueText(IDefinitionTables tables, float statValue)
    {
        float value = tables.StatMultiplier(statIndex, statValue) + tables.StatBaseValue(statIndex) +
                      tables.StatBaseCount(statIndex);
        var replacements = new Dictionary<string, string> { { ValuePlaceholder, value.ToString(PlayerNumbers.Culture) } };
        return LocalizationStringTable.Instance.GetStringWithReplacements(textKey, replacements);
    }

    static GameObject At(List<GameObject> list, int index)
    {
        return index < list.Count ? list[index] : null;
    }

    static void SetAll(List<GameObject> icons, bool active)
    {
        foreach (GameObject icon in icons)
            SetActive(icon, active);
    }

    static void SetActive(GameObject icon, bool active)
    {
        if (icon != null)
            icon.SetActive(active);
    }
}
