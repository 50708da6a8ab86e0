using OrvexEngine;

namespace Sample
{
    // Logs the frames of a two-device race's moments that the tests take
    // pictures at and read: "sample-race two players released frame <n>"
    // and, for the other device's racer, "sample-race two players <racer>
    // lane to <lane> frame <n>". The race is the game's session's.
    public sealed class SampleTwoPlayerLog : MonoBehaviour
    {
        public void Start()
        {
            EventBus.AddListener(StartGate.RacersReleased, this,
                payload => Say("released frame " + Time.frameCount));
            EventBus.AddListener(RaceEvents.LaneChanged, this, OnLaneChanged);
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }

        void OnLaneChanged(EventPayload payload)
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
