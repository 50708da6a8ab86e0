using OrvexEngine;

namespace Sample
{
    // A popup no screen of the game opens, offered on a key: F8 shows the
    // selected item's levels and its carousels ("Popups/ShopLevels"), F10 the
    // races as a strip ("Popups/RaceList").
    public sealed class SamplePopupKey : MonoBehaviour
    {
        public string popup = string.Empty;
        public KeyCode key = KeyCode.None;

        public void Update()
        {
            if (Input.GetKeyDown(key) && PopupManager.Exists)
                PopupManager.Instance.Show(new MenuPopupRequest(popup));
        }
    }
}
