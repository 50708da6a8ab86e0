using System;
using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // The thumb and trough logic of sliders and scrollbars for one event.
    internal struct SliderDriver
    {
        private const float kMinimumHitSize = 12;
        private static readonly TimeSpan kFirstRepeat = TimeSpan.FromMilliseconds(250);
        private static readonly TimeSpan kRepeat = TimeSpan.FromMilliseconds(30);

        internal Rect position;
        internal float currentValue;
        internal float size;
        internal float start;
        internal float end;
        internal GUIStyle sliderStyle;
        internal GUIStyle thumbStyle;
        internal bool horizontal;
        internal int id;
        private bool m_Measured;
        private LayoutMargin m_TroughPadding;
        private float m_ThumbSize;

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal SliderDriver(Rect position, float currentValue, float size, float start, float end,
                              GUIStyle sliderStyle, GUIStyle thumbStyle, bool horizontal, int id)
        {
            this.position = position;
            this.currentValue = currentValue;
            this.size = size;
            this.start = start;
            this.end = end;
            this.sliderStyle = sliderStyle;
            this.thumbStyle = thumbStyle;
            this.horizontal = horizontal;
            this.id = id;
            m_Measured = false;
            m_TroughPadding = new LayoutMargin();
            m_ThumbSize = 0;
        }

        // The trough's padding and the thumb's length, read from the styles once per event: the thumb's rect
        // needs them several times.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private void Measure()
        {
            if (m_Measured)
                return;
            GUIStyle.Internal_GetSliderMeasures(sliderStyle.m_Ptr, thumbStyle.m_Ptr, horizontal, out m_TroughPadding,
                                                out m_ThumbSize);
            m_Measured = true;
        }

        internal float Run()
        {
            if (sliderStyle == null || thumbStyle == null)
                return currentValue;
            switch (Event.active.TypeForControl(id))
            {
                case EventType.ButtonPress:
                    return OnPress();
                case EventType.PointerDragged:
                    return OnDrag();
                case EventType.ButtonRelease:
                    return OnRelease();
                case EventType.RepaintPass:
                    return OnRepaint();
                default:
                    return currentValue;
            }
        }

        private float OnPress()
        {
            Event evt = Event.active;
            if (!position.Contains(evt.pointerPosition) || start == end)
                return currentValue;
            GUI.troughSide = 0;
            GUIUtility.hotControlID = id;
            evt.Use();
            SliderDragState drag = DragState();
            if (ThumbHitRect().Contains(evt.pointerPosition))
            {
                drag.dragStartPointer = PointerOffset();
                drag.dragStartValue = ClampedValue();
                drag.dragging = true;
                return currentValue;
            }
            GUI.changed = true;
            if (Paging)
            {
                drag.dragging = false;
                GUI.nextScrollStepTime = GUI.Now() + kFirstRepeat;
                GUI.troughSide = TroughSideAtPointer();
                return PageValue();
            }
            float v = ValueAtPointer();
            drag.dragStartPointer = PointerOffset();
            drag.dragStartValue = v;
            drag.dragging = true;
            return Clamp(v);
        }

        private float OnDrag()
        {
            if (GUIUtility.hotControlID != id)
                return currentValue;
            SliderDragState drag = DragState();
            if (!drag.dragging)
                return currentValue;
            GUI.changed = true;
            Event.active.Use();
            return Clamp(drag.dragStartValue + (PointerOffset() - drag.dragStartPointer) / PixelsPerValue());
        }

        private float OnRelease()
        {
            if (GUIUtility.hotControlID == id)
            {
                Event.active.Use();
                GUIUtility.hotControlID = 0;
            }
            return currentValue;
        }

        private float OnRepaint()
        {
            Rect thumb = ThumbRect();
            GUIContent none = GUIContent.none;
            if (none != null)
            {
                GUIStyle.INTERNAL_CALL_Internal_DrawSliderParts(sliderStyle.m_Ptr, ref position, thumbStyle.m_Ptr,
                                                                ref thumb, none, id);
            }
            else
            {
                // Each draw reports the missing content, as a style's own draw does.
                sliderStyle.Render(position, none, id);
                thumbStyle.Render(thumb, none, id);
            }
            // Only the held slider looks at the pointer.
            if (GUIUtility.hotControlID != id)
                return currentValue;
            Vector2 pointer = Event.active.pointerPosition;
            if (!position.Contains(pointer) || start == end)
                return currentValue;
            if (thumb.Contains(pointer))
            {
                if (GUI.troughSide != 0)
                    GUIUtility.hotControlID = 0;
                return currentValue;
            }
            GUI.InternalRepaintEditorWindow();
            DateTime now = GUI.Now();
            if (now < GUI.nextScrollStepTime || TroughSideAtPointer() != GUI.troughSide)
                return currentValue;
            GUI.nextScrollStepTime = now + kRepeat;
            if (!Paging)
                return ClampedValue();
            DragState().dragging = false;
            GUI.changed = true;
            return PageValue();
        }

        private SliderDragState DragState()
        {
            return (SliderDragState)GUIUtility.ObtainStateObject(typeof(SliderDragState), id);
        }

        private bool Paging
        {
            get { return size != 0 && GUI.usePageScrollbars; }
        }

        private float MinValue()
        {
            return Math.Min(start, end);
        }

        private float MaxValue()
        {
            return Math.Max(start, end) - size;
        }

        private float Clamp(float v)
        {
            return Mathf.Clamp(v, MinValue(), MaxValue());
        }

        private float ClampedValue()
        {
            return Clamp(currentValue);
        }

        private float ThumbSize()
        {
            Measure();
            return m_ThumbSize;
        }

        private float PixelsPerValue()
        {
            Measure();
            LayoutMargin padding = m_TroughPadding;
            float extent = horizontal ? position.width - padding.horizontal : position.height - padding.vertical;
            return (extent - ThumbSize()) / (end - start);
        }

        private float PointerOffset()
        {
            Vector2 pointer = Event.active.pointerPosition;
            return horizontal ? pointer.x - position.x : pointer.y - position.y;
        }

        internal Rect ThumbRect()
        {
            Measure();
            LayoutMargin padding = m_TroughPadding;
            float perValue = PixelsPerValue();
            float thumbSize = ThumbSize();
            float along, length;
            if (start < end)
            {
                along = (ClampedValue() - start) * perValue;
                length = size * perValue + thumbSize;
            }
            else
            {
                along = (ClampedValue() + size - start) * perValue;
                length = size * -perValue + thumbSize;
            }
            if (horizontal)
                return new Rect(along + position.x + padding.left, position.y + padding.top, length,
                                position.height - padding.top - padding.bottom);
            return new Rect(position.x + padding.left, along + position.y + padding.top,
                            position.width - padding.left - padding.right, length);
        }

        // Thin thumbs still take presses within a 12-pixel square about their centre.
        internal Rect ThumbHitRect()
        {
            Rect r = ThumbRect();
            if (r.width < kMinimumHitSize)
            {
                r.x -= (kMinimumHitSize - r.width) * 0.5f;
                r.width = kMinimumHitSize;
            }
            if (r.height < kMinimumHitSize)
            {
                r.y -= (kMinimumHitSize - r.height) * 0.5f;
                r.height = kMinimumHitSize;
            }
            return r;
        }

        private float ThumbEnd()
        {
            Rect r = ThumbRect();
            return horizontal ? r.x + r.width - position.x : r.y + r.height - position.y;
        }

        private float ValueAtPointer()
        {
            Rect r = ThumbRect();
            float extent = horizontal ? r.width : r.height;
            return (PointerOffset() - extent * 0.5f) / PixelsPerValue() + start - size * 0.5f;
        }

        private float PageValue()
        {
            float s = end >= start ? 1 : -1;
            if (PointerOffset() <= ThumbEnd())
                return Clamp(currentValue - size * s * 0.9f);
            return Clamp(currentValue + size * s * 0.9f);
        }

        private int TroughSideAtPointer()
        {
            Rect r = ThumbRect();
            Vector2 pointer = Event.active.pointerPosition;
            float thumbStart = horizontal ? r.x : r.y;
            float at = horizontal ? pointer.x : pointer.y;
            return thumbStart >= at ? -1 : 1;
        }
    }
}
