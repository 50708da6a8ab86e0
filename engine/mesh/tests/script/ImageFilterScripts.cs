using System.Runtime.CompilerServices;
using OrvexEngine;

namespace FilterTests
{
    // What the filters were handed, as "<name> <source>><destination>;" ("screen" for null).
    public static class FilterLog
    {
        static string s_Text = "";

        public static void Add(string name, RenderTexture source, RenderTexture destination)
        {
            s_Text += name + " " + Describe(source) + ">" + Describe(destination) + ";";
        }

        public static string Take()
        {
            string text = s_Text;
            s_Text = "";
            return text;
        }

        static string Describe(RenderTexture texture)
        {
            return texture == null ? "screen" : "texture";
        }
    }

    // Drawing the test program provides: the source inverted into the destination.
    public static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Invert(RenderTexture source, RenderTexture destination);
    }

    public class InvertFilter : MonoBehaviour
    {
        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            FilterLog.Add("invert", source, destination);
            Probe.Invert(source, destination);
        }
    }

    public class CopyFilter : MonoBehaviour
    {
        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            FilterLog.Add("copy", source, destination);
            Graphics.Blit(source, destination);
        }
    }

    public class MarkedFilter : MonoBehaviour
    {
        [ImageEffectOpaque]
        [ImageEffectTransformsToLDR]
        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            FilterLog.Add("marked", source, destination);
            Graphics.Blit(source, destination);
        }
    }

    // Passes the image on once, then switches itself off from inside the chain.
    public class OneShotFilter : MonoBehaviour
    {
        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            FilterLog.Add("once", source, destination);
            Graphics.Blit(source, destination);
            enabled = false;
        }
    }

    public class NoFilter : MonoBehaviour
    {
        void Update()
        {
        }
    }

    // Logs "object" after each camera's scene, and "post" from the camera it sits on.
    public class RenderObjectLog : MonoBehaviour
    {
        void OnRenderObject()
        {
            FilterLog.Add("object", null, null);
        }
    }

    public class PostRenderLog : MonoBehaviour
    {
        void OnPostRender()
        {
            FilterLog.Add("post", null, null);
        }
    }
}
