using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Opens the player's mystery boxes, type-1 boxes first. Each opening takes a
// box from the stock, grants its prize and saves in one step, so a panel
// closed half-way never loses a taken box's prize nor grants one twice. With
// openAllThreshold boxes in stock the open-all button opens them in a row.
public partial class MysteryBoxPanel : MenuPanel
{
    public const string BoxesShownEvent = "MysteryBoxesShown";
    public const string BoxOpenedEvent = "MysteryBoxOpened";
    // [string source, string source, int amount, string reason, string model]
    public const string EconomyEvent = "EconomyAnalytics";
    public const string SourceCode = "mystery_box";
    public const string SourceDetail = "open";
    public const string ReasonCode = "prize";
    public const string AppearSequence = "appear";
    public const string IdleSequence = "idle";
    public const string OpenSequence = "open";
    public const string RevealSequence = "reveal";
    public const string TypeOneCaption = "mystery_box_type_one";
    public const string TypeZeroCaption = "mystery_box_type_zero";

    static bool isOpen;

    public GameObject[] prizeGroups = new GameObject[4];
    public UIItem openButton;
    public ToolkitSprite prizeSprite;
    public LocalizedTextMesh prizeText;
    public List<SequencePlayer> boxViews = new List<SequencePlayer>();
    public LocalizedTextMesh countText;
    public GameObject openAllGroup;
    public UIItem openAllButton;
    public SequencePlayer openSequence;
    public int openAllThreshold = 3;
    // Seconds of an opening's pause; the open-all chain pauses half of it
    // (2.0 s by default) between its boxes.
    public float openDuration = 4.0f;
    public bool busy;
    public bool autoOpen;
    public GameObject typeOneBox;
    public GameObject typeZeroBox;
    public LocalizedTextMesh[] captions = new LocalizedTextMesh[2];
    public GameObject[] resultMarkers = new GameObject[2];
    public GameObject openControls;

    public static bool IsOpen
    {
        get { return isOpen; }
    }

    static PlayerSaveData Data
    {
        get { return SaveManager.Data; }
    }

    public static int Stock
    {
        get { return Data.BoxesOfTypeZero + Data.BoxesOfTypeOne; }
    }

    public override void SetArguments(EventPayload arguments)
    {
        HidePrizeGroups();
        if (Stock >= openAllThreshold)
        {
            SetShown(openAllGroup, true);
            RefreshCount();
            if (openAllButton != null)
                openAllButton.onClick += b => OpenAll();
        }
        StartCoroutine(Intro());
        if (openButton != null)
            openButton.onClick += b => OpenBox();
        isOpen = true;
    }

    void HidePrizeGroups()
    {
        foreach (GameObject group in prizeGroups)
            SetShown(group, false);
    }

    IEnumerator Intro()
    {
        HidePrizeGroups();
        foreach (GameObject marker in resultMarkers)
            SetShown(marker, false);
        bool typeOne = Data.BoxesOfTypeOne > 0;
        SetShown(typeOneBox, typeOne);
        SetShown(typeZeroBox, !typeOne);
        // The text meshes take finished text: the caption key is looked up here.
        string captionText = LocalizationStringTable.Instance.GetString(typeOne ? TypeOneCaption : TypeZeroCaption);
        foreach (LocalizedTextMesh caption in captions)
            if (caption != null)
                caption.Key = captionText;
        if (gameObject.activeInHierarchy)
            PlayBoxViews(AppearSequence);
        EventBus.Broadcast(BoxesShownEvent);
        while (IsAnyBoxAnimating())
            yield return null;
        PlayBoxViews(IdleSequence);
        while (IsAnyBoxAnimating())
            yield return null;
        SetShown(openControls, true);
    }

    void PlayBoxViews(string sequence)
    {
        foreach (SequencePlayer view in boxViews)
            if (view != null)
                view.PlayByName(sequence, true);
    }

    public bool IsAnyBoxAnimating()
    {
        return boxViews.Exists(view => view != null && view.playing);
    }

    public void RefreshCount()
    {
        if (countText != null && countText.gameObject.activeInHierarchy)
            countText.Key = PlayerNumbers.Whole(Stock);
        if (Stock < openAllThreshold)
            SetShown(openAllGroup, false);
    }

    public void OpenAll()
    {
        if (openSequence != null)
            openSequence.PlayByName(OpenSequence, true);
        if (autoOpen)
            return;
        autoOpen = true;
        StartCoroutine(OpenAllRoutine());
    }

    // One opening at a time: the next box waits for the previous reveal.
    IEnumerator OpenAllRoutine()
    {
        do
        {
            yield return null;
            while (busy)
                yield return null;
            if (Stock > 0)
                OpenBox();
        } while (Stock > 0);
    }

    public override void Close(EventPayload result)
    {
        accepted = true;
        dismissed = true;
        QualitySettings.blendWeights = BlendWeights.OneBone;
    }

    public override void OnDestroy()
    {
        isOpen = false;
        base.OnDestroy();
    }
}
