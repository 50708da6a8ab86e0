using System.Collections;
using System.Collections.Generic;
using System.IO;
using OrvexEngine;

namespace Sample
{
    // The sample race: streams the track's tile-set bundle from the Raw
    // folder beside the data, lays the road with the segment spawner, puts
    // the player's racer and three computer racers on its lanes and rides
    // them to the finish, then logs the ranking. It logs the track boxes
    // (coins, power-ups) as they are collected. The camera rides behind the
    // player. A missing or damaged bundle is reported by name and the race
    // is not started. Every line it logs starts with "sample-race".
    public class SampleRace : MonoBehaviour
    {
        public string bundleFile = "race.bundle";
        public string[] pieceNames = { "Straight", "Coins", "Powerup" };
        public string racerName = "Racer";
        // Per racer, the player first: its lane, its speed and its colour.
        public int[] lanes = { 1, 0, 2, 3 };
        public float[] speeds = { 14f, 13f, 15f, 12f };
        public Color[] colours = { Color.green, Color.red, Color.blue, Color.yellow };
        public float finishDistance = 150f;
        // The racers set off on this frame, so that how long the bundle takes
        // to stream never shifts the race; a later load releases them at once.
        public int releaseFrame = 40;
        public Transform cameraRig;
        public Vector3 cameraOffset = new Vector3(0f, 4f, -9f);

        SegmentSpawner spawner;
        readonly List<SplineFollower> racers = new List<SplineFollower>();
        readonly List<string> finished = new List<string>();
        float startZ;

        public void Start()
        {
            spawner = GetComponent<SegmentSpawner>();
            EventBus.AddListener(PowerupBox.BoxCollectedEvent, this,
                                 payload => Say("collected " + payload.Get<string>(1) + " frame " + Time.frameCount));
            StartCoroutine(Run());
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }

        static void Say(string text)
        {
            Debug.Log("sample-race " + text);
        }

        static void Fail(string text)
        {
            Debug.LogError("sample-race " + text);
        }

        IEnumerator Run()
        {
            string path = Path.Combine(Path.Combine(Application.dataPath, "Raw"), bundleFile);
            if (!File.Exists(path))
            {
                Fail("the track bundle " + path + " is missing; the race does not start");
                yield break;
            }
            AssetBundleCreateRequest request = AssetBundle.CreateFromMemory(File.ReadAllBytes(path));
            while (!request.isDone)
                yield return null;
            AssetBundle bundle = request.assetBundle;
            var pieces = new List<GameObject>();
            foreach (string pieceName in pieceNames)
                pieces.Add(bundle != null ? bundle.Load(pieceName, typeof(GameObject)) as GameObject : null);
            var racerPrefab = bundle != null ? bundle.Load(racerName, typeof(GameObject)) as GameObject : null;
            if (pieces.Contains(null) || racerPrefab == null)
            {
                Fail("the track bundle " + path + " is damaged or lacks one of " + string.Join(", ", pieceNames) +
                     " and " + racerName + "; the race does not start");
                yield break;
            }
            foreach (GameObject piece in pieces)
                spawner.AddPrefab(piece);
            RacerSpawnServices.RacerPrefab = alternate => racerPrefab;
            spawner.Prefill();
            yield return null;
            SplineGroup first = spawner.spawned[0].GetComponent<SplineGroup>();
            startZ = first.transform.position.z;

            RacerSpawner.Prewarm(RacerTags.OpponentTag, lanes.Length - 1, false);
            for (int i = 0; i < lanes.Length; ++i)
            {
                GameObject racer = i == 0 ? RacerSpawner.SpawnPlayerRacer(new CharacterRecord("rider", 0, 0, 0), true)
                                          : RacerSpawner.TakePooled();
                racer.SetActive(true);
                racer.name = i == 0 ? "Player" : "Computer" + i;
                foreach (Renderer body in racer.GetComponentsInChildren<Renderer>())
                    body.material.color = colours[i % colours.Length];
                var follower = racer.GetComponent<SplineFollower>();
                follower.spline = first.GetSpline(lanes[i]);
                follower.baseSpeed = speeds[i];
                racers.Add(follower);
            }
            Say("racers " + racers.Count + " on lanes " + string.Join(",", System.Array.ConvertAll(lanes, l => l.ToString())));
            yield return null;
            while (Time.frameCount < releaseFrame)
                yield return null;
            Say("released frame " + Time.frameCount);
            foreach (SplineFollower follower in racers)
                follower.SetFollowing(true);
        }

        public void FixedUpdate()
        {
            if (racers.Count == 0 || finished.Count == racers.Count)
                return;
            float lead = float.MinValue;
            foreach (SplineFollower follower in racers)
            {
                if (finished.Contains(follower.name))
                    continue;
                follower.Move(Vector3.zero, Vector3.zero, left => { });
                float run = follower.transform.position.z - startZ;
                lead = Mathf.Max(lead, run);
                if (run >= finishDistance)
                    Cross(follower);
            }
            // The road is laid two pieces ahead of the leader.
            GameObject last = spawner.spawned[spawner.spawned.Count - 1];
            if (last.transform.position.z - startZ < lead + 60f)
                spawner.RequestSpawn();
        }

        void Cross(SplineFollower follower)
        {
            finished.Add(follower.name);
            follower.SetFollowing(false);
            Say("finish " + finished.Count + " " + follower.name + " frame " + Time.frameCount);
            if (finished.Count == racers.Count)
                Say("ranking " + string.Join(",", finished.ToArray()));
        }

        public void LateUpdate()
        {
            if (cameraRig != null && racers.Count > 0)
                cameraRig.position = racers[0].transform.position + cameraOffset;
        }
    }
}
