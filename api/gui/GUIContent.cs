using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace OrvexEngine
{
    // The text, image and tooltip of a control. Native code reads the three
    // fields by name when it converts a content.
    [StructLayout(LayoutKind.Sequential)]
    public class GUIContent
    {
        private string m_Text = string.Empty;
        private Texture m_Image;
        private string m_Tooltip = string.Empty;

        public static GUIContent none = new GUIContent(string.Empty);

        // Reused by the string and texture overloads of the controls; filled just before the one call that uses them.
        private static readonly GUIContent s_Text = new GUIContent();
        private static readonly GUIContent s_Image = new GUIContent();
        private static readonly GUIContent s_TextImage = new GUIContent();

        public GUIContent()
        {
        }

        public GUIContent(string text)
        {
            m_Text = text;
        }

        public GUIContent(Texture image)
        {
            m_Image = image;
        }

        public GUIContent(string text, Texture image, string tooltip)
        {
            m_Text = text;
            m_Image = image;
            m_Tooltip = tooltip;
        }

        public GUIContent(GUIContent src)
        {
            CopyFrom(src);
        }

        internal void CopyFrom(GUIContent src)
        {
            m_Text = src.m_Text;
            m_Image = src.m_Image;
            m_Tooltip = src.m_Tooltip;
        }

        public string caption
        {
            get { return m_Text; }
            set { m_Text = value; }
        }

        public Texture picture
        {
            get { return m_Image; }
            set { m_Image = value; }
        }

        public string tipText
        {
            get { return m_Tooltip; }
            set { m_Tooltip = value; }
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal static GUIContent Scratch(string text)
        {
            s_Text.m_Text = text;
            return s_Text;
        }

        internal static GUIContent Scratch(Texture image)
        {
            s_Image.m_Image = image;
            return s_Image;
        }

        internal static GUIContent Scratch(string text, Texture image)
        {
            s_TextImage.m_Text = text;
            s_TextImage.m_Image = image;
            return s_TextImage;
        }

        internal static GUIContent[] Scratch(string[] texts)
        {
            var contents = new GUIContent[texts.Length];
            for (int i = 0; i < texts.Length; ++i)
                contents[i] = new GUIContent(texts[i]);
            return contents;
        }

        internal static GUIContent[] Scratch(Texture[] images)
        {
            var contents = new GUIContent[images.Length];
            for (int i = 0; i < images.Length; ++i)
                contents[i] = new GUIContent(images[i]);
            return contents;
        }

        // Run at the end of every OnGUI so the scratches hold no references between calls.
        internal static void ClearScratch()
        {
            s_Text.m_Text = null;
            s_Image.m_Image = null;
            s_TextImage.m_Text = null;
            s_TextImage.m_Image = null;
        }

        internal int IdHint
        {
            get { return string.IsNullOrEmpty(m_Text) ? 0 : m_Text.GetHashCode() * 37; }
        }
    }
}
