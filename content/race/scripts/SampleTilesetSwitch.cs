using OrvexEngine;

namespace Sample
{
    // The sample's log of the track's change to its second tile set, which
    // the game's classes make: the track's bundle has the transition manager
    // load the set, its gate past the ramp covers the race and lets the set
    // go on, and the race overlay uncovers the race once the race set-up is
    // done. Logs "sample-tileset" lines for the tests.
    public class SampleTilesetSwitch : MonoBehaviour
    {
        public string tileset = "tileset_dusk";

        bool loading;
        bool loaded;
        bool covered;

        static void Say(string text)
        {
            Debug.Log("sample-tileset " + text);
        }

        public void Awake()
        {
            EventBus.AddListener(TilesetGate.PassedEvent, this, p => OnCovered());
            EventBus.AddListener(RaceSession.FadeFinishedEvent, this, p => OnFadeFinished());
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }

        static TilesetTransitionManager Manager
        {
            get { return SingletonBehaviour<TilesetTransitionManager>.Exists ? SingletonBehaviour<TilesetTransitionManager>.Instance : null; }
        }

        public void FixedUpdate()
        {
            Look();
        }

        public void Update()
        {
            Look();
        }

        void Look()
        {
            TilesetTransitionManager manager = Manager;
            if (manager == null)
                return;
            if (!loading && manager.busy && manager.CurrentTileset == tileset)
            {
                loading = true;
                Say("loading " + tileset + " frame " + Time.frameCount);
            }
            if (loading && !loaded && manager.IsComplete())
            {
                loaded = true;
                Say("loaded " + manager.CurrentTileset + " frame " + Time.frameCount);
            }
        }

        void OnCovered()
        {
            covered = true;
            Say("covered frame " + Time.frameCount);
        }

        // The fade that ends after the cover is the uncovering.
        void OnFadeFinished()
        {
            TilesetTransitionManager manager = Manager;
            if (!covered || manager == null || manager.busy)
                return;
            covered = false;
            Say("uncovered frame " + Time.frameCount + " on " + manager.CurrentTileset);
        }
    }
}
