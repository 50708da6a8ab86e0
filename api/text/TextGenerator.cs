using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace OrvexEngine
{
    // Lays strings out into UI vertices, characters and lines; a repeated
    // request with the same text and settings reuses the last result.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class TextGenerator : IDisposable
    {
        internal IntPtr m_Ptr;
        private string m_LastString;
        private TextLayoutSettings m_LastSettings;
        private bool m_HasGenerated;
        private bool m_LastValid;
        private readonly List<UIVertex> m_Verts;
        private readonly List<UICharInfo> m_Characters;
        private readonly List<UILineInfo> m_Lines;
        private bool m_CachedVerts;
        private bool m_CachedCharacters;
        private bool m_CachedLines;

        public TextGenerator() : this(50)
        {
        }

        public TextGenerator(int initialCapacity)
        {
            m_Verts = new List<UIVertex>((initialCapacity + 1) * 4);
            m_Characters = new List<UICharInfo>(initialCapacity + 1);
            m_Lines = new List<UILineInfo>(20);
            Init();
        }

        ~TextGenerator()
        {
            ((IDisposable)this).Dispose();
        }

        void IDisposable.Dispose()
        {
            Dispose_cpp();
            m_Ptr = IntPtr.Zero;
        }

        public void Dispose()
        {
            ((IDisposable)this).Dispose();
        }

        public bool hasGenerated { get { return m_HasGenerated; } }

        public void Invalidate()
        {
            m_HasGenerated = false;
        }

        public bool Populate(string str, TextLayoutSettings settings)
        {
            if (m_HasGenerated && string.Equals(str, m_LastString, StringComparison.Ordinal) && settings.Equals(m_LastSettings))
                return m_LastValid;
            return PopulateUncached(str, settings);
        }

        public bool PopulateUncached(string str, TextLayoutSettings settings)
        {
            m_LastString = str;
            m_HasGenerated = true;
            m_CachedVerts = false;
            m_CachedCharacters = false;
            m_CachedLines = false;
            m_LastSettings = settings;
            TextLayoutSettings s = ValidateForFont(settings);
            m_LastValid = Populate_Internal(str, s.font, s.color, s.fontSize, s.lineSpacing, s.fontStyle, s.richText,
                                            s.bestFit, s.bestFitMinSize, s.bestFitMaxSize, s.verticalOverflow,
                                            s.horizontalOverflow, s.fitExtentsToText, s.textAnchor, s.extents, s.pivot,
                                            s.keepOutOfBounds);
            return m_LastValid;
        }

        // Sizes and styles only apply to dynamic fonts.
        private static TextLayoutSettings ValidateForFont(TextLayoutSettings settings)
        {
            if (settings.font != null && settings.font.dynamic)
                return settings;
            if (settings.fontSize != 0 || settings.fontStyle != FontStyle.Normal)
            {
                Debug.LogWarning("Font size and style overrides are only supported for dynamic fonts.");
                settings.fontSize = 0;
                settings.fontStyle = FontStyle.Normal;
            }
            if (settings.bestFit)
            {
                Debug.LogWarning("Best fit is only supported for dynamic fonts.");
                settings.bestFit = false;
            }
            return settings;
        }

        public float ComputePreferredWidth(string str, TextLayoutSettings settings)
        {
            settings.verticalOverflow = 1;
            settings.horizontalOverflow = 1;
            settings.fitExtentsToText = true;
            Populate(str, settings);
            return rectExtents.width;
        }

        public float ComputePreferredHeight(string str, TextLayoutSettings settings)
        {
            settings.verticalOverflow = 1;
            settings.fitExtentsToText = true;
            Populate(str, settings);
            return rectExtents.height;
        }

        public IList<UIVertex> vertices
        {
            get
            {
                if (!m_CachedVerts)
                {
                    GetVertices(m_Verts);
                    m_CachedVerts = true;
                }
                return m_Verts;
            }
        }

        public IList<UICharInfo> characters
        {
            get
            {
                if (!m_CachedCharacters)
                {
                    GetCharacters(m_Characters);
                    m_CachedCharacters = true;
                }
                return m_Characters;
            }
        }

        public IList<UILineInfo> lines
        {
            get
            {
                if (!m_CachedLines)
                {
                    GetLines(m_Lines);
                    m_CachedLines = true;
                }
                return m_Lines;
            }
        }

        public int visibleCharacterCount
        {
            get { return Mathf.Min(m_LastString.Length, Mathf.Max(0, (vertexCount - 4) / 4)); }
        }

        public void GetVertices(List<UIVertex> vertices) { GetVerticesInternal(vertices); }
        public void GetCharacters(List<UICharInfo> characters) { GetCharactersInternal(characters); }
        public void GetLines(List<UILineInfo> lines) { GetLinesInternal(lines); }

        private bool Populate_Internal(string str, Font font, Color color, int fontSize, float lineSpacing,
                                       FontStyle style, bool richText, bool resizeTextForBestFit, int resizeTextMinSize,
                                       int resizeTextMaxSize, int verticalOverflow, int horizontalOverflow,
                                       bool updateBounds, TextAnchor anchor, Vector2 extents, Vector2 pivot,
                                       bool generateOutOfBounds)
        {
            return Populate_Internal_cpp(str, font, color, fontSize, lineSpacing, style, richText, resizeTextForBestFit,
                                         resizeTextMinSize, resizeTextMaxSize, verticalOverflow, horizontalOverflow,
                                         updateBounds, anchor, extents.x, extents.y, pivot.x, pivot.y,
                                         generateOutOfBounds);
        }

        private bool Populate_Internal_cpp(string str, Font font, Color color, int fontSize, float lineSpacing,
                                           FontStyle style, bool richText, bool resizeTextForBestFit,
                                           int resizeTextMinSize, int resizeTextMaxSize, int verticalOverflow,
                                           int horizontalOverflow, bool updateBounds, TextAnchor anchor,
                                           float extentsX, float extentsY, float pivotX, float pivotY,
                                           bool generateOutOfBounds)
        {
            return INTERNAL_CALL_Populate_Internal_cpp(this, str, font, ref color, fontSize, lineSpacing, style, richText,
                                                       resizeTextForBestFit, resizeTextMinSize, resizeTextMaxSize,
                                                       verticalOverflow, horizontalOverflow, updateBounds, anchor,
                                                       extentsX, extentsY, pivotX, pivotY, generateOutOfBounds);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Init();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Dispose_cpp();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_Populate_Internal_cpp(TextGenerator self, string str, Font font,
                                                                        ref Color color, int fontSize, float lineSpacing,
                                                                        FontStyle style, bool richText,
                                                                        bool resizeTextForBestFit, int resizeTextMinSize,
                                                                        int resizeTextMaxSize, int verticalOverflow,
                                                                        int horizontalOverflow, bool updateBounds,
                                                                        TextAnchor anchor, float extentsX, float extentsY,
                                                                        float pivotX, float pivotY,
                                                                        bool generateOutOfBounds);

        public extern Rect rectExtents
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern int vertexCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern int characterCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern int lineCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern int fontSizeUsedForBestFit
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void GetVerticesInternal(object vertices);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern UIVertex[] GetVerticesArray();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void GetCharactersInternal(object characters);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern UICharInfo[] GetCharactersArray();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void GetLinesInternal(object lines);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern UILineInfo[] GetLinesArray();
    }
}
