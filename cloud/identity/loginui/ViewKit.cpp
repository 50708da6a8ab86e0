/*
 * Places a box's elements in one row or two, and works out the frames of the error popup and of a
 * whole screen. HVBox::layoutSubviews first stores the bounds and resets the row mode, because the
 * private steps read both from members, then measures the elements and writes the frames back into
 * the caller's vector. The free functions keep no state and choose their numbers by idiom.
 */
#include "cloud/identity/loginui/ViewKit.h"

#include <algorithm>
#include <cmath>

namespace tmv::loginui
{

namespace
{

// Drops the fraction toward zero. Sums pass through here after each addition, so widths 10.6 and
// 10.6 add up to 20, not 21.
int truncated(float value)
{
    return static_cast<int>(value);
}

bool phone(Idiom idiom)
{
    return idiom == Idiom::Phone;
}

} // namespace

// Rounds the edges, not the width: x 1.5 with width 2 spans 1.5 to 3.5 and becomes 1 to 4, width
// 3. Rounding the width alone would cut off the right edge.
KitRect integralRect(const KitRect& r)
{
    const float left = std::floor(r.x);
    const float top = std::floor(r.y);
    return KitRect{left, top, std::ceil(r.maxX()) - left, std::ceil(r.maxY()) - top};
}

void HVBox::layoutSubviews(const KitRect& bounds, std::vector<KitElement>& elements)
{
    // Must be cleared on each pass, because setUpRowElements reads it and would otherwise keep the
    // top alignment of an earlier two-row pass.
    m_twoRowLayout = false;
    m_size = truncated(bounds.width);
    m_boundsHeight = bounds.height;
    m_contentSize = computeSize(elements);
    if (m_size < m_contentSize)
    {
        m_twoRowLayout = true;
        setupTwoRowLayout(elements);
        return;
    }
    // Integer division leaves an odd spare point on the right: size 101 with content 60 starts at
    // 20.
    const int start = (m_size - m_contentSize) / 2;
    setUpRowElements(elements, 0, static_cast<int>(elements.size()), static_cast<float>(start), 0);
}

int HVBox::computeSize(std::vector<KitElement>& elements) const
{
    if (elements.empty())
        return 0;
    int total = 0;
    for (KitElement& e : elements)
    {
        // Changes the caller's element, rounding halves up (20.5 gives 21). The row steps rely on
        // this width, so measuring must come first.
        if (e.isLabel)
            e.frame.width = std::floor(e.textWidth + 0.5f);
        total = truncated(static_cast<float>(total) + e.frame.width);
    }
    const int n = static_cast<int>(elements.size());
    return n >= 2 ? total + (n - 1) * m_spacing : total;
}

void HVBox::setupTwoRowLayout(std::vector<KitElement>& elements)
{
    // The first row has to be placed before the second, which takes its left edge from element 0's
    // new x.
    const int count = calculateElementsInFirstRow(elements);
    setupLayoutForFirstRow(elements, count);
    setupLayoutForSecondRow(elements, count);
}

int HVBox::calculateElementsInFirstRow(const std::vector<KitElement>& elements) const
{
    int total = 0;
    for (size_t i = 0; i < elements.size(); ++i)
    {
        if (static_cast<float>(total) + elements[i].frame.width > static_cast<float>(m_size))
            return static_cast<int>(i);
        total = truncated(static_cast<float>(total) + elements[i].frame.width);
    }
    return static_cast<int>(elements.size());
}

void HVBox::setupLayoutForFirstRow(std::vector<KitElement>& elements, int count)
{
    int total = 0;
    for (int i = 0; i < count; ++i)
        total = truncated(static_cast<float>(total) + elements[static_cast<size_t>(i)].frame.width);
    const int start = (m_size - total) / 2;
    setUpRowElements(elements, 0, count, static_cast<float>(start), 0);
}

void HVBox::setupLayoutForSecondRow(std::vector<KitElement>& elements, int count)
{
    const float x = static_cast<float>(truncated(elements.front().frame.x));
    const float y = elements.front().frame.height;
    setUpRowElements(elements, count, static_cast<int>(elements.size()), x, y);
}

void HVBox::setUpRowElements(std::vector<KitElement>& elements, int first, int end, float x, float y) const
{
    for (int j = first; j < end; ++j)
    {
        KitRect& frame = elements[static_cast<size_t>(j)].frame;
        const float w = frame.width;
        const float h = frame.height;
        // Elements shorter than the box drop to its bottom in a single row: height 30 in a box of
        // 40 gets top 10.
        const float top = (h >= m_boundsHeight || m_twoRowLayout) ? y : m_boundsHeight - h;
        frame = KitRect{x, top, w, h};
        x = x + (w + static_cast<float>(m_spacing));
    }
}

KitSize errorPopupTextLimit(Idiom idiom)
{
    return phone(idiom) ? KitSize{220, 90} : KitSize{330, 135};
}

float errorPopupFontSize(Idiom idiom)
{
    return phone(idiom) ? 12.0f : 18.0f;
}

KitSize errorPopupNaturalSize(bool hasText, const KitSize& measured, Idiom idiom)
{
    const float margin = phone(idiom) ? 20.0f : 30.0f;
    if (!hasText)
        return KitSize{margin, margin};
    return KitSize{measured.width + margin, measured.height + margin};
}

KitRect errorPopupAnchor(const KitSize& natural, const KitRect& anchor, Idiom idiom)
{
    const float width = std::max(natural.width, phone(idiom) ? 211.0f : 312.0f);
    const float overhang = phone(idiom) ? 8.0f : 12.0f;
    // The right edge lands 8 points past the anchor's on a phone: anchor edge 300 and width 211
    // give x 97. Near the left border x stops at 0, and the popup then reaches further right.
    const int x = std::max(0, truncated(overhang + (anchor.maxX() - width)));
    const int y = std::max(0, truncated(anchor.maxY() - 2));
    return integralRect(KitRect{static_cast<float>(x), static_cast<float>(y), width, natural.height});
}

float labelTopInset(Idiom idiom)
{
    return phone(idiom) ? 10.0f : 15.0f;
}

KitRect centerFrame(const KitRect& frame, const KitSize& screen, bool portraitApplication, Idiom idiom)
{
    // Sorting the sides makes the result independent of the orientation in which the display size
    // is reported.
    const float longSide = std::max(screen.width, screen.height);
    const float shortSide = std::min(screen.width, screen.height);
    KitRect f = frame;
    // A phone is centred along the long side only, a pad in portrait on both axes; a pad in
    // landscape keeps its place apart from rounding.
    if (portraitApplication)
    {
        f.y = (longSide - f.height) * 0.5f;
        if (!phone(idiom))
            f.x = (shortSide - f.width) * 0.5f;
    }
    else if (phone(idiom))
        f.x = (longSide - f.width) * 0.5f;
    return integralRect(f);
}

} // namespace tmv::loginui
