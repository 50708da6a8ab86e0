using OrvexEngine;

// Puts the wallet panel prefab under itself and hands it its seven options.
public class WalletPanelSpawner : BaseBehaviour
{
    public const string PrefabPath = "Prefabs/WalletPanel";
    public static readonly Vector3 PanelOffset = new Vector3(0f, -3f, 0f);

    public bool optionA, optionB, optionC, optionD, optionE, optionF;
    public bool optionG = true;

    public override void Start()
    {
        var prefab = Resources.Load(PrefabPath) as GameObject;
        if (prefab == null)
        {
            Debug.LogError("WalletPanelSpawner: no wallet panel at " + PrefabPath);
            return;
        }
        var made = (GameObject)Instantiate(prefab);
        WalletPanel panel = made.GetComponent<WalletPanel>();
        if (panel != null)
            panel.Setup(new[] { optionA, optionB, optionC, optionD, optionE, optionF, optionG });
        made.transform.parent = CachedTransform;
        made.transform.localPosition = PanelOffset;
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }
}
