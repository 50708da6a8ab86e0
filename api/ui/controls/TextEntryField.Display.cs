using System.Collections;
using System.Collections.Generic;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // The shown window of the text around the anchor, the caret and selection
    // quads drawn behind the label, and pointer positions as text indices.
    // Generator units are pixels; divide by the label's pixel scale for rect units.
    public partial class TextEntryField
    {
        private const string CaretSuffix = " Caret";
        private const int CaretHideFlags = 4;

        public void RefreshLabel()
        {
            if (m_Label == null || m_Label.font == null)
                return;
            string full = text ?? string.Empty;
            string composition = TextInputMethod.compositionOrEmpty;
            if (composition.Length > 0)
            {
                int split = Mathf.Clamp(m_CaretIndex, 0, full.Length);
                full = full.Substring(0, split) + composition + full.Substring(split);
            }
            string shown = m_InputKind == TextInputKind.Masked ? new string(m_MaskChar, full.Length) : full;
            bool empty = full.Length == 0;
            if (m_Placeholder != null)
                m_Placeholder.enabled = empty;
            if (!m_Editing)
            {
                m_WindowStart = 0;
                m_WindowEnd = m_Text != null ? m_Text.Length : 0;
            }
            if (!empty)
            {
                Vector2 extents = m_Label.rectTransform.rect.size;
                TextLayoutSettings settings = m_Label.BuildGenerationSettings(extents);
                settings.keepOutOfBounds = true;
                if (m_InputGenerator == null)
                    m_InputGenerator = new TextGenerator();
                m_InputGenerator.Populate(shown, settings);
                FitWindowToCaret(m_InputGenerator, anchorPos, ref m_WindowStart, ref m_WindowEnd);
                int start = Mathf.Clamp(m_WindowStart, 0, shown.Length);
                shown = shown.Substring(start, Mathf.Max(0, Mathf.Min(m_WindowEnd, shown.Length) - start));
                ShowCaret();
            }
            m_Label.text = shown;
            RequestOverlayRebuild();
        }

        public void FitWindowToCaret(TextGenerator gen, int pos, ref int start, ref int end)
        {
            Vector2 extents = gen.rectExtents.size;
            if (isMultiLine)
                FitLinesToCaret(gen, pos, extents, ref start, ref end);
            else
                FitCharsToCaret(gen, pos, extents, ref start, ref end);
        }

        private void FitLinesToCaret(TextGenerator gen, int pos, Vector2 extents, ref int start, ref int end)
        {
            IList<UILineInfo> lines = gen.lines;
            if (lines.Count == 0)
                return;
            int caretLine = LineOfChar(pos, gen);
            int h = (int)extents.y;
            if (end <= pos)
            {
                end = LineEndIndex(gen, caretLine);
                for (int i = caretLine; i >= 0; i--)
                {
                    h -= lines[i].height;
                    if (h < 0)
                        break;
                    start = LineStartIndex(gen, i);
                }
                return;
            }
            if (start > pos)
                start = LineStartIndex(gen, caretLine);
            int top = LineOfChar(start, gen);
            int bottom = top;
            end = LineEndIndex(gen, bottom);
            h -= lines[bottom].height;
            while (true)
            {
                if (bottom < lines.Count - 1)
                {
                    bottom++;
                    if (h < lines[bottom].height)
                        break;
                    end = LineEndIndex(gen, bottom);
                    h -= lines[bottom].height;
                }
                else if (top > 0)
                {
                    top--;
                    if (h < lines[top].height)
                        break;
                    start = LineStartIndex(gen, top);
                    h -= lines[top].height;
                }
                else
                    break;
            }
        }

        private static void FitCharsToCaret(TextGenerator gen, int pos, Vector2 extents, ref int start, ref int end)
        {
            float w = extents.x;
            IList<UICharInfo> chars = gen.characters;
            int n = gen.visibleCharacterCount;
            if (end <= pos)
            {
                end = Mathf.Min(pos, n);
                start = 0;
                for (int i = end; i > 0; i--)
                {
                    w -= chars[i - 1].charWidth;
                    if (w < 0)
                    {
                        start = i;
                        break;
                    }
                }
                return;
            }
            if (start > pos)
                start = pos;
            end = n;
            for (int j = start; j < n; j++)
            {
                w -= chars[j].charWidth;
                if (w < 0)
                {
                    end = j;
                    break;
                }
            }
        }

        public static int LineStartIndex(TextGenerator gen, int line)
        {
            IList<UILineInfo> lines = gen.lines;
            line = Mathf.Clamp(line, 0, lines.Count - 1);
            return lines[line].startCharIdx;
        }

        public static int LineEndIndex(TextGenerator gen, int line)
        {
            line = Mathf.Max(line, 0);
            IList<UILineInfo> lines = gen.lines;
            return line + 1 < lines.Count ? lines[line + 1].startCharIdx : gen.visibleCharacterCount;
        }

        public static float HeightAboveLine(int line, TextGenerator gen)
        {
            IList<UILineInfo> lines = gen.lines;
            float height = 0;
            for (int i = 0; i < line && i < lines.Count; i++)
                height += lines[i].height;
            return height;
        }

        public void RequestOverlayRebuild()
        {
            CanvasRebuildQueue.QueueGraphicRebuild(this);
        }

        public void RebuildOverlay()
        {
            if (!nativeInputHidden)
                return;
            if (m_CaretRenderer == null && m_Label != null)
                CreateCaretObject();
            if (m_CaretRenderer == null)
                return;
            FillOverlay(m_OverlayVertices);
            if (m_OverlayVertices.Count == 0)
                m_CaretRenderer.SetVertices(null, 0);
            else
                m_CaretRenderer.SetVertices(m_OverlayVertices.ToArray(), m_OverlayVertices.Count);
            m_OverlayVertices.Clear();
        }

        private void CreateCaretObject()
        {
            var caret = new GameObject(name + CaretSuffix);
            caret.hideFlags = (HideFlags)CaretHideFlags;
            caret.transform.SetParent(m_Label.transform.parent, true);
            caret.transform.SetAsFirstSibling();
            caret.layer = gameObject.layer;
            m_CaretRect = caret.AddComponent<RectTransform>();
            m_CaretRenderer = caret.AddComponent<CanvasRenderer>();
            m_CaretRenderer.SetMaterial(Graphic.sharedDefaultMaterial, null);
            AlignCaretRect();
        }

        public void AlignCaretRect()
        {
            if (m_Label == null || m_CaretRect == null)
                return;
            RectTransform source = m_Label.rectTransform;
            if (m_CaretRect.localPosition == source.localPosition && m_CaretRect.localRotation == source.localRotation &&
                m_CaretRect.localScale == source.localScale && m_CaretRect.anchorMin == source.anchorMin &&
                m_CaretRect.anchorMax == source.anchorMax && m_CaretRect.anchoredPosition == source.anchoredPosition &&
                m_CaretRect.sizeDelta == source.sizeDelta && m_CaretRect.pivot == source.pivot)
                return;
            m_CaretRect.localPosition = source.localPosition;
            m_CaretRect.localRotation = source.localRotation;
            m_CaretRect.localScale = source.localScale;
            m_CaretRect.anchorMin = source.anchorMin;
            m_CaretRect.anchorMax = source.anchorMax;
            m_CaretRect.anchoredPosition = source.anchoredPosition;
            m_CaretRect.sizeDelta = source.sizeDelta;
            m_CaretRect.pivot = source.pivot;
        }

        public void FillOverlay(List<UIVertex> list)
        {
            if (!m_Editing)
                return;
            Rect rect = m_Label.rectTransform.rect;
            Vector2 pivot = TextLabel.AnchorToPivot(m_Label.anchor);
            Vector2 reference = new Vector2(Mathf.Lerp(rect.xMin, rect.xMax, pivot.x), Mathf.Lerp(rect.yMin, rect.yMax, pivot.y));
            Vector2 offset = m_Label.SnapPointToPixels(reference) - reference + new Vector2(rect.width * pivot.x, rect.height * pivot.y);
            offset.x -= Mathf.Floor(0.5f + offset.x);
            offset.y -= Mathf.Floor(0.5f + offset.y);
            if (hasSelectedText)
                BuildSelectionQuads(list, offset);
            else
                BuildCaretQuad(list, offset);
        }

        private void BuildCaretQuad(List<UIVertex> list, Vector2 offset)
        {
            if (!m_CaretShown)
                return;
            if (m_CaretQuad == null)
                CreateCaretQuad();
            float width = 1f;
            float height = m_Label.size;
            int pos = Mathf.Max(0, caretPos - m_WindowStart);
            TextGenerator gen = m_Label.drawGenerator;
            if (gen == null)
                return;
            float scale = m_Label.pixelScale;
            if (m_Label.autoFit)
                height = gen.fontSizeUsedForBestFit / scale;
            Rect rect = m_Label.rectTransform.rect;
            IList<UICharInfo> chars = gen.characters;
            float x = 0;
            if ((pos < gen.visibleCharacterCount + 1 || pos == 0) && pos < chars.Count)
                x = chars[pos].cursorPos.x;
            x /= scale;
            if (x > rect.xMax)
                x = rect.xMax;
            int line = LineOfChar(pos, gen);
            float top = rect.yMax - HeightAboveLine(line, gen) / scale;
            m_CaretQuad[0].position = new Vector3(x, top - height, 0);
            m_CaretQuad[1].position = new Vector3(x + width, top - height, 0);
            m_CaretQuad[2].position = new Vector3(x + width, top, 0);
            m_CaretQuad[3].position = new Vector3(x, top, 0);
            for (int i = 0; i < 4; i++)
            {
                UIVertex v = m_CaretQuad[i];
                v.position.x += offset.x;
                v.position.y += offset.y;
                list.Add(v);
            }
            TextInputMethod.setCursor(new Vector2(x, Screen.height - top));
        }

        // The label's colour is taken once, when the caret is first drawn.
        private void CreateCaretQuad()
        {
            m_CaretQuad = new UIVertex[4];
            for (int i = 0; i < 4; i++)
            {
                m_CaretQuad[i] = UIVertex.defaultVertex;
                m_CaretQuad[i].color = m_Label.color;
                m_CaretQuad[i].uv0 = Vector2.zero;
            }
        }

        private void BuildSelectionQuads(List<UIVertex> list, Vector2 offset)
        {
            int a = Mathf.Max(0, caretPos - m_WindowStart);
            int b = Mathf.Max(0, anchorPos - m_WindowStart);
            if (b < a)
            {
                int swap = a;
                a = b;
                b = swap;
            }
            b -= 1;
            TextGenerator gen = m_Label.drawGenerator;
            if (gen == null)
                return;
            float ps = m_Label.pixelScale;
            int line = LineOfChar(a, gen);
            float height = m_Label.size;
            if (m_Label.autoFit)
                height = gen.fontSizeUsedForBestFit / ps;
            if (m_InputGenerator != null && m_InputGenerator.lines.Count > 0)
                height = m_InputGenerator.lines[0].height;
            if (m_Label.autoFit && m_InputGenerator != null)
                height = m_InputGenerator.fontSizeUsedForBestFit;
            int lineEnd = LineEndIndex(gen, line);
            UIVertex template = UIVertex.defaultVertex;
            template.uv0 = Vector2.zero;
            template.color = m_SelectionTint;
            Rect rect = m_Label.rectTransform.rect;
            IList<UICharInfo> chars = gen.characters;
            int visible = gen.visibleCharacterCount;
            for (int i = a; i <= b && i < visible; i++)
            {
                if (i + 1 != lineEnd && i != b)
                    continue;
                UICharInfo s = chars[a];
                UICharInfo e = chars[i];
                float above = HeightAboveLine(line, gen);
                Vector2 p0 = new Vector2(s.cursorPos.x / ps, rect.yMax - above / ps);
                Vector2 p1 = new Vector2((e.cursorPos.x + e.charWidth) / ps, p0.y - height / ps);
                if (p1.x > rect.xMax || p1.x < rect.xMin)
                    p1.x = rect.xMax;
                AddQuadCorner(list, template, p0.x, p1.y, offset);
                AddQuadCorner(list, template, p1.x, p1.y, offset);
                AddQuadCorner(list, template, p1.x, p0.y, offset);
                AddQuadCorner(list, template, p0.x, p0.y, offset);
                a = i + 1;
                line++;
                lineEnd = LineEndIndex(gen, line);
            }
        }

        private static void AddQuadCorner(List<UIVertex> list, UIVertex template, float x, float y, Vector2 offset)
        {
            template.position = new Vector3(x + offset.x, y + offset.y, 0);
            list.Add(template);
        }

        public void ShowCaret()
        {
            if (!m_Editing)
                return;
            m_CaretShown = true;
            m_BlinkStart = Time.unscaledTime;
            StartBlink();
        }

        private void StartBlink()
        {
            if (!m_Editing)
                return;
            if (m_BlinkRate <= 0 || float.IsNaN(m_BlinkRate))
                m_CaretShown = true;
            else if (m_BlinkRoutine == null)
                m_BlinkRoutine = StartCoroutine(CaretBlinkRoutine());
        }

        private IEnumerator CaretBlinkRoutine()
        {
            m_CaretShown = true;
            yield return null;
            while (m_Editing && m_BlinkRate > 0)
            {
                float now = Time.unscaledTime;
                if (m_BlinkStart + 1f / m_BlinkRate < now)
                {
                    m_CaretShown = !m_CaretShown;
                    m_BlinkStart = now;
                    RebuildOverlay();
                }
                yield return null;
            }
            m_BlinkRoutine = null;
        }

        public Vector2 ScreenToLabelPoint(Vector2 screen)
        {
            Canvas canvas = m_Label.canvas;
            if (canvas == null)
                return screen;
            Vector3 p = Vector3.zero;
            Transform labelTransform = m_Label.transform;
            if (canvas.renderMode == RenderMode.Overlay)
                p = labelTransform.InverseTransformPoint(new Vector3(screen.x, screen.y, 0));
            else if (canvas.worldCamera != null)
            {
                Ray ray = canvas.worldCamera.ScreenPointToRay(screen);
                Plane plane = new Plane(labelTransform.forward, labelTransform.position);
                float distance;
                if (!plane.Raycast(ray, out distance))
                    distance = 0;
                p = labelTransform.InverseTransformPoint(ray.GetPoint(distance));
            }
            return new Vector2(p.x, p.y);
        }

        private int LineAtHeight(Vector2 point, TextGenerator gen)
        {
            if (!isMultiLine)
                return 0;
            float top = m_Label.rectTransform.rect.yMax;
            if (point.y > top)
                return -1;
            IList<UILineInfo> lines = gen.lines;
            float scale = m_Label.pixelScale;
            for (int i = 0; i < lines.Count; i++)
            {
                float h = lines[i].height / scale;
                if (point.y <= top && point.y > top - h)
                    return i;
                top -= h;
            }
            return lines.Count;
        }

        public int CharIndexAtPoint(Vector2 point)
        {
            TextGenerator gen = m_Label.drawGenerator;
            if (gen == null || gen.lineCount == 0)
                return 0;
            int line = LineAtHeight(point, gen);
            if (line < 0)
                return 0;
            if (line >= gen.lineCount)
                return gen.visibleCharacterCount;
            IList<UICharInfo> chars = gen.characters;
            float scale = m_Label.pixelScale;
            int end = LineEndIndex(gen, line);
            for (int i = LineStartIndex(gen, line); i < end && i < gen.visibleCharacterCount; i++)
            {
                UICharInfo c = chars[i];
                float cx = c.cursorPos.x / scale;
                if (point.x - cx < cx + c.charWidth / scale - point.x)
                    return i;
            }
            return end;
        }

        private bool AcceptsDrag(PointerEventData eventData)
        {
            return IsLive() && IsInteractive() && eventData.pressedButton == PointerButton.Left && m_Label != null &&
                   s_TouchKeyboard == null;
        }

        public virtual void HandleBeginDrag(PointerEventData eventData)
        {
            if (AcceptsDrag(eventData))
                m_Dragging = true;
        }

        public virtual void HandleEndDrag(PointerEventData eventData)
        {
            if (AcceptsDrag(eventData))
                m_Dragging = false;
        }

        public virtual void HandleDrag(PointerEventData eventData)
        {
            if (!AcceptsDrag(eventData))
                return;
            Vector2 local;
            RectTransformUtility.ScreenPointToLocalPointOnPlane(m_Label.rectTransform, eventData.screenPosition,
                eventData.pressHitCamera, out local);
            anchorPos = CharIndexAtPoint(local) + m_WindowStart;
            RequestOverlayRebuild();
            m_DragOutside = !RectTransformUtility.RectangleContainsScreenPoint(m_Label.rectTransform,
                eventData.screenPosition, eventData.pressHitCamera);
            if (m_DragOutside && m_DragRoutine == null)
                m_DragRoutine = StartCoroutine(DragScrollRoutine(eventData));
            eventData.Consume();
        }

        // Extends the selection while a drag is held beyond the label's edge.
        private IEnumerator DragScrollRoutine(PointerEventData eventData)
        {
            while (m_Dragging && m_DragOutside)
            {
                Vector2 local;
                RectTransformUtility.ScreenPointToLocalPointOnPlane(m_Label.rectTransform, eventData.screenPosition,
                    eventData.pressHitCamera, out local);
                Rect rect = m_Label.rectTransform.rect;
                if (isMultiLine)
                {
                    if (local.y > rect.yMax)
                        StepUp(true, true);
                    else if (local.y < rect.yMin)
                        StepDown(true, true);
                }
                else
                {
                    if (local.x < rect.xMin)
                        StepLeft(true, false);
                    else if (local.x > rect.xMax)
                        StepRight(true, false);
                }
                RefreshLabel();
                yield return new WaitForSeconds(isMultiLine ? 0.1f : 0.05f);
            }
            m_DragRoutine = null;
        }
    }
}
