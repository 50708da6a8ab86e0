using OrvexEngine;

// The director's plain cue handlers, as tables: one-shots by key, positional
// plays on the payload's object, loops started and stopped on an object.
public partial class RaceAudioDirector
{
    public const string PowerupLoopKey = "powerup_loop";
    const float WideRange = 200f;
    const float LivesRange = 500f;

    // (event, key, only while in a race)
    static readonly object[][] OneShots =
    {
        new object[] { "SoundCue004", "cue_004", false }, new object[] { "SoundCue018", "cue_018", true },
        new object[] { "SoundCue020", "cue_020", false }, new object[] { "RacerReadyToRun", "racer_ready", false },
        new object[] { "SoundCue049", "cue_049", false }, new object[] { "SoundCue050", "cue_050", false },
        new object[] { "SoundCue061", "cue_061", true }, new object[] { "SoundCue062", "cue_062", false },
        new object[] { "RaceBegun", "race_begun", false }, new object[] { "SoundCue073", "cue_073", false },
        new object[] { "SoundCue074", "cue_074", false }, new object[] { "SoundCue075", "cue_075", false },
        new object[] { "SoundCue077", "cue_077", false }, new object[] { "SoundCue079", "cue_079", false },
        new object[] { "SoundCue080", "cue_080", false }, new object[] { "SoundCue082", "cue_082", false },
        new object[] { "SoundCue083", "cue_083", false }, new object[] { "SoundCue084", "cue_084", false },
        new object[] { "SoundCue085", "cue_085", false }, new object[] { "SoundCue087", "cue_087", false },
        new object[] { "SoundCue088", "cue_088", false }, new object[] { "SoundCue089", "cue_089", false },
        new object[] { "SoundCue090", "cue_090", false }, new object[] { "SoundCue091", "cue_091", false },
        new object[] { "SoundCue092", "cue_092", false }, new object[] { "SoundCue093", "cue_093", false },
        new object[] { "SoundCue097", "cue_097", false }, new object[] { "SoundCue106", "cue_106", false },
        new object[] { "SoundCue107", "cue_107", false }, new object[] { "SoundCue108", "cue_108", false },
        new object[] { "SoundCue109", "cue_109", false }, new object[] { "SoundCue110", "cue_110", false },
        new object[] { "SoundCue112", "cue_112", false },
    };

    // (event, key) played at the payload's first object within the positional range.
    static readonly string[][] Positional =
    {
        new[] { "BoostStarted", "boost_start" }, new[] { "LaunchRacer", "launch" },
        new[] { "BoostStateChanged", "boost_state" }, new[] { "SoundCue019", "cue_019" },
        new[] { "SoundCue025", "cue_025" }, new[] { "SoundCue026", "cue_026" }, new[] { "RacerDied", "racer_died" },
        new[] { "RacerHurt", "racer_hurt" }, new[] { "SoundCue032", "cue_032" },
        new[] { "ObstacleSmashedAt", "obstacle_smash" }, new[] { "OpponentReset", "opponent_reset" },
        new[] { "TimedEffectStarted", "timed_effect_start" }, new[] { "ContactCueA", "contact_default" },
    };

    // (event, one-shot key, loop key) started at the payload's object.
    static readonly string[][] LoopStarts =
    {
        new[] { "ReleaseCharge", "charge_release", BoostLoopKey }, new[] { "SoundCue057", "cue_057", BoostLoopKey },
        new[] { "SoundCue021", "cue_021", PowerupLoopKey },
    };

    // (event, loop key, closing key, fade, closing only in a race, closing also needs no carry loop)
    static readonly object[][] LoopStops =
    {
        new object[] { "BoostEnded", BoostLoopKey, "boost_end", 0f, true, true },
        new object[] { "SuperAuraEnded", BoostLoopKey, "boost_end", 0f, true, true },
        new object[] { "BoostEnding", BoostLoopKey, "boost_end", 1.5f, true, true },
        new object[] { "SoundCue022", PowerupLoopKey, "powerup_end", 0f, false, false },
        new object[] { "PowerupChargeEmpty", PowerupLoopKey, "powerup_end", 0f, false, false },
        new object[] { "MagnetEnded", PowerupLoopKey, "powerup_end", 0f, true, false },
        new object[] { "ShieldBroken", PowerupLoopKey, "powerup_end", 0f, true, false },
        new object[] { "TimedEffectBStopped", PowerupLoopKey, "powerup_end", 0f, true, false },
    };

    void RegisterCueTables()
    {
        foreach (object[] row in OneShots)
        {
            string key = (string)row[1];
            bool raceOnly = (bool)row[2];
            Listen((string)row[0], p => { if (!raceOnly || inRace) PlaySound(key); });
        }
        Listen("SoundCue008", p => PlayStinger("cue_008", StingerDuck, false));
        foreach (string[] row in Positional)
        {
            string key = row[1];
            Listen(row[0], p => PlayAtTarget(p, 0, key, positionalRange));
        }
        Listen("DuckStarted", p => { if (RaceRunning()) PlayAtTarget(p, 0, "duck_start", positionalRange); });
        Listen("ChaseTargetLives", p => PlayAtTarget(p, 2, "chase_lives", LivesRange));
        Listen("SoundCue046", p =>
        {
            GameObject target = Target(p, 0);
            if (target != null)
                PlayAt("cue_046", target, false, 0f, WideRange, 1.0f, 0f, 0.45f);
        });
        foreach (string[] row in LoopStarts)
        {
            string shot = row[1], loop = row[2];
            Listen(row[0], p =>
            {
                PlayAtTarget(p, 0, shot, positionalRange);
                GameObject target = Target(p, 0);
                if (target != null)
                    PlayAt(loop, target, true, 0f, positionalRange);
            });
        }
        foreach (object[] row in LoopStops)
        {
            string loop = (string)row[1], closing = (string)row[2];
            float fade = (float)row[3];
            bool raceOnly = (bool)row[4], needsNoCarry = (bool)row[5];
            Listen((string)row[0], p =>
            {
                GameObject target = Target(p, 0);
                if (target == null)
                    return;
                StopSound(loop, new System.Collections.Generic.List<AudioSource>(target.GetComponents<AudioSource>()), fade, 0f);
                if ((!raceOnly || inRace) && !(needsNoCarry && carryLoopOn))
                    PlayAt(closing, target, false, 0f, positionalRange);
            });
        }
        Listen("OpponentResume", p =>
        {
            GameObject target = Target(p, 0);
            if (target != null)
                StopSound("opponent_reset", new System.Collections.Generic.List<AudioSource>(target.GetComponents<AudioSource>()), 0f, 0f);
        });
        Listen("SoundCue065", p => PlayTracked("cue_065", true));
        Listen("SoundCue094", p => { PlaySound("cue_094"); PlayTracked("cue_094_loop", true); });
        Listen("SoundCue095", p => { StopTracked("cue_094_loop"); PlaySound("cue_095"); });
        Listen("ObstacleDucked", p => { });
        Listen("SoundCue040", p => { });
    }

    static GameObject Target(EventPayload p, int index)
    {
        return p.Count > index && p.Is<GameObject>(index) ? p.Get<GameObject>(index) : null;
    }

    void PlayAtTarget(EventPayload p, int index, string key, float range)
    {
        GameObject target = Target(p, index);
        if (target != null)
            PlayAt(key, target, false, 0f, range);
    }

    // The race session exists and runs.
    public static System.Func<bool> RaceRunning = () =>
        SingletonBehaviour<RaceSession>.Exists && SingletonBehaviour<RaceSession>.Instance.racing;
}
