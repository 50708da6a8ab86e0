using System.Collections.Generic;
using OrvexEngine;

// The tutorial race standing still while a step waits for the player. The
// tutorial's speed value 0 holds the player's racer (and the computer
// racers' decisions, the gauges' drains and the power-ups' timers); the
// player's racer stops where it is but keeps its lane, so it can change
// lanes, and the other racers, which ride at speeds of their own, stop
// following their lanes (the road is laid ahead of the leader). A racer in the air when the hold begins
// lands first, so that none hangs over the road while the race waits; a
// standing racer's animators are switched off, so that no mount gallops on
// the spot. Once the step is done, or the tutorial race ends, every racer
// rides on at the speed it had, as if the race had only stood still for a
// moment.
public sealed partial class Tutorial
{
    public const string RaceHeldLog = "Tutorial: the race waits for step ";
    public const string RaceReleasedLog = "Tutorial: the race rides on";

    // Numbers each hold; 0 while the race is not held.
    static int raceHold;
    static int lastHold;
    static float speedBeforeHold;

    struct HeldRacer
    {
        public ILaneFollower follower;
        public RacerController controller;
        public float speed;
        // The racer stops following its lane (every racer but the player's).
        public bool stop;
        public bool stopped;
        public bool stilled;
    }

    static readonly List<HeldRacer> heldRacers = new List<HeldRacer>();

    public static bool RaceHeld
    {
        get { return raceHold != 0; }
    }

    // Returns the hold's number, which only the one that made it releases.
    static int HoldRace()
    {
        if (Current == null)
            return 0;
        if (raceHold == 0)
        {
            speedBeforeHold = Current.tutorialFloat;
            HoldRacers();
        }
        Current.tutorialFloat = 0f;
        raceHold = ++lastHold;
        Debug.Log(RaceHeldLog + ShownStep + " frame " + Time.frameCount);
        return raceHold;
    }

    static void ReleaseRace(int hold)
    {
        if (hold == 0 || hold != raceHold)
            return;
        raceHold = 0;
        if (Current != null)
            Current.tutorialFloat = speedBeforeHold;
        foreach (HeldRacer held in heldRacers)
        {
            if ((held.follower as Object) == null)
                continue;
            if (held.stopped)
                held.follower.Stopped = false;
            var placement = held.follower as ILanePlacement;
            if (placement != null)
                placement.ResetSpeed(held.speed);
            if (held.stilled && held.controller != null)
                EventBus.Broadcast(RacerController.AnimatorsEnabled, held.controller.gameObject, true);
        }
        heldRacers.Clear();
        Debug.Log(RaceReleasedLog + " frame " + Time.frameCount);
    }

    // The race ended or was left with a step waiting.
    static void EndHold()
    {
        if (raceHold != 0)
            ReleaseRace(raceHold);
    }

    static void HoldRacers()
    {
        heldRacers.Clear();
        GameObject player = RaceSession.PlayerObject;
        Hold(player, false);
        if (PaceSetter != null)
            Hold(PaceSetter.gameObject, true);
        if (SingletonBehaviour<RaceSession>.Exists)
            foreach (GameObject racer in SingletonBehaviour<RaceSession>.Instance.racers)
                if (racer != player)
                    Hold(racer, true);
        StandHeldRacers();
    }

    static void Hold(GameObject racer, bool stop)
    {
        ILaneFollower follower = racer != null ? RaceServices.FindFollower(racer) : null;
        var placement = follower as ILanePlacement;
        if ((follower as Object) == null || placement == null || follower.Stopped)
            return;
        foreach (HeldRacer held in heldRacers)
            if (held.follower == follower)
                return;
        heldRacers.Add(new HeldRacer
            { follower = follower, controller = racer.GetComponent<RacerController>(), speed = placement.CurrentSpeed, stop = stop });
        if (!stop)
            placement.ResetSpeed(0f);
    }

    // Each frame of a hold: the held racers on the ground stand, their
    // animators off; one still in the air rides on until it lands.
    static void StandHeldRacers()
    {
        for (int i = 0; i < heldRacers.Count; ++i)
        {
            HeldRacer held = heldRacers[i];
            if ((held.follower as Object) == null || InAir(held.controller))
                continue;
            if (held.stop && !held.stopped)
            {
                var placement = held.follower as ILanePlacement;
                if (placement != null)
                    held.speed = placement.CurrentSpeed;
                held.follower.Stopped = true;
                held.stopped = true;
            }
            if (!held.stilled && AnimatorsOn(held.controller))
            {
                EventBus.Broadcast(RacerController.AnimatorsEnabled, held.controller.gameObject, false);
                held.stilled = true;
            }
            heldRacers[i] = held;
        }
    }

    static bool InAir(RacerController racer)
    {
        return racer != null && racer.airborne;
    }

    static bool AnimatorsOn(RacerController racer)
    {
        return racer != null && ((racer.riderAnimator != null && racer.riderAnimator.enabled) ||
                                 (racer.mountAnimator != null && racer.mountAnimator.enabled));
    }
}
