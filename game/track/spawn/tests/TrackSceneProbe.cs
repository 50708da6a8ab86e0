using System.Collections;
using System.Collections.Generic;
using System.IO;
using OrvexEngine;

namespace Game.Tests
{
    // Drives the track scene in the player: loads the track bundle beside the
    // data, hands its pieces to the segment spawner and its racer prefab to the
    // racer spawner, and rides the player's racer down the lanes, asking for a
    // piece whenever fewer than two lie ahead (what the track's triggers do in
    // a race). Every line it logs starts with "track-scene".
    public class TrackSceneProbe : MonoBehaviour
    {
        public const string BundleFile = "track.bundle";
        public const int PiecesToRide = 8;

        SegmentSpawner spawner;
        SplineFollower rider;
        GameObject currentPiece;
        readonly HashSet<GameObject> ridden = new HashSet<GameObject>();
        int entered;
        int reused;
        bool finished;

        public void Start()
        {
            spawner = GetComponent<SegmentSpawner>();
            StartCoroutine(Run());
        }

        static void Say(string text)
        {
            Debug.Log("track-scene " + text);
        }

        IEnumerator Run()
        {
            byte[] bytes = File.ReadAllBytes(Path.Combine(Application.dataPath, BundleFile));
            AssetBundleCreateRequest request = AssetBundle.CreateFromMemory(bytes);
            while (!request.isDone)
                yield return null;
            AssetBundle bundle = request.assetBundle;
            foreach (string pieceName in new[] { "Straight", "Bend" })
                spawner.AddPrefab(bundle.Load(pieceName, typeof(GameObject)));
            var racerPrefab = bundle.Load("Racer", typeof(GameObject)) as GameObject;
            RacerSpawnServices.RacerPrefab = alternate => racerPrefab;

            spawner.Prefill();
            yield return null;
            Say("placed " + string.Join(" ", spawner.spawned.ConvertAll(Describe).ToArray()));

            RacerSpawner.Prewarm(RacerTags.OpponentTag, 2, false);
            Say("opponents " + RacerSpawner.Pool.Count + " asleep " + !RacerSpawner.Pool[0].activeSelf);
            GameObject racer = RacerSpawner.SpawnPlayerRacer(new CharacterRecord("rider", 0, 0, 0), true);
            Say("racer " + racer.name + " tagged " + racer.tag);
            rider = racer.GetComponent<SplineFollower>();
            rider.spline = spawner.spawned[0].GetComponent<SplineGroup>().GetSpline(0);
            yield return null;
            rider.SetFollowing(true);
        }

        static string Describe(GameObject piece)
        {
            Vector3 p = piece.transform.position;
            return piece.name + "@" + p.x.ToString("0") + "," + p.z.ToString("0");
        }

        public void FixedUpdate()
        {
            if (finished || rider == null || !rider.following)
                return;
            rider.Move(Vector3.zero, Vector3.zero, left => { });
            SplineNode node = rider.node;
            if (node == null || node.Group == null)
                return;
            GameObject piece = node.Group.gameObject;
            if (piece != currentPiece)
                Entered(piece);
            int ahead = spawner.spawned.Count - 1 - spawner.spawned.IndexOf(currentPiece);
            if (ahead < 2)
                spawner.RequestSpawn();
        }

        void Entered(GameObject piece)
        {
            int index = spawner.spawned.IndexOf(piece);
            int previous = spawner.spawned.IndexOf(currentPiece);
            // Recycling shifts the list by one, so the next piece is at most one further on.
            bool inOrder = currentPiece == null || (index >= 0 && index >= previous && index <= previous + 1 && piece.activeSelf);
            if (!ridden.Add(piece))
                ++reused;
            currentPiece = piece;
            ++entered;
            Say("entered " + Describe(piece) + (inOrder ? "" : " out of order"));
            if (entered < PiecesToRide)
                return;
            finished = true;
            var pooled = new List<string>();
            foreach (KeyValuePair<string, List<GameObject>> entry in spawner.pool)
                pooled.Add(entry.Key + " " + entry.Value.Count);
            pooled.Sort();
            Say("done, reused " + reused + ", live " + spawner.spawned.Count + ", pooled " + string.Join(", ", pooled.ToArray())
                + ", counted " + SegmentSpawner.SpawnedSegmentCount);
        }
    }
}
