using System;
using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // Logs the racer's lane and height every frame for the scene's check.
    public sealed class SceneHeightRecorder : MonoBehaviour
    {
        public void LateUpdate()
        {
            ILaneFollower follower = RaceServices.FindFollower(gameObject);
            Debug.Log(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                                    "race-scene frame {0} lane {1} height {2:0.000}", Time.frameCount,
                                    follower != null ? follower.LaneIndex : -1, transform.position.y));
        }
    }
}
