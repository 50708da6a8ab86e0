using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // A sprite that keeps the names it was asked to show.
    public sealed class RecordingSprite : MonoBehaviour, ISpriteImage
    {
        public readonly List<string> names = new List<string>();

        public string Last
        {
            get { return names.Count > 0 ? names[names.Count - 1] : null; }
        }

        public void SetSprite(string name)
        {
            names.Add(name);
        }
    }
}
