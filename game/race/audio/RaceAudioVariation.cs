using System.Collections.Generic;
using OrvexEngine;

// The director's varied cues: random picks among equal keys, semitone
// climbs for repeated pickups, per-kind projectile sounds and named pickups.
public partial class RaceAudioDirector
{
    const float SidePan = 0.75f;
    static readonly string[] JumpKeys = { "jump_1", "jump_2", "jump_3", "jump_4", "jump_5" };
    static readonly string[] Cue064Keys = { "cue_064_loop", "cue_064_1", "cue_064_2", "cue_064_3", "cue_064_4", "cue_064_5" };
    static readonly string[] Cue096Keys = { "cue_096_1", "cue_096_2", "cue_096_3", "cue_096_4", "cue_096_5", "cue_096_6" };
    static readonly string[][] Cue003Keys =
    {
        new[] { "cue_003_a1", "cue_003_a2" }, new[] { "cue_003_b1", "cue_003_b2" },
        new[] { "cue_003_c1", "cue_003_c2" }, new[] { "cue_003_d1", "cue_003_d2" },
    };
    static readonly string[] PickupNames =
    {
        "coin", "gem", "shield", "magnet", "aura", "boost", "life", "mystery",
    };
    const string PickupKey = "pickup";
    const string LifePickupKey = "pickup_life";

    void RegisterVariation()
    {
        Listen("JumpStarted", p => { if (RaceRunning()) PlayAtTarget(p, 0, Pick(JumpKeys), positionalRange); });
        Listen("SoundCue015", p =>
        {
            GameObject target = Target(p, 1);
            if (!RaceRunning() || target == null)
                return;
            float pan = p.Is<bool>(0) && p.Get<bool>(0) ? -SidePan : SidePan;
            PlayAt(Pick(JumpKeys), target, false, pan, positionalRange);
        });
        Listen("SoundCue076", p => PlaySound(Cue064Keys[Random.Range(2, 5)]));
        Listen("SoundCue096", p =>
        {
            if (p.Count > 0 && p.Is<int>(0) && p.Get<int>(0) > 0)
                PlaySound(Pick(Cue096Keys));
            else
                PlaySound("cue_096_none", 0f, 1.0f, 0.5f);
        });
        Listen("SoundCue064", p =>
        {
            int index = p.Count > 0 && p.Is<int>(0) ? p.Get<int>(0) : -1;
            if (index == 0)
                PlayTracked(Cue064Keys[0], true);
            else
                PlaySound(Cue064Keys[index >= 1 && index <= 5 ? index : 2]);
        });
        Listen("SoundCue003", p =>
        {
            int index = p.Count > 0 && p.Is<int>(0) ? p.Get<int>(0) : -1;
            if (index >= 0 && index < Cue003Keys.Length)
                PlaySound(Pick(Cue003Keys[index]));
        });
        foreach (string name in new[] { "SoundCue078", "SoundCue081", "SoundCue086" })
        {
            string key = "climb_" + name.Substring(name.Length - 3);
            bool second = name == "SoundCue078";
            Listen(name, p =>
            {
                int n = p.Count > 0 && p.Is<int>(0) ? p.Get<int>(0) : 0;
                PlaySound(key, 0f, SemitonePitch(n));
                if (second && n == 2)
                    PlaySound(key + "_second");
            });
        }
        Listen("ProjectileActivated", p => ProjectileCue(p, "projectile_start_"));
        Listen("ProjectileEnded", p => ProjectileCue(p, "projectile_end_"));
        Listen("PickupCollected", PickupCollected);
        Listen("SoundCue113", p => PlaySound(p.Count > 0 && p.Is<string>(0) && !string.IsNullOrEmpty(p.Get<string>(0)) ? "cue_113_text" : "cue_113_plain"));
        Listen("SoundCue098", p =>
        {
            string name = p.Count > 0 && p.Is<string>(0) ? p.Get<string>(0) : null;
            PlaySound(name == "first" ? "cue_098_a" : name == "second" ? "cue_098_b" : "cue_098_c");
        });
    }

    static string Pick(string[] keys)
    {
        return keys[Random.Range(0, keys.Length)];
    }

    // [target, racer kind name]: one key per kind, a default for others.
    void ProjectileCue(EventPayload p, string prefix)
    {
        string kind = p.Count > 1 && p.Is<string>(1) ? p.Get<string>(1) : null;
        string key = RacerKinds.IndexOf(kind) >= 0 ? prefix + kind : prefix + "default";
        PlayAtTarget(p, 0, key, positionalRange);
    }

    // [target, pickup name]; an unknown name plays nothing.
    void PickupCollected(EventPayload p)
    {
        GameObject target = Target(p, 0);
        string name = p.Count > 1 && p.Is<string>(1) ? p.Get<string>(1) : null;
        int index = System.Array.IndexOf(PickupNames, name);
        if (target == null || index < 0)
            return;
        PlayAt(index == 6 ? LifePickupKey : PickupKey, target, false, 0f, positionalRange);
        if (index == 0 || index == 2 || index == 5)
            PlayAt(PowerupLoopKey, target, true, 0f, positionalRange);
    }
}
