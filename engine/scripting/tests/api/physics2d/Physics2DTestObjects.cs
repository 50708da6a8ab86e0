using System.Collections.Generic;

// Game objects for the 2D physics tests, all at the world origin (depth 0):
// shapes are placed through their own centres and points. Everything made
// is destroyed by Clear.
namespace OrvexEngine.Tests
{
    public class Physics2DTestObjects
    {
        public const float kFrame = 0.02f;
        readonly List<GameObject> m_Created = new List<GameObject>();

        public GameObject Make(string name)
        {
            var gameObject = new GameObject(name);
            m_Created.Add(gameObject);
            return gameObject;
        }

        public BoxCollider2D Box(GameObject gameObject, Vector2 center, Vector2 size)
        {
            BoxCollider2D box = gameObject.AddComponent<BoxCollider2D>();
            box.size = size;
            box.center = center;
            return box;
        }

        public BoxCollider2D Box(string name, Vector2 center, Vector2 size)
        {
            return Box(Make(name), center, size);
        }

        public void Clear()
        {
            foreach (GameObject gameObject in m_Created)
                Object.Destroy(gameObject);
            m_Created.Clear();
            LoopProbe.LoopRunFrames(1, kFrame);
        }

        // A ray along +z from depth -10 through (x, y).
        public static Ray Down(float x, float y)
        {
            return new Ray(new Vector3(x, y, -10.0f), new Vector3(0.0f, 0.0f, 1.0f));
        }
    }
}
