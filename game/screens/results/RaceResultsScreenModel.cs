using OrvexEngine;

// The rider model of the results screen: loaded under the model parent,
// posed by the race mode and the result, moved forward and back on request.
public partial class RaceResultsScreen
{
    public static readonly string[] ModeNames = { "story", "duel" };
    // The same three bools as the unlocked popup's slots.
    public static readonly string[] PoseBools = { "PoseWin", "PoseNeutral", "PoseLose" };
    public const int RecordRaceKind = 8;
    const float ModelStep = -100f * 6f;

    // The selected rider in its selected outfit, loaded for the menus.
    public void LoadRiderModel()
    {
        if (!AssetBundleLoader.Exists)
            return;
        PlayerSaveData data = SaveManager.Data;
        OwnedItemRecord selected = data.GetSelectedItem(0);
        string variant = selected != null && selected.selectedVariant != null ? selected.selectedVariant : PlayerSaveData.DefaultVariantId;
        StartCoroutine(AssetBundleLoader.Instance.CreateLoadRoutine(0, data.GetSelectedItemId(0), variant, modelParent, model,
                                                                   OnModelLoaded, 1));
    }

    public void OnModelLoaded(GameObject loaded)
    {
        model = loaded;
        modelAnimator = loaded != null ? loaded.GetComponent<Animator>() : null;
        if (Services == null || modelAnimator == null)
            return;
        int mode;
        if (!ResultAnimIndexByMode.TryGetValue(Services.ModeName ?? string.Empty, out mode))
            return;
        modelAnimator.SetBool(PoseBools[PoseIndex(mode, Services.RaceKind, newRecord, Services.Position)], true);
    }

    // Mode 0 poses by the record on race kind 8; mode 1 by the finishing position.
    public static int PoseIndex(int mode, int raceKind, bool record, int position)
    {
        if (mode == 0)
            return raceKind == RecordRaceKind ? (record ? 0 : 1) : 2;
        switch (position)
        {
            case 1: return 0;
            case 3: return 2;
            default: return 1;
        }
    }

    public void MoveModelForward()
    {
        MoveModel(ModelStep);
        if (modelAnimator == null)
            return;
        modelAnimator.SetBool(PoseBools[1], false);
        modelAnimator.SetBool(PoseBools[2], false);
        modelAnimator.SetBool(PoseBools[0], true);
    }

    public void MoveModelBack()
    {
        MoveModel(-ModelStep);
    }

    void MoveModel(float distance)
    {
        if (model == null)
            return;
        Transform t = model.transform;
        t.localPosition = t.localPosition + t.forward * distance;
    }
}
