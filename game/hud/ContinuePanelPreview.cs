using OrvexEngine;

// The continue panel's small copy of the player's racer, rider and board,
// each playing one of its poses.
public partial class ContinuePanel
{
    public const string PosePrefix = "ContinuePose";
    public const string BoardPoseSuffix = "_Board";
    public const string SpecialPosePrefix = "Special";
    // The rider's seat on the board copy: the rider has a copy of its own.
    public const string HiddenPartName = "RiderSeat";
    public const float PreviewScale = 0.5f;

    public GameObject previewRoot;
    public Animator previewAnimatorA;
    public Animator previewAnimatorB;

    public override void Start()
    {
        base.Start();
        ShowRacerPreview();
    }

    // Rider pose, then board pose, for a pose number.
    public static string[] PoseNames(int pose, bool specialPose)
    {
        string rider = PosePrefix + pose;
        string board = (specialPose ? SpecialPosePrefix : string.Empty) + rider + BoardPoseSuffix;
        return new[] { rider, board };
    }

    public void ShowRacerPreview()
    {
        RacerController racer = RaceSession.PlayerObject != null ? RaceSession.PlayerObject.GetComponent<RacerController>() : null;
        GameObject rider = racer != null ? racer.RiderObject : null;
        GameObject board = racer != null ? racer.MountObject : null;
        if (rider == null || board == null || previewRoot == null)
        {
            Debug.Log("ContinuePanel: no racer to preview");
            return;
        }
        DefinitionEntry entry = GameDataTables.Instance.TryGetEntry(0, SaveManager.Data.GetSelectedItemId(0));
        bool special = entry != null && entry.specialPose;
        string[] poses = PoseNames(Random.Range(1, special ? 3 : 4), special);
        AssetBundleLoader.SetSkinQuality(BlendWeights.FourBones);

        // The rider sits on the board: copied apart, so the board's copy has no
        // rider, and put on the copy where it sits on the board.
        Vector3 seatedAt = board.transform.InverseTransformPoint(rider.transform.position);
        Quaternion seatedTurn = Quaternion.Inverse(board.transform.rotation) * rider.transform.rotation;
        Transform seat = rider.transform.parent;
        Vector3 at = rider.transform.localPosition;
        Quaternion turned = rider.transform.localRotation;
        Vector3 scale = rider.transform.localScale;
        rider.transform.parent = null;
        var riderCopy = (GameObject)Object.Instantiate(rider);
        var boardCopy = (GameObject)Object.Instantiate(board);
        rider.transform.parent = seat;
        rider.transform.localPosition = at;
        rider.transform.localRotation = turned;
        rider.transform.localScale = scale;

        previewAnimatorA = PlacePreview(riderCopy);
        previewAnimatorB = PlacePreview(boardCopy);
        riderCopy.transform.localPosition = seatedAt * PreviewScale;
        riderCopy.transform.localRotation = seatedTurn;
        Transform hidden = SegmentSpawner.FindChildByName(boardCopy.transform, HiddenPartName);
        if (hidden != null)
            hidden.gameObject.SetActive(false);
        if (previewAnimatorA != null)
            previewAnimatorA.Play(poses[0]);
        if (previewAnimatorB != null)
            previewAnimatorB.Play(poses[1]);
        AssetBundleLoader.ReplaceShaders(riderCopy);
        AssetBundleLoader.ReplaceShaders(boardCopy);
    }

    Animator PlacePreview(GameObject copy)
    {
        copy.transform.parent = previewRoot.transform;
        copy.transform.localPosition = Vector3.zero;
        copy.transform.localEulerAngles = Vector3.zero;
        copy.transform.localScale = Vector3.one * PreviewScale;
        ModelPresenter.SetLayerRecursively(copy.transform, previewRoot.layer);
        return copy.GetComponentInChildren<Animator>();
    }
}
