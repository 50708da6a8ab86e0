using OrvexEngine;

namespace Sample
{
    // Beside the game's reward amount display: hands it the reward its
    // screen offers (its three amounts are the sample's data), which the
    // scene delivers and the data cannot.
    public sealed class SampleRewardAmount : MonoBehaviour
    {
        public RewardAmountDisplay display;
        public int first;
        public int second;
        public int third;

        public void Start()
        {
            if (display != null)
                display.Show(new RewardAmounts(first, second, third));
        }
    }
}
