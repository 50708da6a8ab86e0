using OrvexEngine;

namespace Sample
{
    // Lays out the game's rider-unlocked popup on its prefab before the popup
    // is handed its arguments: the backdrop, the rider's name over the model
    // slot the prefab holds, the popup's message under it, and close.
    public sealed class SampleUnlockedLayout : MonoBehaviour
    {
        public void Awake()
        {
            RiderUnlockedGOPopup popup = GetComponent<RiderUnlockedGOPopup>();
            Transform frame = transform;
            // Centred above the close button, so the model has room.
            SampleWidgets.Box("backdrop", frame, 0f, 30f, 220f, 150f, SampleWidgets.Popup, 4f).AddComponent<BoxCollider>();
            popup.titleText = Text("title", frame, 90f, 16, SampleWidgets.Gold);
            popup.messageText = Text("message", frame, 2f, 12, Color.white);
            MenuButton close = SampleWidgets.Button("close", frame, SampleTexts.Get("panel_close"), 0f, -18f, 100f, 28f,
                                                    SampleWidgets.Muted);
            close.onFire = b => popup.Close(SamplePanel.Result(MenuPanel.CancelResult));
            Debug.Log(SampleBoot.Prefix + " panel unlocked opened");
        }

        static LocalizedTextMesh Text(string name, Transform frame, float y, int size, Color colour)
        {
            TextMesh label = SampleWidgets.Label(name, frame, string.Empty, 0f, y, size, colour);
            LocalizedTextMesh text = label.gameObject.AddComponent<LocalizedTextMesh>();
            text.textMesh = label;
            return text;
        }
    }
}
