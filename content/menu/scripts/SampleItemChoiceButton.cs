using OrvexEngine;

namespace Sample
{
    // Beside a menu button of the description: its press opens the game's
    // item choice for the registered track object it names (the text
    // pack's "track_objects"). Which button opens it is the game's content.
    public sealed class SampleItemChoiceButton : MonoBehaviour
    {
        public string trackObjectId = string.Empty;

        public void Start()
        {
            MenuButton button = GetComponent<MenuButton>();
            if (button == null)
            {
                Debug.LogError(SampleBoot.Prefix + " the " + name + " button has no menu button to open " + trackObjectId);
                return;
            }
            button.onFire = b =>
            {
                TrackObject stall = TrackObject.Get(trackObjectId);
                if (stall == null)
                    Debug.LogError(SampleBoot.Prefix + " no track object " + trackObjectId + " for the item choice");
                else if (PopupManager.Exists)
                    PopupManager.Instance.Show(new ItemChoiceRequest(stall));
            };
        }
    }
}
