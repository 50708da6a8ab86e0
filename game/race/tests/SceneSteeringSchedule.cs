using System;
using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // Plays what the rest of a race would do to the player's steering on
    // fixed frames: input switched off (frames 70 to 80), input blocked
    // (90 to 100), the podium shown (105 to 115); and opens the tap window
    // on frames 52 and 60.
    public sealed class SceneSteeringSchedule : MonoBehaviour
    {
        static readonly int[] TapFrames = { 52, 60 };
        public GameObject player;
        bool podium;

        public void Awake()
        {
            RaceServices.PodiumShown = () => podium;
        }

        public void Update()
        {
            int frame = Time.frameCount;
            if (frame == 70 || frame == 80)
                EventBus.Broadcast(EventDrivenBehaviour.ObjectInputEnabledEvent, player, frame == 80);
            if (frame == 90 || frame == 100)
                player.GetComponent<RacerController>().inputBlocked = frame == 90;
            podium = frame >= 105 && frame < 115;
            if (System.Array.IndexOf(TapFrames, frame) >= 0)
                player.GetComponent<TouchSteeringInput>().StartCoroutine("WaitForFirstTouch");
        }
    }
}
