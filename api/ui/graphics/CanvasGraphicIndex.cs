using System.Collections.Generic;
using OrvexEngine.Events;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // The graphics under each canvas, for the canvas raycaster.
    public class CanvasGraphicIndex
    {
        private static CanvasGraphicIndex s_Instance;
        private static readonly List<Graphic> s_EmptyList = new List<Graphic>();
        private readonly Dictionary<Canvas, List<Graphic>> m_Graphics = new Dictionary<Canvas, List<Graphic>>();

        protected CanvasGraphicIndex()
        {
        }

        public static CanvasGraphicIndex instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new CanvasGraphicIndex();
                return s_Instance;
            }
        }

        public static void AddGraphic(Canvas canvas, Graphic graphic)
        {
            if (canvas == null)
                return;
            List<Graphic> graphics;
            if (instance.m_Graphics.TryGetValue(canvas, out graphics))
            {
                if (!graphics.Contains(graphic))
                    graphics.Add(graphic);
                return;
            }
            instance.m_Graphics.Add(canvas, new List<Graphic> { graphic });
        }

        public static void RemoveGraphic(Canvas canvas, Graphic graphic)
        {
            if (canvas == null)
                return;
            List<Graphic> graphics;
            if (instance.m_Graphics.TryGetValue(canvas, out graphics))
                graphics.Remove(graphic);
        }

        // The caller must not change the list.
        public static IList<Graphic> GraphicsOf(Canvas canvas)
        {
            List<Graphic> graphics;
            if (instance.m_Graphics.TryGetValue(canvas, out graphics))
                return graphics;
            return s_EmptyList;
        }
    }
}
