using OrvexEngine;

namespace Sample
{
    // Beside the game's story relay on the rider information: sets the relay
    // up with the story source the page stands for (its text key is the
    // sample's data), which the scene delivers and the data cannot.
    public sealed class SampleStorySource : MonoBehaviour
    {
        public StoryEventRelay relay;
        public string key = string.Empty;

        public void Start()
        {
            if (relay != null)
                relay.Setup(key);
        }
    }
}
