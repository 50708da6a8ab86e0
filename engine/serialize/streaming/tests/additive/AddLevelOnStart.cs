using OrvexEngine;

namespace AdditiveScene
{
    // Adds the build's second level to the running one, as a game adds a
    // level of scenery; the added level's quad is baked into its own lightmap.
    public class AddLevelOnStart : MonoBehaviour
    {
        public int level = 1;

        void Start()
        {
            Application.LoadLevelAdditive(level);
            Debug.Log("additive-scene adding level " + level);
        }
    }
}
