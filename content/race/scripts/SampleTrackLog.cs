using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using OrvexEngine;

namespace Sample
{
    // Logs what the game's track features do as the race rides past them,
    // for the tests ("sample-track" lines): each piece the road's spawner
    // lays with its arc previews, the variant each lane-aware sign shows at
    // the release, a racer launched by a pad, a prop touched and where it
    // flies (with the shared flight curve's value then, once), a cue the player rides through, and every second (30 frames) how the
    // nearest rotator, spinner, bobbing sign, swinging lamp, track mover
    // and approach mover ahead of the player stand. The features themselves are the
    // pieces' data; they are gathered from each piece as it is laid, not
    // looked up by type at each report.
    public sealed class SampleTrackLog : MonoBehaviour
    {
        public const string Prefix = "sample-track";
        // Frames between two reports of the moving decorations.
        public int reportEvery = 30;
        // How long after a touch the prop's flight is reported.
        public float flightCheckSeconds = 0.4f;

        SegmentSpawner spawner;
        TrackMover wagon;
        readonly HashSet<int> piecesSeen = new HashSet<int>();
        bool flightCurveSaid;
        // The moving decorations of the pieces laid so far.
        readonly List<Behaviour> features = new List<Behaviour>();

        public void Start()
        {
            EventBus.AddListener(RaceEvents.LaunchRacer, this, payload =>
                Say(NameOf(payload, 0) + " launched height " + Number(payload.Get<float>(1))));
            EventBus.AddListener(TrackInteractable.PropTouchedEvent, this, OnPropTouched);
            EventBus.AddListener(CueTrigger.CueRequest, this, payload =>
                Say("cue " + (payload.Is<string>(0) ? payload.Get<string>(0) : "(none)")));
            EventBus.AddListener(StartGate.RacersReleased, this, payload => SayLaneSigns());
        }

        // Each piece the road's spawner lays, once per piece.
        void SayNewPieces()
        {
            if (spawner == null)
                spawner = Object.FindObjectOfType(typeof(SegmentSpawner)) as SegmentSpawner;
            if (spawner == null)
                return;
            foreach (GameObject piece in spawner.spawned)
                if (piece != null && piecesSeen.Add(piece.GetInstanceID()))
                {
                    Say("piece " + piece.name + " laid");
                    SayArcs(piece);
                    GatherFeatures(piece);
                }
        }

        void GatherFeatures(GameObject piece)
        {
            features.RemoveAll(feature => feature == null);
            foreach (Behaviour feature in piece.GetComponentsInChildren<Behaviour>(true))
                if (feature is AxisRotator || feature is RaceSpeedSpinner || feature is SineBobber ||
                    feature is TrackMover || feature is ApproachMover)
                    features.Add(feature);
        }

        // The reach and height of each arc preview on the piece over its object.
        static void SayArcs(GameObject piece)
        {
            foreach (ArcPreview arc in piece.GetComponentsInChildren<ArcPreview>())
            {
                Vector3 from = arc.transform.position;
                List<Vector3> near = arc.ArcPoints(arc.NearDistance);
                List<Vector3> far = arc.ArcPoints(arc.FarDistance);
                if (near.Count == 0 || far.Count == 0)
                    continue;
                float top = 0f;
                foreach (Vector3 point in near)
                    top = Mathf.Max(top, point.y - from.y);
                Say("arc preview " + arc.name + " near reach " + Number(near[near.Count - 1].z - from.z) +
                    " far reach " + Number(far[far.Count - 1].z - from.z) + " top " + Number(top));
            }
        }

        // Which variant each lane-aware sign shows, by the side it stands on.
        void SayLaneSigns()
        {
            foreach (LaneSideVisual sign in Object.FindObjectsOfType<LaneSideVisual>())
            {
                Transform middle = sign.transform.Find(LaneSideVisual.MiddleVariant);
                Transform side = sign.transform.Find(LaneSideVisual.SideVariant);
                string shown = side != null && side.gameObject.activeSelf ? "side" :
                               middle != null && middle.gameObject.activeSelf ? "middle" : "nothing";
                Say("lane sign at " + Number(sign.transform.position.x) + " shows " + shown + " scale " +
                    Number(sign.transform.localScale.x));
            }
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }

        public void LateUpdate()
        {
            SayNewPieces();
            if (reportEvery <= 0 || Time.frameCount % reportEvery != 0 || RaceSession.PlayerObject == null)
                return;
            Vector3 player = RaceSession.PlayerObject.transform.position;
            var rotator = Nearest<AxisRotator>(player, r => r.swingLimit == 0f);
            if (rotator != null)
                Say("rotator " + rotator.name + " angle " + Number(rotator.transform.localEulerAngles.z) +
                    " speed " + Number(rotator.currentSpeed));
            var lamp = Nearest<AxisRotator>(player, r => r.swingLimit != 0f);
            if (lamp != null)
                Say("swinging " + lamp.name + " swing " + Number(lamp.swing));
            var spinner = Nearest<RaceSpeedSpinner>(player, r => true);
            if (spinner != null)
                Say("spinner " + spinner.name + " angle " + Number(spinner.transform.localEulerAngles.y));
            var bobber = Nearest<SineBobber>(player, b => true);
            if (bobber != null)
                Say("bobbing " + bobber.name + " offset " + Number(bobber.offset));
            // The first track mover seen is followed on, so that its roll reads on.
            if (wagon == null || !wagon.gameObject.activeInHierarchy)
                wagon = Nearest<TrackMover>(player, m => m.moved != null);
            if (wagon != null)
                Say("track mover " + wagon.name + " rolled " + Number(wagon.moved.localPosition.z) +
                    " speed " + Number(wagon.currentSpeed));
            var mover = Nearest<ApproachMover>(player, m => m.movedObject != null);
            if (mover != null)
                Say("approach " + mover.name + " at " + Number(mover.movedObject.localPosition.z) +
                    " player short by " + Number(mover.transform.position.z - player.z));
        }

        void OnPropTouched(EventPayload payload)
        {
            var prop = payload.Is<KnockableProp>(2) ? payload.Get<KnockableProp>(2) : null;
            Transform holder = prop != null ? prop.transform.parent : null;
            if (holder == null)
                return;
            Say(NameOf(payload, 0) + " touches " + holder.name + " in lane " + LaneOf(payload.Get<GameObject>(0)));
            StartCoroutine(ReportFlight(holder, holder.position));
        }

        IEnumerator ReportFlight(Transform holder, Vector3 from)
        {
            yield return new WaitForSeconds(flightCheckSeconds);
            if (holder == null)
                yield break;
            Say(holder.name + " " + (holder.gameObject.activeInHierarchy ? "flying" : "gone") + " risen " +
                Number(holder.position.y - from.y) + " moved " + Number(Vector3.Distance(holder.position, from)));
            if (!flightCurveSaid)
            {
                // Where along its way the shared flight curve has the prop by then.
                flightCurveSaid = true;
                float fraction = flightCheckSeconds / KnockableProp.KnockDuration;
                Say("flight curve at " + Number(fraction) + " gives " + Number(LaunchFlight.Curve(fraction)) +
                    (CurveLibrary.Instance != null ? " from the library" : " without a library"));
            }
        }

        static string LaneOf(GameObject racer)
        {
            ILaneFollower follower = racer != null ? RaceServices.FindFollower(racer) : null;
            return follower != null ? follower.LaneIndex.ToString(CultureInfo.InvariantCulture) : "?";
        }

        // The enabled component of that kind nearest ahead of the player.
        T Nearest<T>(Vector3 player, System.Func<T, bool> wanted) where T : Behaviour
        {
            T found = null;
            float best = float.MaxValue;
            foreach (Behaviour feature in features)
            {
                var candidate = feature as T;
                if (candidate == null || !candidate.enabled || !candidate.gameObject.activeInHierarchy || !wanted(candidate))
                    continue;
                float ahead = candidate.transform.position.z - player.z;
                if (ahead < -2f || ahead >= best)
                    continue;
                best = ahead;
                found = candidate;
            }
            return found;
        }

        static string NameOf(EventPayload payload, int index)
        {
            return payload.Is<GameObject>(index) && payload.Get<GameObject>(index) != null
                       ? payload.Get<GameObject>(index).name : "(none)";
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
