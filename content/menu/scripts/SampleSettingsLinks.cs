using OrvexEngine;

namespace Sample
{
    // Beside the game's settings screen on "Popups/Settings": logs the
    // screen's connection-failed event and the first state its tile set's
    // row shows, for the tests.
    public sealed class SampleSettingsLinks : MonoBehaviour
    {
        public TilesetOptionItem tilesetItem;
        bool rowLogged;

        public void Start()
        {
            EventBus.AddListener(SettingsScreen.ConnectionFailedEvent, this,
                p => Debug.Log(SampleBoot.Prefix + " settings connection failed frame " + Time.frameCount));
        }

        // Once the row shows a state (its bundle there), which one.
        public void Update()
        {
            if (rowLogged || tilesetItem == null)
                return;
            bool selected = tilesetItem.selectedState != null && tilesetItem.selectedState.activeSelf;
            bool selectable = tilesetItem.selectableState != null && tilesetItem.selectableState.activeSelf;
            if (!selected && !selectable)
                return;
            rowLogged = true;
            Debug.Log(SampleBoot.Prefix + " settings tile set " + tilesetItem.tilesetName + (selected ? " selected" : " selectable")
                + " frame " + Time.frameCount);
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }
    }
}
