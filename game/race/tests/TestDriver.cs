using System;
using System.Collections.Generic;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // An opponent's driver that keeps the settings the roster gives it.
    public sealed class TestDriver : EventDrivenBehaviour, IRacerSettingsTarget
    {
        public float speedBias;
        public RacerTuning profile;

        public void ApplySettings(float bias, RacerTuning tuning)
        {
            speedBias = bias;
            profile = tuning;
        }
    }
}
