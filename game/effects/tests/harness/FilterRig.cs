using System;
using System.Reflection;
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

        // The engine's call after the camera rendered: OnRenderImage by name.
        public void Render(RenderTexture source, RenderTexture destination)
        {
            MethodInfo method = typeof(T).GetMethod("OnRenderImage", new[] { typeof(RenderTexture), typeof(RenderTexture) });
            try
            {
                method.Invoke(filter, new object[] { source, destination });
            }
            catch (TargetInvocationException e)
            {
                throw e.InnerException;
            }
        }

        public void Dispose()
        {
            Object.DestroyImmediate(gameObject);
        }
    }
}
