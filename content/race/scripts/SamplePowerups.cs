using System.Collections.Generic;
using System.Globalization;
using OrvexEngine;

namespace Sample
{
    // Beside the sample race: logs what the game's power-ups do, every line
    // starting with "sample-powerups": pick-ups taken, boosts with the racer's speed
    // against the race's (the highest while the boost runs and the frame it
    // is back), shields up and broken, obstacles smashed
    // while protected, power-ups fired, projectile hits (and the speed of
    // the racer hit a frame later) and knock-outs, as the race ends how far
    // each computer racer still riding is from the line, and at the results
    // what the power-up manager handed out.
    public class SamplePowerups : MonoBehaviour
    {
        // The racers whose boost ended and whose speed is not back yet, and
        // the highest speed of each boost that runs.
        readonly List<GameObject> settling = new List<GameObject>();
        // The follower eases back to the race's speed: this close, it is back.
        const float SettledMargin = 0.5f;
        readonly Dictionary<GameObject, float> boosting = new Dictionary<GameObject, float>();
        // The boosting racers of one fixed step, gathered apart as their highest speeds change.
        readonly List<GameObject> boostingNow = new List<GameObject>();

        public void Start()
        {
            EventBus.AddListener(RacerEvents.PickupCollected, this, payload =>
                Say(NameOf(payload, 0) + " takes " + payload.Get<string>(1)));
            EventBus.AddListener(RaceEvents.BoostStarted, this, OnBoostStarted);
            EventBus.AddListener(RaceEvents.BoostEnded, this, OnBoostEnded);
            EventBus.AddListener(RacerEvents.ShieldActivated, this, payload => Say(NameOf(payload, 0) + " shield up"));
            EventBus.AddListener(ShieldEffect.ShieldBroken, this, payload => Say(NameOf(payload, 0) + " shield down"));
            EventBus.AddListener(RacerEvents.MagnetActivated, this, payload => Say(NameOf(payload, 0) + " magnet on"));
            EventBus.AddListener(RacerController.ObstacleSmashedAt, this, payload =>
            {
                var racer = payload.Get<GameObject>(0).GetComponent<RacerController>();
                var shield = racer.shieldEffect as IRacerEffect;
                Say(racer.name + " smashes an obstacle, protected " + racer.IsProtected() + " shielded " +
                    (shield != null && shield.IsRunning));
            });
            EventBus.AddListener(RacerEvents.PowerupFired, this, payload => Say(NameOf(payload, 0) + " fires its power-up"));
            EventBus.AddListener(PowerupProjectile.ProjectileHitReport, this, payload =>
            {
                PowerupProjectile.ProjectileHit hit = payload.Get<PowerupProjectile.ProjectileHit>(0);
                var projectile = hit.Projectile != null ? hit.Projectile.GetComponent<PowerupProjectile>() : null;
                string shooter = projectile != null && projectile.shooter != null ? projectile.shooter.name : "none";
                Say("projectile of " + shooter + " hits " + (hit.Victim != null ? hit.Victim.name : "none"));
                if (hit.Victim != null)
                    StartCoroutine(SayKnock(hit.Victim));
            });
            EventBus.AddListener(PowerupLauncher.ProjectilePlaced, this, payload => SayPlaced(payload.Get<GameObject>(0)));
            EventBus.AddListener(PowerupLauncher.ProjectileCopyPlaced, this,
                                 payload => StartCoroutine(SayCopy(payload.Get<GameObject>(0))));
            EventBus.AddListener(PowerupProjectile.ProjectileEnded, this, payload =>
            {
                var projectile = payload.Get<GameObject>(0).GetComponent<PowerupProjectile>();
                Say("projectile of " + (projectile.shooter != null ? projectile.shooter.name : "none") + " ends");
            });
            EventBus.AddListener(RacerEvents.RacerKnockedOut, this, payload => Say(NameOf(payload, 0) + " knocked out"));
            EventBus.AddListener(RaceSession.ResultsEvent, this, payload => SayGrants());
            EventBus.AddListener(RacerController.RaceEndedFirst, this, payload => SayGaps());
            EventBus.AddListener(RacerController.RaceEndedPlaced, this, payload => SayGaps());
            ListenForMagnetCoins();
        }

        // The racers whose magnet runs, and the lane each coin is credited
        // in, with or without the magnet.
        readonly List<GameObject> magnets = new List<GameObject>();

        void ListenForMagnetCoins()
        {
            EventBus.AddListener(RacerEvents.MagnetActivated, this, payload =>
            {
                if (payload.Is<GameObject>(0) && !magnets.Contains(payload.Get<GameObject>(0)))
                    magnets.Add(payload.Get<GameObject>(0));
            });
            EventBus.AddListener(MagnetEffect.MagnetEnded, this, payload =>
            {
                if (payload.Is<GameObject>(0))
                {
                    magnets.Remove(payload.Get<GameObject>(0));
                    Say(NameOf(payload, 0) + " magnet off");
                }
            });
            EventBus.AddListener(RaceEvents.AmountCredited, this, payload =>
            {
                GameObject racer = payload.Is<GameObject>(0) ? payload.Get<GameObject>(0) : null;
                int lane = payload.Count > 2 && payload.Is<int>(2) ? payload.Get<int>(2) : -1;
                Say(NameOf(payload, 0) + " credited a coin in lane " + lane + " magnet " +
                    (racer != null && magnets.Contains(racer) ? "on" : "off"));
            });
        }

        // What the power-up manager handed out and refused, from its debug log.
        static void SayGrants()
        {
            foreach (string line in PowerupServices.DebugLog.ToString().Split('\n'))
                if (line.Length > 0)
                    Say("manager " + line);
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }

        // A projectile the launcher puts on its racer's track: the visuals of
        // its kind it was handed and the model it shows from them.
        static void SayPlaced(GameObject placed)
        {
            var projectile = placed != null ? placed.GetComponent<PowerupProjectile>() : null;
            if (projectile == null)
                return;
            Say("projectile of " + (projectile.shooter != null ? projectile.shooter.name : "none") + " placed, kind " +
                projectile.kind + " visuals " + (projectile.visualSet != null ? projectile.visualSet.name : "none") +
                " model " + (projectile.model != null && projectile.model.activeSelf ? projectile.model.name : "none"));
        }

        // Where the copy of the other device's projectile goes, every tenth
        // frame, until it is gone.
        System.Collections.IEnumerator SayCopy(GameObject copy)
        {
            string name = copy.name;
            while (copy != null)
            {
                Vector3 at = copy.transform.position;
                Say(name + " at " + Number(at.x) + " " + Number(at.y) + " " + Number(at.z));
                for (int i = 0; i < 10 && copy != null; ++i)
                    yield return null;
            }
            Say(name + " gone");
        }

        static string NameOf(EventPayload payload, int index)
        {
            GameObject racer = payload.Count > index && payload.Is<GameObject>(index) ? payload.Get<GameObject>(index) : null;
            return racer != null ? racer.name : "none";
        }

        static void Say(string text)
        {
            Debug.Log("sample-powerups " + text + " frame " + Time.frameCount);
        }

        // A racer a projectile hit, the frame after: its speed (knocked back
        // to a stop, or riding on when its shield took the hit).
        System.Collections.IEnumerator SayKnock(GameObject racer)
        {
            yield return null;
            SplineFollower follower = FollowerOf(racer);
            if (follower != null)
                Say(racer.name + " speed " + Number(follower.CurrentSpeed) + " after the hit");
        }

        static SplineFollower FollowerOf(GameObject racer)
        {
            return racer != null ? racer.GetComponent<SplineFollower>() : null;
        }

        void OnBoostStarted(EventPayload payload)
        {
            GameObject racer = payload.Get<GameObject>(0);
            SplineFollower follower = FollowerOf(racer);
            if (follower == null)
                return;
            boosting[racer] = follower.CurrentSpeed;
            settling.Remove(racer);
            Say(racer.name + " boost starts, speed " + Number(follower.CurrentSpeed) + " race speed " + Number(RaceSpeed));
        }

        void OnBoostEnded(EventPayload payload)
        {
            GameObject racer = payload.Get<GameObject>(0);
            float highest;
            if (racer == null || !boosting.TryGetValue(racer, out highest))
                return;
            boosting.Remove(racer);
            settling.Add(racer);
            Say(racer.name + " boost ends, highest speed " + Number(highest));
        }

        public void FixedUpdate()
        {
            boostingNow.Clear();
            boostingNow.AddRange(boosting.Keys);
            foreach (GameObject racer in boostingNow)
            {
                SplineFollower follower = FollowerOf(racer);
                if (follower != null)
                    boosting[racer] = Mathf.Max(boosting[racer], follower.CurrentSpeed);
            }
            for (int i = settling.Count - 1; i >= 0; --i)
            {
                SplineFollower follower = FollowerOf(settling[i]);
                if (follower != null && follower.CurrentSpeed > RaceSpeed + SettledMargin)
                    continue;
                if (follower != null)
                    Say(settling[i].name + " speed back to " + Number(follower.CurrentSpeed));
                settling.RemoveAt(i);
            }
        }

        // As the race ends: how far short of the line each racer still riding
        // is, and in how many seconds it would cross at its speed; the
        // computer racers' charge; then the racers in the order they stand on
        // the road, those over the line first.
        void SayGaps()
        {
            var line = Object.FindObjectOfType(typeof(FinishLine)) as FinishLine;
            if (line == null || !SingletonBehaviour<RaceSession>.Exists)
                return;
            var standing = new List<GameObject>(line.passedRacers);
            var shortOf = new Dictionary<GameObject, float>();
            foreach (GameObject racer in SingletonBehaviour<RaceSession>.Instance.racers)
            {
                SplineFollower follower = FollowerOf(racer);
                if (follower == null || line.passedRacers.Contains(racer))
                    continue;
                float shortBy = line.transform.position.z - racer.transform.position.z;
                float speed = Mathf.Max(follower.CurrentSpeed, 0.1f);
                shortOf[racer] = shortBy;
                if (racer != RaceSession.PlayerObject)
                    Say(racer.name + " short of the line by " + Number(shortBy) + " at speed " + Number(speed) + ": " +
                        Number(shortBy / speed) + " s");
            }
            // How full each computer racer's charge meter is as the race ends.
            foreach (GameObject racer in SingletonBehaviour<RaceSession>.Instance.racers)
            {
                ChargeMeter meter = racer != null ? racer.GetComponent<ChargeMeter>() : null;
                if (meter != null && racer != RaceSession.PlayerObject)
                    Say(racer.name + " charge at the line " + meter.fraction.ToString("0.00", CultureInfo.InvariantCulture));
            }
            var riding = new List<GameObject>(shortOf.Keys);
            riding.Sort((a, b) => shortOf[a].CompareTo(shortOf[b]));
            standing.AddRange(riding);
            Say("standing " + string.Join(",", standing.ConvertAll(r => r.name).ToArray()));
        }

        // The speed the race session gives every racer.
        static float RaceSpeed
        {
            get { return RaceServices.Session != null ? RaceServices.Session.GetTutorialOrTableValue() : 0f; }
        }

        static string Number(float value)
        {
            return value.ToString("0.0", CultureInfo.InvariantCulture);
        }
    }
}
