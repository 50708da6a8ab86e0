using OrvexEngine;

namespace Sample
{
    // No screen of the game opens the selected item's levels and its
    // carousels ("Popups/ShopLevels"), so the sample offers them on a key: F8.
    public sealed class SampleLevelsKey : MonoBehaviour
    {
        public string popup = "ShopLevels";

        public void Update()
        {
            if (Input.GetKeyDown(KeyCode.F8) && PopupManager.Exists)
                PopupManager.Instance.Show(new MenuPopupRequest(popup));
        }
    }
}
