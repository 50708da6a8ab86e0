using System.Collections.Generic;
using System.Globalization;
using OrvexEngine;

namespace Sample
{
    // Logs the roadside scenery the race streams in, for the tests
    // ("sample-scenery" lines): whether the scenery's stand-in still shows
    // on the first frame, each flag pole's hoist as the game's
    // AnimationRandomizer left it (the frame after the pole came, so its
    // start has run), and once, hoistedAfter frames after the first pole
    // came (the hoists are done by then), each flag's height. The poles are
    // looked up once, on the frame the loader beside this one has the level
    // in: nothing adds poles after it.
    public sealed class SampleSceneryLog : MonoBehaviour
    {
        public const string Prefix = "sample-scenery";
        public GameObject standIn;
        public int hoistedAfter = 48;

        readonly Dictionary<int, int> seenOn = new Dictionary<int, int>();
        readonly HashSet<int> said = new HashSet<int>();
        bool standInSaid;
        bool hoistedSaid;
        int firstPoleFrame = -1;
        AdditiveLevelLoader loader;
        AnimationRandomizer[] poles;

        public void Awake()
        {
            loader = GetComponent<AdditiveLevelLoader>();
        }

        public void Update()
        {
            if (!standInSaid && standIn != null)
            {
                standInSaid = true;
                Say("stand-in " + (standIn.activeSelf ? "shown" : "hidden"));
            }
            if (poles == null)
            {
                if (loader == null || loader.loadOperation == null || !loader.loadOperation.isDone)
                    return;
                poles = Object.FindObjectsOfType<AnimationRandomizer>();
            }
            foreach (AnimationRandomizer pole in poles)
            {
                if (pole == null)
                    continue;
                int id = pole.GetInstanceID();
                if (firstPoleFrame < 0)
                    firstPoleFrame = Time.frameCount;
                if (!seenOn.ContainsKey(id))
                    seenOn[id] = Time.frameCount;
                else if (seenOn[id] < Time.frameCount && said.Add(id))
                    SayState(pole);
            }
            if (!hoistedSaid && firstPoleFrame >= 0 && Time.frameCount >= firstPoleFrame + hoistedAfter)
            {
                hoistedSaid = true;
                foreach (AnimationRandomizer pole in poles)
                {
                    if (pole == null)
                        continue;
                    Transform flag = pole.transform.Find("Flag");
                    if (flag != null)
                        Say(pole.name + " flag at " + Number(flag.localPosition.y));
                }
            }
        }

        void SayState(AnimationRandomizer pole)
        {
            var player = pole.GetComponent<Animation>();
            AnimationState state = player != null ? player[pole.stateName] : null;
            if (state == null)
            {
                Say(pole.name + " has no state " + pole.stateName);
                return;
            }
            Say(pole.name + " state " + state.name + " speed " + Number(state.speed) + " time " + Number(state.time) +
                " of " + Number(state.length));
        }

        static string Number(float value)
        {
            return value.ToString("0.00", CultureInfo.InvariantCulture);
        }

        static void Say(string text)
        {
            Debug.Log(Prefix + " " + text + " frame " + Time.frameCount);
        }
    }
}
