using System.Collections;
using OrvexEngine;

// The featured model the main menu presents through the navigator: the
// selected rider's display model from its bundle, on a turntable the player
// can spin with one finger. The device's back does what its back buttons do.
public class FeaturedModelScreen : MenuScreen
{
    public const int RiderKind = 0;
    public const int ModelPoseMode = 2;
    public const string BackKeyLog = "FeaturedModelScreen: the back key goes back ";

    public KeyCode backKey = KeyCode.Escape;

    public ModelTurntable turntable;
    // The turntable's target; the model is placed under it.
    public Transform modelParent;
    public GameObject currentModel;
    public string shownRiderId;

    public override void Show()
    {
        base.Show();
        if (turntable != null)
            turntable.ResetPose();
        string rider = SaveManager.Data.GetSelectedItemId(RiderKind);
        if (currentModel != null && rider == shownRiderId)
            return;
        StartCoroutine(LoadModel(rider));
    }

    public void Update()
    {
        if (!PlayerInput.Source.GetKeyDown(backKey) || !HasTheBackKey())
            return;
        // The tip shown, back returns to the caption as the strip's back
        // button does; at the caption, to the menu as the menu button does.
        PageNavigator pages = GetComponent<PageNavigator>();
        bool throughPages = pages != null && pages.currentState != null;
        Debug.Log(BackKeyLog + (throughPages ? "through the pages" : "to the menu"));
        SendCommand((int)(throughPages ? MenuCommand.PageBack : MenuCommand.ScreenBack), null);
    }

    // An open popup answers the key itself; a screen on its way in or out,
    // or one touch is held back from, does not take it.
    bool HasTheBackKey()
    {
        if (PopupManager.Exists && PopupManager.Instance.HasOpenPopups)
            return false;
        ModelPresenter presenter = ModelPresenter.Instance;
        return presenter != null && !presenter.IsBusy && ReferenceEquals(presenter.CurrentScreen, this) && TouchQuery.TouchEnabled;
    }

    // A model that does not load was named by the loader; the screen shows without it.
    IEnumerator LoadModel(string rider)
    {
        DefinitionEntry definition = GameDataTables.Instance != null ? GameDataTables.Instance.TryGetEntry(RiderKind, rider) : null;
        string variant = definition != null && definition.FirstVariantId != null ? definition.FirstVariantId : PlayerSaveData.DefaultVariantId;
        Transform parent = modelParent != null ? modelParent : transform;
        yield return StartCoroutine(AssetBundleLoader.CreateDisplayModelRoutine(
            RiderKind, rider, variant, parent, currentModel, model => OnModelLoaded(rider, model), ModelPoseMode));
    }

    void OnModelLoaded(string rider, GameObject model)
    {
        currentModel = model;
        shownRiderId = rider;
        if (model == null)
            return;
        model.SetActive(true);
        Debug.Log("FeaturedModelScreen: rider " + rider + " shown");
    }
}
