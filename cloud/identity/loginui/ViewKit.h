#pragma once

// The arithmetic every login screen shares, apart from any drawing: the
// two-row layout box, the error popup's size and anchoring beside a
// control, and the centring of a screen on the display. All of it works
// on plain rectangles in points; the caller measures texts in the font it
// draws with and hands the widths in. Costs nothing beyond a walk over a
// screen's few elements.

#include <vector>

namespace tmv::loginui
{

enum class Idiom
{
    Phone,
    Pad
};

struct KitSize
{
    float width = 0;
    float height = 0;
};

struct KitRect
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float maxX() const { return x + width; }
    float maxY() const { return y + height; }
};

// Rounds outward to whole points.
KitRect integralRect(const KitRect& r);

// One element of a layout box. A label is first resized to its text's
// one-line width (textWidth, measured by the caller; 0 without text).
struct KitElement
{
    KitRect frame;
    bool isLabel = false;
    float textWidth = 0;
};

// Lays its elements out in one centred row, or in two when they do not
// fit: the first row centred by the widths alone, the second starting at
// the first's left edge directly below element 0. A row wider than the box
// overflows it. Elements lower than the box sit on its bottom edge in the
// one-row layout.
class HVBox
{
public:
    // Stored for the next layout pass.
    void setSpacing(int spacing) { m_spacing = spacing; }
    int spacing() const { return m_spacing; }

    // One layout pass over the box's elements (all its subviews, hidden
    // ones included, in order) within its bounds.
    void layoutSubviews(const KitRect& bounds, std::vector<KitElement>& elements);

    bool twoRowLayout() const { return m_twoRowLayout; }
    int contentSize() const { return m_contentSize; }
    int size() const { return m_size; }

private:
    int computeSize(std::vector<KitElement>& elements) const;
    void setupTwoRowLayout(std::vector<KitElement>& elements);
    int calculateElementsInFirstRow(const std::vector<KitElement>& elements) const;
    void setupLayoutForFirstRow(std::vector<KitElement>& elements, int count);
    void setupLayoutForSecondRow(std::vector<KitElement>& elements, int count);
    void setUpRowElements(std::vector<KitElement>& elements, int first, int end, float x, float y) const;

    int m_spacing = 0;
    bool m_twoRowLayout = false;
    int m_contentSize = 0;
    int m_size = 0;
    float m_boundsHeight = 0;
};

// The error popup's text area, font size and margins by layout variant.
KitSize errorPopupTextLimit(Idiom idiom);
float errorPopupFontSize(Idiom idiom);
// The popup's size for its text measured within errorPopupTextLimit.
KitSize errorPopupNaturalSize(bool hasText, const KitSize& measured, Idiom idiom);
// The popup's frame beside the anchor (normally the error button's frame,
// in the popup's superview's coordinates): its right edge a little right
// of the anchor's, its top just above the anchor's bottom edge.
KitRect errorPopupAnchor(const KitSize& natural, const KitRect& anchor, Idiom idiom);

// The inset from the top at which the kit's labels draw their text.
float labelTopInset(Idiom idiom);

// Moves a screen's frame to the middle of the display as the layout
// variant has it (phone and pad, portrait application or not).
KitRect centerFrame(const KitRect& frame, const KitSize& screen, bool portraitApplication, Idiom idiom);

} // namespace tmv::loginui
