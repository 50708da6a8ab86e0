using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // The game objects a test made, destroyed together at its end.
    public sealed class TestObjects
    {
        readonly List<GameObject> made = new List<GameObject>();

        public GameObject Make(string name)
        {
            var o = new GameObject(name);
            made.Add(o);
            return o;
        }

        // At once, or at the end of the frame as scripts destroy.
        public void DestroyAll(bool immediately)
        {
            foreach (GameObject o in made)
            {
                if (o == null)
                    continue;
                if (immediately)
                    Object.DestroyImmediate(o);
                else
                    Object.Destroy(o);
            }
            made.Clear();
        }
    }
}
