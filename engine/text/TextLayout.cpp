/*
 * Turns a text into four vertices per code unit, index lists per material, cursor positions and
 * line records. Prepare parses the tags, requests the glyphs and sizes the arrays; Run needs all
 * of that and then walks the units once, moving a pen. Text is placed as if left-aligned on an
 * unshifted line. When a line ends, through a newline, a tab or a wrap, its finished vertices and
 * cursors are moved for alignment and line height. Unit i owns vertices 4i to 4i+3, and even tags
 * and spaces fill theirs, which lets lines be moved by unit range.
 */
#include "engine/text/TextLayout.h"

#include "engine/base/Log.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
constexpr std::uint16_t kSpace = 32;
constexpr std::uint16_t kTab = 9;
constexpr std::uint16_t kNewline = 10;
// The largest count whose vertices, with four for the closing newline, fit 16-bit indices: 16382 *
// 4 + 4 = 65532.
constexpr int kMaxCharacters = 16382;

float RoundHalfUp(float value)
{
    return std::floor(value + 0.5f);
}

ColorRGBA32 ToColor(std::uint32_t rgba)
{
    return ColorRGBA32::FromUInt32(rgba);
}
} // namespace

TextLayout::TextLayout(const TextLayoutSettings& settings, std::vector<UIVertex>& output)
    : m_Settings(settings), m_Output(output), m_Font(*settings.font)
{
    const int size = m_Settings.fontSize != 0 ? m_Settings.fontSize : m_Font.GetFontSize();
    m_BasePixelSize = static_cast<int>(RoundHalfUp(m_Settings.scale * static_cast<float>(size)));
    // The bottom entry holds the base format. TextFormatStack::Apply leaves the last entry in
    // place, so back() is valid throughout the run.
    m_Stack.push_back(TextFormat{m_Settings.fontStyle, m_Settings.color, m_BasePixelSize, 0});
}

float TextLayout::Round(float value) const
{
    return m_Settings.pixelCorrect ? RoundHalfUp(value) : value;
}

float TextLayout::TopLineHeight() const
{
    return Round(m_Font.GetLineSpacing(m_Stack.back().size) * m_Settings.lineSpacing);
}

bool TextLayout::Prepare()
{
    const UTF16String& text = m_Settings.text;
    if (m_Settings.richText)
        m_Changes = ParseRichText(text.data(), text.length(), m_Settings.scale);

    int largest = m_BasePixelSize;
    int smallest = -1;
    for (TextFormatChange& change : m_Changes)
    {
        if (change.flags & kFormatSize)
        {
            const int size = change.size != 0 ? change.size : m_BasePixelSize;
            largest = std::max(largest, size);
            smallest = smallest < 0 ? size : std::min(smallest, size);
        }
        if (change.flags & (kFormatMaterial | kFormatQuad))
        {
            // The unsigned comparison also catches negative numbers. The material must be in range
            // before Run, since it selects an element of m_Indices.
            if (static_cast<unsigned>(change.material) >= static_cast<unsigned>(kMaxTextMaterials))
            {
                // The closing twin of a quad repeats its tag's values: one warning per tag.
                if ((change.flags & kFormatClosing) == 0)
                    WarningStringFormat("Only %d materials are allowed per TextMesh.", kMaxTextMaterials);
                change.material = 0;
            }
            m_IndexListsInUse = std::max(m_IndexListsInUse, change.material + 1);
        }
    }

    const std::uint16_t space = kSpace;
    // The space is requested by itself because the tab width below needs its advance even when the
    // text contains none.
    m_Font.RequestCharactersInTexture(&space, 1, m_BasePixelSize, m_Settings.fontStyle, {});
    m_Font.RequestCharactersInTexture(text.data(), text.length(), m_BasePixelSize, m_Settings.fontStyle, m_Changes);
    smallest = smallest < 0 ? largest : std::min(smallest, largest);

    float spaceAdvance = m_Font.GetCharacterAdvance(kSpace, m_BasePixelSize, m_Settings.fontStyle);
    // A font without a space advance would otherwise give tabs no width.
    if (spaceAdvance == 0.0f)
        spaceAdvance = 4.0f;
    m_TabWidth = std::trunc(static_cast<float>(m_Settings.tabSize) * spaceAdvance);

    m_BaseLineHeight = Round(m_Font.GetLineSpacing(smallest) * m_Settings.lineSpacing);
    m_CurrentLineHeight = m_BaseLineHeight;

    const int length = text.length();
    // A length of 16383 would need 65536 vertices, so it is cut to the limit; 16382 still passes
    // whole.
    m_Count = length * 4 + 4 >= 65536 ? kMaxCharacters : length;
    // One entry more than there are units, for the cursor after the last unit and the closing
    // newline that Run adds.
    m_Cursor.assign(static_cast<std::size_t>(m_Count) + 1, Vector2f());
    m_CharWidths.assign(static_cast<std::size_t>(m_Count) + 1, 0.0f);
    m_Output.resize(static_cast<std::size_t>(m_Count) * 4 + 4);
    m_ListedHeights.reserve(static_cast<std::size_t>(m_Count) + 1);
    for (int list = 0; list < m_IndexListsInUse; ++list)
        m_Indices[list].reserve(list == 0 ? static_cast<std::size_t>(m_Count) * 6 : 0);
    m_Fits = m_BaseLineHeight <= m_Settings.height;
    return m_Fits;
}

bool TextLayout::Run()
{
    // The pass at m_Count acts as a newline, which closes, aligns and records the last line like
    // the others.
    for (int i = 0; i <= m_Count; ++i)
    {
        // May move i past one or more tags, so the unit is read after this call.
        ApplyFormatChanges(i);
        const std::uint16_t c = i < m_Count ? m_Settings.text.data()[i] : kNewline;
        m_Cursor[static_cast<std::size_t>(i)] = Vector2f(m_PenX, m_PenY);
        if (c == kTab)
        {
            if (!PlaceTab(i))
                return false;
        }
        else if (c == kSpace)
            PlaceSpace(i);
        else if (c == kNewline)
        {
            if (!BreakLine(i, false))
            {
                // BreakLine returns false when no further line has room. After the last unit none
                // is needed, so the text still fits; earlier it means that text is left over.
                m_Fits = m_Fits && i == m_Count;
                if (!m_Settings.keepGoing)
                    return m_Fits;
            }
        }
        else if (!PlaceCharacter(i, c))
            return false;
    }
    return m_Fits;
}

// Consumes the tags that start at i, including adjacent ones, and leaves i on the next unit to
// place. On return m_ListedHeights has exactly i + 1 entries, the last being the height of unit i,
// which the wrapping code relies on.
void TextLayout::ApplyFormatChanges(int& i)
{
    while (m_NextChange < m_Changes.size() && m_Changes[m_NextChange].position <= i)
    {
        const TextFormatChange& change = m_Changes[m_NextChange++];
        const int first = i;
        i += change.length;
        // A tag can reach past the unit limit. Its remainder is dropped and i stops at m_Count, so
        // Run goes straight to the closing newline.
        if (i > m_Count)
        {
            i = m_Count;
            m_ListedHeights.resize(static_cast<std::size_t>(i), m_CurrentLineHeight);
            m_ListedHeights.push_back(m_CurrentLineHeight);
            return;
        }
        for (int unit = first; unit < i; ++unit)
        {
            WriteNothingQuad(unit);
            m_ListedHeights.push_back(m_CurrentLineHeight);
        }
        TextFormatStack::Apply(m_Stack, change);
        // The image takes the slot of the tag's '>' unit. A quad's closing record has length 0 and
        // draws nothing; it just pops the format.
        if ((change.flags & kFormatQuad) && (change.flags & kFormatClosing) == 0 && i > first)
            WriteQuadImage(i - 1, change);
    }
    m_ListedHeights.resize(static_cast<std::size_t>(i), m_CurrentLineHeight);
    m_ListedHeights.push_back(TopLineHeight());
}

// Collapses the unit's four vertices onto the pen. No indices are added, so nothing is drawn, but
// the unit keeps its vertex slot and moves with its line.
void TextLayout::WriteNothingQuad(int i)
{
    const std::size_t base = static_cast<std::size_t>(i) * 4;
    for (std::size_t v = 0; v < 4; ++v)
        m_Output[base + v].position = Vector3f(m_PenX, m_PenY, m_PenZ);
    m_VertexEnd = std::max(m_VertexEnd, i * 4 + 4);
}

void TextLayout::AddQuadIndices(int i, int material)
{
    std::vector<std::uint16_t>& list = m_Indices[material];
    const std::uint16_t v = static_cast<std::uint16_t>(i * 4);
    // Two triangles over corners 0 to 3. For unit 2, v is 8 and the indices are 9, 10, 8 and 10,
    // 11, 8.
    const std::uint16_t quad[] = {std::uint16_t(v + 1), std::uint16_t(v + 2), v,
                                  std::uint16_t(v + 2), std::uint16_t(v + 3), v};
    list.insert(list.end(), std::begin(quad), std::end(quad));
}

void TextLayout::WriteQuadImage(int i, const TextFormatChange& change)
{
    const TextFormat& top = m_Stack.back();
    const float fontSize = static_cast<float>(m_Font.GetFontSize());
    const float ascent = m_Font.GetAscent();
    // The height is the ascent scaled to the current size: ascent 16, font size 20 and current
    // size 40 give 32. The width follows from the aspect ratio of the texture rectangle, and a
    // rectangle of height 0 gives width 0.
    float h = ascent;
    if (fontSize != 0.0f)
        h = ascent * static_cast<float>(top.size != 0 ? top.size : m_Font.GetFontSize()) / fontSize;
    const float w = change.quadHeight != 0.0f ? h * change.quadWidth / change.quadHeight : 0.0f;
    const float b = m_PenY + ascent;
    const std::size_t base = static_cast<std::size_t>(i) * 4;
    const Vector3f positions[] = {
        {m_PenX, b - h, m_PenZ}, {m_PenX + w, b - h, m_PenZ}, {m_PenX + w, b, m_PenZ}, {m_PenX, b, m_PenZ}};
    const Vector2f uvs[] = {{change.quadX, change.quadY + change.quadHeight},
                            {change.quadX + change.quadWidth, change.quadY + change.quadHeight},
                            {change.quadX + change.quadWidth, change.quadY},
                            {change.quadX, change.quadY}};
    for (std::size_t v = 0; v < 4; ++v)
    {
        m_Output[base + v].position = positions[v];
        m_Output[base + v].uv0 = uvs[v];
        m_Output[base + v].color = ToColor(top.color);
    }
    m_PenX += Round(w);
    m_LineWidth = m_PenX;
    m_CurrentLineHeight = std::max(m_CurrentLineHeight, w);
    AddQuadIndices(i, top.material);
}

// Writes the glyph at the pen first and checks the width afterwards. If it overflows, Wrap moves
// the glyph together with the rest of its word. Returns false when the layout must stop because
// the box is full.
bool TextLayout::PlaceCharacter(int i, std::uint16_t c)
{
    const TextFormat& top = m_Stack.back();
    Rectf r;
    Rectf u;
    bool flipped = false;
    m_Font.GetCharacterGeometry(c, top.size, top.style, r, u, flipped);
    float a = m_Font.GetCharacterAdvance(c, top.size, top.style);
    if (m_Settings.pixelCorrect)
    {
        a = RoundHalfUp(a);
        r = Rectf{RoundHalfUp(r.x), RoundHalfUp(r.y), RoundHalfUp(r.width), RoundHalfUp(r.height)};
    }
    m_CharWidths[static_cast<std::size_t>(i)] = a;

    float kerning = 0.0f;
    if (!m_Font.GetKerningValues().empty() && m_PreviousCharacter >= 0 &&
        m_Font.GetKerningValues().Find(static_cast<std::uint16_t>(m_PreviousCharacter), c, kerning))
    {
        // Kerning values are in units of the font's own size: -1 at font size 20 becomes -2 at a
        // base size of 40.
        if (m_BasePixelSize != 0 && m_Font.GetFontSize() != 0)
            kerning = Round(kerning * static_cast<float>(m_BasePixelSize) / static_cast<float>(m_Font.GetFontSize()));
        m_PenX += kerning;
    }

    const std::size_t base = static_cast<std::size_t>(i) * 4;
    const Vector3f positions[] = {{m_PenX + r.x, m_PenY - r.y, m_PenZ},
                                  {m_PenX + r.x + r.width, m_PenY - r.y, m_PenZ},
                                  {m_PenX + r.x + r.width, m_PenY - (r.y + r.height), m_PenZ},
                                  {m_PenX + r.x, m_PenY - (r.y + r.height), m_PenZ}};
    Vector2f uvs[] = {{u.x, u.y + u.height}, {u.x + u.width, u.y + u.height}, {u.x + u.width, u.y}, {u.x, u.y}};
    // Swapping two opposite corners mirrors the texture mapping across the diagonal, for glyphs
    // the font reports as flipped.
    if (flipped)
        std::swap(uvs[0], uvs[2]);
    for (std::size_t v = 0; v < 4; ++v)
    {
        m_Output[base + v].position = positions[v];
        m_Output[base + v].uv0 = uvs[v];
        m_Output[base + v].color = ToColor(top.color);
    }
    m_VertexEnd = std::max(m_VertexEnd, i * 4 + 4);
    AddQuadIndices(i, top.material);

    m_CurrentLineHeight = std::max(m_CurrentLineHeight, m_ListedHeights[static_cast<std::size_t>(i)]);
    // A width of 0 or less turns wrapping off.
    if (m_Settings.width > 0.0f && m_PenX + a > m_Settings.width)
    {
        bool continueAfter = true;
        if (!Wrap(i, continueAfter))
            return false;
    }
    m_WordWidth += a;
    m_PenX += a;
    // Spaces join the line width when a character follows them, so trailing spaces do not affect
    // how a line is aligned.
    m_LineWidth += a + m_PendingSpaceWidth;
    m_PendingSpaceWidth = 0.0f;
    m_PendingSpaceCount = 0;
    m_PreviousCharacter = c;
    return true;
}

// Both ends are included. An empty range, such as a line with nothing before its break, yields the
// fallback.
float TextLayout::MaxListedHeight(int from, int to, float fallback) const
{
    if (from > to)
        return fallback;
    float best = m_ListedHeights[static_cast<std::size_t>(from)];
    for (int k = from + 1; k <= to; ++k)
        best = std::max(best, m_ListedHeights[static_cast<std::size_t>(k)]);
    return best;
}

// Ends the line before the current word and carries that word, up to and including unit i, to the
// next line. If the next line has no room and keepGoing is off, the word stays where it is, the
// text is cut before unit i and the result is false.
bool TextLayout::Wrap(int i, bool& continueAfter)
{
    int b = m_WordStart;
    if (m_WordStart == m_LineStart)
    {
        // One word longer than the line: break before this character.
        b = i;
        m_WordWidth = 0.0f;
        m_LineWidthAtSpaces = m_PenX;
        m_WordStartPenX = m_PenX;
    }
    float H = MaxListedHeight(m_LineStart, b - 1, m_ListedHeights[static_cast<std::size_t>(m_LineStart)]);
    const float newLineHeight = std::max(m_BaseLineHeight, MaxListedHeight(b, i, m_BaseLineHeight));
    bool cut = false;
    if (H + m_PenY + newLineHeight > m_Settings.height)
    {
        m_Fits = false;
        cut = !m_Settings.keepGoing;
        // After a cut the started word remains on this line, so its units count toward the line's
        // height too.
        if (cut)
            H = std::max(H, MaxListedHeight(b, i - 1, H));
    }
    const float shift = GetLineShift(H);
    if (shift != 0.0f)
        MovePositions(m_LineStart, (cut ? i : b) - 1, 0.0f, shift);
    m_LineStarts.push_back(m_LineStart);
    m_LineHeightsOut.push_back(H);
    if (cut)
    {
        // Drops the vertices of unit i, which were written before the overflow was noticed.
        m_VertexEnd = i * 4;
        AlignLine(m_PenX - m_PendingSpaceWidth, m_LineStart, i - m_PendingSpaceCount - 1);
        m_MaxLineWidth = std::max(m_MaxLineWidth, m_PenX);
        m_PenY += H;
        continueAfter = false;
        return false;
    }
    // Aligns by the width before the spaces at the break, so those spaces do not push the line off
    // centre.
    AlignLine(m_LineWidthAtSpaces, m_LineStart, b - 1);
    m_MaxLineWidth = std::max(m_MaxLineWidth, m_WordStartPenX);
    m_PenY += H;
    // With the word starting at 80 and the pen at 100, the word moves left by 80 and down by the
    // line height, and the pen continues at 20.
    MovePositions(b, i, -m_WordStartPenX, H);
    m_PenX -= m_WordStartPenX;
    // Unit i is not included yet; PlaceCharacter adds its advance after this returns.
    m_LineWidth = m_WordWidth;
    m_LineStart = b;
    m_WordStart = b;
    m_WordStartPenX = 0.0f;
    m_CurrentLineHeight = newLineHeight;
    return true;
}

// A space never wraps by itself; it may run past the width. It marks the next unit as a word
// start, the place where Wrap can break.
void TextLayout::PlaceSpace(int i)
{
    WriteNothingQuad(i);
    const TextFormat& top = m_Stack.back();
    const float a = m_Font.GetCharacterAdvance(kSpace, top.size, top.style);
    m_CharWidths[static_cast<std::size_t>(i)] = a;
    // Taken at the first space of a run, so a break after several spaces still aligns by the
    // visible text.
    if (m_PendingSpaceCount == 0)
        m_LineWidthAtSpaces = m_PenX;
    m_PendingSpaceWidth += a;
    ++m_PendingSpaceCount;
    m_WordStart = i + 1;
    m_WordWidth = 0.0f;
    m_WordStartPenX = m_PenX + a;
    m_PenX += a;
}

bool TextLayout::PlaceTab(int i)
{
    if (m_PendingSpaceCount == 0)
        m_LineWidthAtSpaces = m_PenX;
    m_PendingSpaceWidth = 0.0f;
    m_PendingSpaceCount = 0;
    const float tab = m_TabWidth > 0.0f ? m_TabWidth : 1.0f;
    // The next stop lies strictly beyond the pen: with tabs of 18, a pen at 20 goes to 36 and one
    // at 36 goes to 54.
    const float nextStop = tab * (std::floor(m_PenX / tab) + 1.0f);
    // A tab that does not fit becomes a line break and takes no width on the new line.
    if (m_Settings.width > 0.0f && nextStop > m_Settings.width)
        return BreakLine(i, true);
    m_PenX = nextStop;
    m_LineWidth = nextStop;
    WriteNothingQuad(i);
    m_WordStart = i + 1;
    m_WordWidth = 0.0f;
    m_WordStartPenX = m_PenX;
    return true;
}

// Closes the line with unit i as its last member and starts the next at i + 1.
bool TextLayout::BreakLine(int i, bool fromTab)
{
    WriteNothingQuad(i);
    m_CharWidths[static_cast<std::size_t>(i)] = 0.0f;
    AlignLine(m_LineWidth, m_LineStart, i);
    const float shift = GetLineShift(m_CurrentLineHeight);
    if (shift != 0.0f)
        MovePositions(m_LineStart, i, 0.0f, shift);
    m_LineStarts.push_back(m_LineStart);
    m_LineHeightsOut.push_back(m_CurrentLineHeight);
    m_MaxLineWidth = std::max(m_MaxLineWidth, m_LineWidth);
    m_PenY += m_CurrentLineHeight;
    bool result = true;
    if (m_PenY + m_ListedHeights[static_cast<std::size_t>(i)] > m_Settings.height)
    {
        result = false;
        if (fromTab)
            m_Fits = false;
        if (!m_Settings.keepGoing)
            return false;
    }
    m_CurrentLineHeight = m_BaseLineHeight;
    m_PenX = 0.0f;
    m_LineWidth = 0.0f;
    m_PendingSpaceWidth = 0.0f;
    m_PendingSpaceCount = 0;
    // The word width and word start pen keep old values here. That does no harm: Wrap resets them
    // for a word that starts its line, and a space or tab sets them for later words.
    m_WordStart = m_LineStart = i + 1;
    // A wrapping tab stops the run only when the box ends it.
    return fromTab ? true : result;
}

// The x origin is the anchor: left edge, centre or right edge. A centred line of width 100 moves
// by -50, a right-aligned one by -100.
void TextLayout::AlignLine(float width, int from, int to)
{
    float dx = 0.0f;
    if (m_Settings.alignment == 1)
        dx = Round(-width * 0.5f);
    else if (m_Settings.alignment == 2)
        dx = -width;
    if (dx != 0.0f)
        MovePositions(from, to, dx, 0.0f);
}

// Both ends are included, and the range is clipped to the existing units. Vertices and cursors
// move together, so the caret stays on its glyph.
void TextLayout::MovePositions(int from, int to, float dx, float dy)
{
    for (int k = std::max(from, 0); k <= to && k <= m_Count; ++k)
    {
        for (std::size_t v = 0; v < 4; ++v)
        {
            Vector3f& p = m_Output[static_cast<std::size_t>(k) * 4 + v].position;
            p.x += dx;
            p.y += dy;
        }
        m_Cursor[static_cast<std::size_t>(k)].x += dx;
        m_Cursor[static_cast<std::size_t>(k)].y += dy;
    }
}

// How far a line moves down so that its baseline suits its height. For dynamic fonts the height is
// converted back to a font size: ascent 16, font size 20 and a line that matches size 40 give a
// shift of 16.
float TextLayout::GetLineShift(float lineHeight) const
{
    if (m_Font.IsDynamic())
    {
        // Each of these zeros would otherwise lead to a division by zero or a meaningless size.
        if (m_Font.GetFontSize() == 0 || m_Settings.lineSpacing == 0.0f || m_Font.GetLineSpacingValue() == 0.0f)
            return 0.0f;
        const float size = m_Font.GetSizeForLineSpacing(lineHeight / m_Settings.lineSpacing);
        return Round(m_Font.GetAscent() * (size / static_cast<float>(m_Font.GetFontSize()) - 1.0f));
    }
    return lineHeight - m_BaseLineHeight;
}

// Uses the same anchor as AlignLine, so x is negative for centred and right-aligned text. The
// height is the pen's y after the last recorded line, so the result is final once Run has
// returned.
Rectf TextLayout::GetTextBounds() const
{
    const float width = Round(m_MaxLineWidth);
    switch (m_Settings.alignment)
    {
    case 0:
        return Rectf{0.0f, 0.0f, width, m_PenY};
    case 1:
        return Rectf{-Round(m_MaxLineWidth * 0.5f), 0.0f, width, m_PenY};
    case 2:
        return Rectf{-width, 0.0f, width, m_PenY};
    default:
        return Rectf{0.0f, 0.0f, 0.0f, m_PenY};
    }
}

} // namespace Orvex
