using System;
using OrvexEngine;
using Object = OrvexEngine.Object;

namespace Game.Effects.Tests
{
    // An effect component on a camera's game object, destroyed with it.
    public sealed class FilterRig<T> : IDisposable where T : MonoBehaviour
    {
        public readonly GameObject gameObject;
        public readonly Camera camera;
        public readonly T filter;

        public FilterRig()
        {
            gameObject = new GameObject("effect rig");
            camera = gameObject.AddComponent<Camera>();
            filter = gameObject.AddComponent<T>();
        }

        public void Dispose()
        {
            Object.DestroyImmediate(gameObject);
        }
    }
}
