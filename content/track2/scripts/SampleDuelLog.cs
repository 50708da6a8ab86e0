using OrvexEngine;

namespace Sample
{
    // On each racer of the duel: logs the message the game's duel controller
    // sends it as it arrives ("second-track duel ..." lines).
    public class SampleDuelLog : MonoBehaviour
    {
        public void OnDuelWon()
        {
            Debug.Log("second-track duel won by " + name + " frame " + Time.frameCount);
        }

        public void OnDuelLost()
        {
            Debug.Log("second-track duel lost by " + name + " frame " + Time.frameCount);
        }
    }
}
