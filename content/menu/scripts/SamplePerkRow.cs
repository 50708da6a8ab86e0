using OrvexEngine;

namespace Sample
{
    // Beside the game's perk row on the rider's perks: the scene that hosts a
    // row hands it its perk; which rider's perk, of which kind and value, is
    // the sample's data.
    public sealed class SamplePerkRow : MonoBehaviour
    {
        public PerkRow row;
        public string riderId = string.Empty;
        public int kind;
        public float value;

        public void Start()
        {
            if (row != null)
                row.Show(new RiderBoundStat { riderId = riderId, type = kind, value = value }, false);
        }
    }
}
