using OrvexEngine;

namespace Game.Tests
{
    // Reveal panels' parts with sequences of known lengths.
    public static class RevealFixture
    {
        public const float SequenceSeconds = 0.1f;

        public static SequencePlayer Player(TestObjects objects, string name)
        {
            SequencePlayer player = objects.Make(name).AddComponent<SequencePlayer>();
            player.clips.Add(new SequenceClip(RevealElement.IntroSequenceName) { duration = SequenceSeconds });
            player.clips.Add(new SequenceClip(RevealElement.OutroSequenceName) { duration = SequenceSeconds });
            return player;
        }

        public static T Element<T>(TestObjects objects, string name) where T : RevealElement
        {
            SequencePlayer player = Player(objects, name);
            player.gameObject.SetActive(false);
            T element = player.gameObject.AddComponent<T>();
            element.player = player;
            element.afterIntro = objects.Make(name + " after intro");
            element.afterIntro.SetActive(false);
            return element;
        }
    }
}
