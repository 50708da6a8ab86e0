using System;
using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // The race scene (scene/): two opponents in lanes 1 and 2.
    public sealed class SceneRaceSession : SceneRaceBase
    {
        public void Start()
        {
            MakeOpponents(new[] { "left", "right" }, new[] { 1, 2 });
        }
    }
}
