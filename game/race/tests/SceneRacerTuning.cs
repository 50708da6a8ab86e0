using System;
using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // The racer's tuning as a racer prefab would carry it: an arched jump.
    public sealed class SceneRacerTuning : MonoBehaviour
    {
        public void Awake()
        {
            RacerController racer = GetComponent<RacerController>();
            var arch = new AnimationCurve(new Keyframe(0f, 0f), new Keyframe(0.5f, 1f), new Keyframe(1f, 0f));
            racer.jumpCurve = arch;
            racer.launchCurve = arch;
            racer.boostLaunchCurve = arch;
            racer.duckCurve = new AnimationCurve(new Keyframe(0f, 1f), new Keyframe(0.5f, 0f), new Keyframe(1f, 1f));
            racer.jumpHeight = 1f;
            racer.jumpDuration = 0.5f;
            racer.duckDepth = 0.5f;
            racer.duckDuration = 0.5f;
            racer.launchDuration = 0.5f;
            racer.boostLaunchDuration = 0.5f;
        }
    }
}
