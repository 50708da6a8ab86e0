using System.Collections;
using OrvexEngine;

namespace Sample
{
    // Where the sample track changes its tile set: once the player passes
    // loadAt, the game's tile-set transition manager loads the second set
    // held back from the screen; once it is in place and the player passes
    // switchAt (past its landing from the ramp, so the change never comes
    // between the player's jump and landing, whatever the loading took), the
    // level's fade overlay covers the race and the manager is let go on, so the game's
    // transition swaps the pieces ahead, the sky and the layout behind the
    // cover and the race set-up it queues uncovers the race. A set that
    // never arrives (its bundle missing or damaged) leaves the race on the
    // first one, never covered. Logs "sample-tileset" lines for the tests.
    public class SampleTilesetSwitch : MonoBehaviour
    {
        public string tileset = "tileset_dusk";
        public float loadAt = 100f;
        public float switchAt = 142f;

        bool started;
        int overlayState = FadeOverlay.Uncovered;

        static void Say(string text)
        {
            Debug.Log("sample-tileset " + text);
        }

        public void FixedUpdate()
        {
            GameObject player = RaceSession.PlayerObject;
            if (!started && player != null && player.transform.position.z >= loadAt &&
                SingletonBehaviour<TilesetTransitionManager>.Exists)
            {
                started = true;
                StartCoroutine(Switch(SingletonBehaviour<TilesetTransitionManager>.Instance));
            }
        }

        IEnumerator Switch(TilesetTransitionManager manager)
        {
            Say("loading " + tileset + " frame " + Time.frameCount);
            manager.StartCoroutine(manager.TransitionRoutine(tileset, true));
            while (!manager.IsComplete())
                yield return null;
            Say("loaded " + manager.CurrentTileset + " frame " + Time.frameCount);
            while (RaceSession.PlayerObject != null && RaceSession.PlayerObject.transform.position.z < switchAt)
                yield return null;
            FadeOverlay overlay = SingletonBehaviour<FadeOverlay>.Exists ? SingletonBehaviour<FadeOverlay>.Instance : null;
            if (overlay == null)
            {
                manager.MarkReady();
                yield break;
            }
            overlay.StartCoroutine(overlay.CreateHideRoutine(() =>
            {
                Say("covered frame " + Time.frameCount);
                manager.MarkReady();
            }, false));
        }

        public void Update()
        {
            if (!SingletonBehaviour<FadeOverlay>.Exists)
                return;
            int state = SingletonBehaviour<FadeOverlay>.Instance.state;
            if (state == overlayState)
                return;
            if (state == FadeOverlay.Uncovered && started)
                Say("uncovered frame " + Time.frameCount + " on " + SingletonBehaviour<TilesetTransitionManager>.Instance.CurrentTileset);
            overlayState = state;
        }
    }
}
