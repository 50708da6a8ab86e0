using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // Runs the world-map scene in the headless player: builds the globe over
    // three worlds whose faces come from bundles in the streaming assets, logs
    // where the drag has turned it, and at `centreFrame` puts the globe at
    // the centre of its front world and logs the scene's fog.
    public sealed class WorldMapSceneDriver : MonoBehaviour
    {
        public WorldGlobe globe;
        public int centreFrame = 200;
        int startFrame = -1;

        public void Start()
        {
            var worlds = new List<IGlobeWorld>();
            for (int i = 0; i < 3; ++i)
                worlds.Add(new TestGlobeWorld { Id = "w" + i, BundleName = "world" + i, Levels = new List<IGlobeLevel>() });
            globe.worlds = worlds;
            globe.RequestDefaultBuild();
            startFrame = Time.frameCount;
        }

        public void Update()
        {
            if (startFrame < 0)
                return;
            int frame = Time.frameCount - startFrame;
            if (frame % 10 == 0)
                Debug.Log("world-map frame " + frame + " angle " + globe.Angle.ToString("F1") + " front " + globe.frontWorld +
                          " face " + (globe.faces.Count > 0 && globe.faces[0] != null ? globe.faces[0].name : "none"));
            if (frame == centreFrame)
            {
                float centre = globe.frontWorld * 90f + 45f;
                EventBus.Broadcast(GlobeEvents.Rotated, centre - globe.Angle);
            }
            if (frame == centreFrame + 2)
            {
                Color fog = RenderSettings.fogColor;
                Debug.Log("world-map centre front " + globe.frontWorld + " fog " + fog.r.ToString("F2") + " " +
                          fog.g.ToString("F2") + " " + fog.b.ToString("F2"));
            }
        }
    }
}
