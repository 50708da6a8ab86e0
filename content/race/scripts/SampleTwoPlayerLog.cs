using OrvexEngine;

namespace Sample
{
    // Logs the frames of a two-device race's moments that the tests take
    // pictures at and read: "sample-race two players released frame <n>"
    // and, for the other device's racer, "sample-race two players <racer>
    // lane to <lane> frame <n>". The race is the game's session's; the level
    // script listens through this only in a two-device race.
    public static class SampleTwoPlayerLog
    {
        public static void Listen(object owner)
        {
            EventBus.AddListener(StartGate.RacersReleased, owner,
                payload => Say("released frame " + Time.frameCount));
            EventBus.AddListener(RaceEvents.LaneChanged, owner, OnLaneChanged);
        }

        static void OnLaneChanged(EventPayload payload)
        {
            if (payload.Count != 2 || !payload.Is<GameObject>(0) || !payload.Is<int>(1))
                return;
            GameObject racer = payload.Get<GameObject>(0);
            if (racer != null && racer.name.StartsWith(RaceSession.PeerRacerPrefix))
                Say(racer.name + " lane to " + payload.Get<int>(1) + " frame " + Time.frameCount);
        }

        static void Say(string text)
        {
            Debug.Log("sample-race two players " + text);
        }
    }
}
