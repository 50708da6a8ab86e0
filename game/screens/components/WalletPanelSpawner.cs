using System;
using OrvexEngine;

// Puts the wallet panel prefab under itself and hands it its seven options.
public class WalletPanelSpawner : BaseBehaviour
{
    public const string PrefabPath = "Prefabs/WalletPanel";
    public static readonly Vector3 PanelOffset = new Vector3(0f, -3f, 0f);

    // Filled by the wallet panel's owner: configures a new panel from the options.
    public static Action<WalletPanel, bool[]> SetupPanel;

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
        if (panel != null && SetupPanel != null)
            SetupPanel(panel, new[] { optionA, optionB, optionC, optionD, optionE, optionF, optionG });
        made.transform.parent = CachedTransform;
        made.transform.localPosition = PanelOffset;
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }
}
