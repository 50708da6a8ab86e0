using OrvexEngine;

// A window of 200 auto-laid-out controls for the GUI benchmark.
namespace BenchGUI
{
    public class BusyPanel : MonoBehaviour
    {
        public Vector2 scroll;
        public float volume = 0.5f;
        public bool music = true;
        public int clicks;

        void OnGUI()
        {
            GUI.ShowWindow(1, new Rect(10, 10, 400, 600), Draw, "Settings");
        }

        void Draw(int id)
        {
            scroll = GUIAutoLayout.BeginScrollRegion(scroll);
            for (int row = 0; row < 50; ++row)
            {
                GUIAutoLayout.BeginRow();
                GUIAutoLayout.LabelText("Row");
                if (GUIAutoLayout.ButtonText("Go"))
                    clicks++;
                music = GUIAutoLayout.ToggleText(music, "On");
                volume = GUIAutoLayout.SliderValue(volume, 0, 1);
                GUIAutoLayout.EndRow();
            }
            GUIAutoLayout.EndScrollRegion();
        }
    }

    public static class Scene
    {
        public static void Make()
        {
            new GameObject("panel").AddComponent<BusyPanel>();
        }
    }
}
