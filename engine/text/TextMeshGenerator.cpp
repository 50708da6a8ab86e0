/*
 * Keeps laid-out texts in a cache, so that a text asked for again with the same settings is not
 * laid out twice. Get normalises a request, looks in a small table of recent hits, then in a hash
 * index, and only then builds an entry through Generate, which runs TextLayout and stores mesh,
 * bounds and cursor positions. Placement, cursor lookup and drawing work from that stored result.
 * Get and Render stamp the entry with the frame, and GarbageCollect drops those left unstamped for
 * more than five frames. The index and the recent table hold plain pointers into the cache, so
 * removal has to clear all three.
 */
#include "engine/text/TextMeshGenerator.h"

#include "engine/base/Log.h"
#include "engine/gfx/DynamicVBO.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/player/TimeManager.h"
#include "engine/text/BuiltinFont.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <unordered_map>

namespace Orvex
{
namespace
{
// Sole owner of the entries. Each is allocated on its own, so its address stays the same when the
// vector grows or closes a gap.
std::vector<std::unique_ptr<TextMeshGenerator>> g_Cache;
// The cache's entries by a key of the fields every match shares (all but the
// anchor and alignment, which a request may leave open), each list in
// the cache's order: the first entry that matches is the one a scan would find.
std::unordered_map<std::uint64_t, std::vector<TextMeshGenerator*>> g_Index;
// Grows by one per collected entry and by one per Flush. A holder of a pointer from Get can
// compare it with an earlier value to learn whether the entry may be gone.
std::uint64_t g_Removals = 0;

// The entries found lately, each in the place its key picks: the GUI asks for the same few texts several
// times a pass, and a hit here skips the index's bucket walk. Only a request with its anchor given looks
// here, as such a request matches one entry at most. Emptied whenever an entry goes.
struct RecentEntry
{
    std::uint64_t key = 0;
    // Null marks a free place; a key of 0 does not, since a hash may be 0.
    TextMeshGenerator* entry = nullptr;
};
constexpr std::size_t kRecentPlaces = 64;
RecentEntry g_Recent[kRecentPlaces];

RecentEntry& RecentPlace(std::uint64_t key)
{
    // The shift binds tighter than the xor, so the high half is folded into the low one before six
    // bits are kept. A key of 0x0000000500000003 gives 3 ^ 5 = 6.
    return g_Recent[(key ^ key >> 32) % kRecentPlaces];
}

void ForgetRecentEntries()
{
    std::fill(std::begin(g_Recent), std::end(g_Recent), RecentEntry{});
}

// Xors in one value at a time and multiplies, with unsigned wrap-around. Tab size, line spacing
// and the rich text and pixel-correct flags are not mixed in, so entries that differ only there
// share a key. A matching key is therefore only a hint, and Matches decides.
std::uint64_t CacheKey(int fontID, const UTF16String& text, int fontSize, int fontStyle, ColorRGBA32 color,
                       float wrapWidth)
{
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::uint64_t value)
    {
        hash ^= value;
        hash *= 1099511628211ull;
    };
    mix(static_cast<std::uint32_t>(fontID));
    mix(static_cast<std::uint32_t>(fontSize));
    mix(static_cast<std::uint32_t>(fontStyle));
    mix(color.AsUInt32());
    // Both zeros compare equal, so they share a key.
    mix(wrapWidth == 0.0f ? 0u : std::bit_cast<std::uint32_t>(wrapWidth));
    const std::uint16_t* characters = text.data();
    for (int i = 0; i < text.length(); ++i)
        mix(characters[i]);
    return hash;
}

// Anchors 0 to 8 run row by row, three to a row, so the column doubles as an alignment: anchor 5
// gives 2, right.
constexpr int kAnchorColumns[] = {0, 1, 2, 0, 1, 2, 0, 1, 2};
// With the closing cursor position this makes 16383 positions of four vertices, 65532 in all,
// which 16-bit indices can still address.
constexpr int kMaxCharacters = 16382;

float RoundHalfUp(float value)
{
    // Halves go up for negative values too: -2.5 becomes -2, where std::round would give -3.
    return std::floor(value + 0.5f);
}
} // namespace

int TextMeshGenerator::CurrentFrame()
{
    const TimeManager* time = GetTimeManager();
    // Without a time manager the frame stays 0, so entries stamped and collected that way never
    // age out.
    return time != nullptr ? time->GetFrameCount() : 0;
}

std::uint64_t TextMeshGenerator::RemovalCount()
{
    return g_Removals;
}

int TextMeshGenerator::GetCacheSize()
{
    return static_cast<int>(g_Cache.size());
}

bool TextMeshGenerator::Matches(const TextMeshRequest& request, int fontID) const
{
    if (m_Font.GetInstanceID() != fontID)
        return false;
    // Anchor 9 leaves anchor and alignment open, so several entries can match and the first in the
    // list wins.
    if (request.anchor != 9 && (m_Anchor != request.anchor || m_Alignment != request.alignment))
        return false;
    return m_WrapWidth == request.wrapWidth && m_TabSize == request.tabSize && m_LineSpacing == request.lineSpacing &&
           m_FontSize == request.fontSize && m_FontStyle == request.fontStyle && m_RichText == request.richText &&
           m_PixelCorrect == request.pixelCorrect && m_Color == request.color && m_Text == request.text;
}

TextMeshGenerator* TextMeshGenerator::Get(const TextMeshRequest& request)
{
    return Get(request, CurrentFrame());
}

// The returned pointer belongs to the cache and holds until the entry is collected or the cache is
// flushed. The request is normalised before the key is made, so that different spellings of one
// text meet in the same entry.
TextMeshGenerator* TextMeshGenerator::Get(const TextMeshRequest& original, int frame)
{
    // Asked for every label in every GUI pass: the text is copied only into a new entry.
    TextMeshRequest request;
    request.text = UTF16String::Borrow(original.text.data(), original.text.length());
    request.font = original.font;
    request.anchor = original.anchor;
    request.alignment = original.alignment;
    request.wrapWidth = original.wrapWidth;
    request.tabSize = original.tabSize;
    request.lineSpacing = original.lineSpacing;
    request.richText = original.richText;
    request.pixelCorrect = original.pixelCorrect;
    request.color = original.color;
    request.fontSize = original.fontSize;
    request.fontStyle = original.fontStyle;
    if (request.font == nullptr)
        request.font = GetBuiltinFont();
    bool overridden = false;
    // A font that is not dynamic has one size and style here. Dropping the override lets requests
    // for size 20 and size 0 share an entry.
    if (request.font != nullptr && !request.font->IsDynamic() && (request.fontSize != 0 || request.fontStyle != 0))
    {
        overridden = true;
        request.fontSize = 0;
        request.fontStyle = 0;
    }
    // Alignment 3 follows the anchor's column. It is resolved before any lookup because entries
    // store the resolved value; anchor 9 falls back to left.
    if (request.alignment == 3)
        request.alignment = request.anchor >= 0 && request.anchor <= 8 ? kAnchorColumns[request.anchor] : 0;
    const int fontID = request.font != nullptr ? request.font->GetInstanceID() : 0;
    const std::uint64_t key =
        CacheKey(fontID, request.text, request.fontSize, request.fontStyle, request.color, request.wrapWidth);
    RecentEntry& recent = RecentPlace(key);
    if (request.anchor != 9 && recent.entry != nullptr && recent.key == key && recent.entry->Matches(request, fontID))
    {
        recent.entry->m_LastUsedFrame = frame;
        return recent.entry;
    }
    if (const auto found = g_Index.find(key); found != g_Index.end())
        for (TextMeshGenerator* entry : found->second)
        {
            if (entry->Matches(request, fontID))
            {
                entry->m_LastUsedFrame = frame;
                recent = RecentEntry{key, entry};
                return entry;
            }
        }
    // Reached only when a new entry is made, so repeated requests for a cached text do not repeat
    // the warning.
    if (overridden)
        WarningString("Font size and style overrides are only supported for dynamic fonts.");
    auto entry = std::make_unique<TextMeshGenerator>();
    entry->m_WrapWidth = request.wrapWidth;
    // An open anchor is stored as 0. Later requests with anchor 9 still match, since Matches then
    // skips the field.
    entry->m_Anchor = request.anchor == 9 ? 0 : request.anchor;
    entry->m_Alignment = request.alignment;
    entry->m_LineSpacing = request.lineSpacing;
    entry->m_TabSize = request.tabSize;
    entry->m_RichText = request.richText;
    entry->m_Font = request.font;
    entry->m_FontSize = request.fontSize;
    entry->m_FontStyle = request.fontStyle;
    entry->m_Color = request.color;
    entry->m_PixelCorrect = request.pixelCorrect;
    entry->m_Text = request.text;
    // Until the push at the end only this local owns the entry, so a Flush during the layout could
    // not destroy it.
    entry->Generate();
    // Looked up again: making the mesh may have added entries.
    g_Index[key].push_back(entry.get());
    RecentPlace(key) = RecentEntry{key, entry.get()};
    g_Cache.push_back(std::move(entry));
    return g_Cache.back().get();
}

Font* TextMeshGenerator::GetFont() const
{
    Object* object = InstanceIDToObject(m_Font.GetInstanceID());
    if (object != nullptr && object->IsDerivedFrom(kFontClassID))
        return static_cast<Font*>(object);
    return GetBuiltinFont();
}

void TextMeshGenerator::Generate()
{
    m_Mesh.Clear();
    m_CursorPositions.clear();
    Font* font = GetFont();
    if (font == nullptr)
    {
        // No font at all: an empty text's geometry.
        m_Mesh.vertices.assign(4, TextMeshVertex());
        // One position per character and one after the last, as cursor lookups expect.
        m_CursorPositions.assign(static_cast<std::size_t>(std::min(m_Text.length(), kMaxCharacters)) + 1, Vector2f());
        return;
    }
    TextLayoutSettings settings;
    settings.text = m_Text;
    settings.font = font;
    settings.color = m_Color.AsUInt32();
    settings.fontSize = m_FontSize;
    settings.width = m_WrapWidth;
    // Leaves the box without a reachable bottom, so the text is not cut for height.
    settings.height = std::numeric_limits<float>::max();
    settings.richText = m_RichText;
    settings.fontStyle = m_FontStyle;
    settings.lineSpacing = m_LineSpacing;
    settings.alignment = m_Alignment;
    // The fraction is cut off: 4.9 lays out like 4, though the two remain separate entries because
    // Matches compares the float.
    settings.tabSize = static_cast<int>(m_TabSize);
    settings.pixelCorrect = m_PixelCorrect;
    settings.scale = 1.0f;
    settings.keepGoing = false;
    std::vector<UIVertex> vertices;
    TextLayout layout(settings, vertices);
    // Has to come before Run, as it parses the markup and sizes the outputs that Run fills.
    layout.Prepare();
    layout.Run();
    m_Bounds = layout.GetTextBounds();

    m_Mesh.vertices.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        m_Mesh.vertices[i] = TextMeshVertex{vertices[i].position, vertices[i].color, vertices[i].uv0};
    m_Mesh.subMeshes.assign(static_cast<std::size_t>(layout.GetIndexListsInUse()), {});
    for (int list = 0; list < layout.GetIndexListsInUse(); ++list)
        m_Mesh.subMeshes[static_cast<std::size_t>(list)] = layout.GetIndices(list);

    // The smallest box holding the origin and both corners of the text.
    Vector3f low(std::min(0.0f, std::min(m_Bounds.x, m_Bounds.x + m_Bounds.width)),
                 std::min(0.0f, std::min(m_Bounds.y, m_Bounds.y + m_Bounds.height)), 0.0f);
    Vector3f high(std::max(0.0f, std::max(m_Bounds.x, m_Bounds.x + m_Bounds.width)),
                  std::max(0.0f, std::max(m_Bounds.y, m_Bounds.y + m_Bounds.height)), 0.0f);
    // Centre and half size. Bounds with x = -10, width 20, y = 0 and height 8 give centre (0, 4)
    // and half size (10, 4).
    m_Mesh.bounds = AABB(Vector3f((low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, 0.0f),
                         Vector3f((high.x - low.x) * 0.5f, (high.y - low.y) * 0.5f, 0.0f));
    m_CursorPositions = layout.GetCursorPositions();
}

// Finds where the layout's origin goes inside the rectangle. Only y takes the text's size into
// account; x is the rectangle's left, middle or right, because lines are already aligned around x
// = 0. For y = 10, height 40 and a text 20 high, the rows give 10, 20 and 30. An anchor outside 0
// to 8 yields (0, 0), not the rectangle's corner.
Vector2f TextMeshGenerator::GetAnchorOffset(const Rectf& r) const
{
    if (m_Anchor < 0 || m_Anchor > 8)
        return Vector2f();
    const int column = m_Anchor % 3;
    const int row = m_Anchor / 3;
    float x = r.x;
    if (column == 1)
        x = m_Anchor == 7 ? (r.x + (r.x + r.width)) * 0.5f : r.x + r.width * 0.5f;
    else if (column == 2)
        x = r.x + r.width;
    float y = r.y;
    if (row == 1)
        y = (r.y + (r.y + r.height) - m_Bounds.height) * 0.5f;
    else if (row == 2)
        y = r.y + r.height - m_Bounds.height;
    if (m_PixelCorrect)
        return Vector2f(RoundHalfUp(x), RoundHalfUp(y));
    return Vector2f(x, y);
}

Vector2f TextMeshGenerator::GetCursorPosition(const Rectf& rect, int index) const
{
    if (index < 0)
        index = 0;
    else
    {
        index = std::min(index, m_Text.length());
        // First true at index 16383, where 16383 * 4 + 4 = 65536.
        if (index * 4 + 4 >= 65536)
            index = std::min(index, kMaxCharacters);
    }
    // The layout may hold fewer positions than the text has characters. With none at all the index
    // becomes -1 and the offset alone is returned.
    index = std::min(index, static_cast<int>(m_CursorPositions.size()) - 1);
    const Vector2f offset = GetAnchorOffset(rect);
    if (index < 0)
        return offset;
    const Vector2f& cursor = m_CursorPositions[static_cast<std::size_t>(index)];
    return Vector2f(offset.x + cursor.x, offset.y + cursor.y);
}

// Binary search over the cursor positions, which relies on them being ordered by line and then by
// x. A position is on the point's line when its y lies above py - h and not beyond py; within the
// line, the boundary between two positions is halfway between them. With cursors at 0, 10 and 20,
// a point at 14 gives index 1, as 14 lies between 5 and 15, and one at 16 gives index 2.
int TextMeshGenerator::GetCursorIndex(const Rectf& rect, const Vector2f& point) const
{
    const Vector2f o = GetAnchorOffset(rect);
    const float px = point.x - o.x;
    const float py = point.y - o.y;
    Font* font = GetFont();
    float h = font != nullptr ? font->GetLineSpacing(m_FontSize) : 0.0f;
    if (m_PixelCorrect)
        h = RoundHalfUp(h);
    const int n = static_cast<int>(m_CursorPositions.size());
    int low = 0;
    int high = n - 1;
    while (low <= high)
    {
        const int mid = (low + high) / 2;
        const Vector2f& m = m_CursorPositions[static_cast<std::size_t>(mid)];
        if (m.y <= py - h)
            low = mid + 1;
        else if (m.y > py)
            high = mid - 1;
        else
        {
            // Stays this large when the next position is on another line, so a point far to the
            // right still picks the line's last position.
            float right = 10000.0f;
            if (mid == n - 1)
                right = m.x;
            else if (m_CursorPositions[static_cast<std::size_t>(mid) + 1].y == m.y)
                right = m_CursorPositions[static_cast<std::size_t>(mid) + 1].x;
            float left = -10000.0f;
            if (mid == 0)
                left = m.x;
            else if (m_CursorPositions[static_cast<std::size_t>(mid) - 1].y == m.y)
                left = m_CursorPositions[static_cast<std::size_t>(mid) - 1].x;
            if ((m.x + right) / 2.0f < px)
                low = mid + 1;
            else if ((m.x + left) / 2.0f > px)
                high = mid - 1;
            else
                return mid;
        }
    }
    // No position took the point, so the last one before it is used. Above the first line, or with
    // no positions, high is -1 and the result is 0.
    return high < 0 ? 0 : high;
}

void TextMeshGenerator::Render(const ChannelAssigns& channels)
{
    if (IsGfxDevice() && !m_Mesh.vertices.empty())
    {
        DynamicVBO& vbo = GetGfxDevice()->GetDynamicVBO();
        const std::uint32_t vertexCount = static_cast<std::uint32_t>(m_Mesh.vertices.size());
        const std::uint32_t indexCount = static_cast<std::uint32_t>(m_Mesh.GetTotalIndexCount());
        void* vertices = nullptr;
        void* indices = nullptr;
        // Position, colour and first texture coordinate: mask 13, 24 bytes a vertex.
        if (vbo.GetChunk(13, vertexCount, indexCount, kDynamicChunkTriangles, &vertices, &indices))
        {
            std::memcpy(vertices, m_Mesh.vertices.data(), vertexCount * sizeof(TextMeshVertex));
            auto* out = static_cast<std::uint16_t*>(indices);
            // The lists are joined into one run and drawn by a single call, so the split by
            // material does not reach the device here.
            for (const auto& list : m_Mesh.subMeshes)
            {
                // An empty vector may return a null pointer, which memcpy must not be given even
                // for zero bytes.
                if (!list.empty())
                    std::memcpy(out, list.data(), list.size() * sizeof(std::uint16_t));
                out += list.size();
            }
            vbo.ReleaseChunk(vertexCount, indexCount);
            vbo.DrawChunk(channels);
        }
    }
    // Stamped even when nothing was drawn, so a text that is still being rendered is not
    // collected.
    m_LastUsedFrame = CurrentFrame();
}

void TextMeshGenerator::GarbageCollect()
{
    GarbageCollect(CurrentFrame());
}

void TextMeshGenerator::GarbageCollect(int frame)
{
    bool forget = false;
    // Runs backwards, so an erase shifts only entries already checked.
    for (std::size_t i = g_Cache.size(); i-- > 0;)
    {
        TextMeshGenerator* entry = g_Cache[i].get();
        // An entry last used in frame 10 survives a collection in frame 15 and goes in frame 16.
        if (frame - entry->m_LastUsedFrame <= 5)
            continue;
        // Rebuilds the key Get filed the entry under, so the fields that go into it must not
        // change after creation. The index is cleaned first, while the entry can still be read.
        const auto found = g_Index.find(CacheKey(entry->m_Font.GetInstanceID(), entry->m_Text, entry->m_FontSize,
                                                 entry->m_FontStyle, entry->m_Color, entry->m_WrapWidth));
        if (found != g_Index.end())
        {
            std::erase(found->second, entry);
            if (found->second.empty())
                g_Index.erase(found);
        }
        g_Cache.erase(g_Cache.begin() + static_cast<std::ptrdiff_t>(i));
        forget = true;
        ++g_Removals;
    }
    if (forget)
        ForgetRecentEntries();
}

// Ends the life of every entry at once, so pointers handed out by Get earlier must not be used
// afterwards. The removal count goes up even if the cache was already empty.
void TextMeshGenerator::Flush()
{
    g_Index.clear();
    g_Cache.clear();
    ForgetRecentEntries();
    ++g_Removals;
}

} // namespace Orvex
