#include "cloud/identity/loginui/ViewKit.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using tmv::loginui::centerFrame;
using tmv::loginui::errorPopupAnchor;
using tmv::loginui::errorPopupNaturalSize;
using tmv::loginui::HVBox;
using tmv::loginui::Idiom;
using tmv::loginui::KitElement;
using tmv::loginui::KitRect;
using tmv::loginui::KitSize;

std::vector<KitElement> boxes(std::initializer_list<float> widths, float height = 10)
{
    std::vector<KitElement> elements;
    for (float w : widths)
        elements.push_back(KitElement{KitRect{0, 0, w, height}, false, 0});
    return elements;
}

TEST(HVBoxLayout, EmptyBoxMeasuresNothing)
{
    HVBox box;
    std::vector<KitElement> none;
    box.layoutSubviews(KitRect{0, 0, 100, 10}, none);
    EXPECT_EQ(box.contentSize(), 0);
    EXPECT_FALSE(box.twoRowLayout());
    EXPECT_EQ(box.size(), 100);
}

TEST(HVBoxLayout, OneRowIsCentredWithItsSpacing)
{
    struct Case
    {
        std::vector<float> widths;
        int spacing;
        int content;
        std::vector<float> xs;
    };
    const std::vector<Case> cases = {
        {{50}, 0, 50, {25}},
        {{30, 30, 30}, 4, 98, {1, 35, 69}},
        {{100}, 7, 100, {0}},
    };
    for (const Case& c : cases)
    {
        HVBox box;
        box.setSpacing(c.spacing);
        std::vector<KitElement> elements;
        for (float w : c.widths)
            elements.push_back(KitElement{KitRect{3, 3, w, 10}, false, 0});
        box.layoutSubviews(KitRect{0, 0, 100, 10}, elements);
        EXPECT_EQ(box.contentSize(), c.content);
        EXPECT_FALSE(box.twoRowLayout());
        for (size_t i = 0; i < c.xs.size(); ++i)
        {
            EXPECT_FLOAT_EQ(elements[i].frame.x, c.xs[i]) << "element " << i;
            EXPECT_FLOAT_EQ(elements[i].frame.y, 0);
        }
    }
}

TEST(HVBoxLayout, TooWideRowsBreakBelowTheFirstElement)
{
    HVBox box;
    box.setSpacing(4);
    std::vector<KitElement> elements = boxes({60, 30, 30}, 12);
    box.layoutSubviews(KitRect{0, 0, 100, 40}, elements);
    EXPECT_EQ(box.contentSize(), 128);
    EXPECT_TRUE(box.twoRowLayout());
    EXPECT_FLOAT_EQ(elements[0].frame.x, 5);
    EXPECT_FLOAT_EQ(elements[1].frame.x, 69);
    EXPECT_FLOAT_EQ(elements[0].frame.y, 0);
    EXPECT_FLOAT_EQ(elements[1].frame.y, 0);
    EXPECT_FLOAT_EQ(elements[2].frame.x, 5);
    EXPECT_FLOAT_EQ(elements[2].frame.y, 12);
}

TEST(HVBoxLayout, FirstElementWiderThanTheBoxLeavesTheFirstRowEmpty)
{
    HVBox box;
    std::vector<KitElement> elements = boxes({120, 30}, 9);
    elements[0].frame.x = 7.8f;
    box.layoutSubviews(KitRect{0, 0, 100, 40}, elements);
    EXPECT_TRUE(box.twoRowLayout());
    EXPECT_FLOAT_EQ(elements[0].frame.x, 7);
    EXPECT_FLOAT_EQ(elements[0].frame.y, 9);
    EXPECT_FLOAT_EQ(elements[1].frame.x, 127);
    EXPECT_FLOAT_EQ(elements[1].frame.y, 9);
}

TEST(HVBoxLayout, OneRowElementsSitOnTheBottomEdgeUnlessAsTallAsTheBox)
{
    HVBox box;
    std::vector<KitElement> elements = {KitElement{KitRect{0, 0, 10, 20}, false, 0},
                                        KitElement{KitRect{0, 0, 10, 40}, false, 0},
                                        KitElement{KitRect{0, 0, 10, 55}, false, 0}};
    box.layoutSubviews(KitRect{0, 0, 100, 40}, elements);
    EXPECT_FLOAT_EQ(elements[0].frame.y, 20);
    EXPECT_FLOAT_EQ(elements[1].frame.y, 0);
    EXPECT_FLOAT_EQ(elements[2].frame.y, 0);
}

TEST(HVBoxLayout, LabelsTakeTheirTextWidthRoundedAtEveryPass)
{
    HVBox box;
    std::vector<KitElement> elements = {KitElement{KitRect{0, 0, 80, 10}, true, 10.4f},
                                        KitElement{KitRect{0, 0, 80, 10}, true, 10.5f},
                                        KitElement{KitRect{0, 0, 80, 10}, true, 0}};
    box.layoutSubviews(KitRect{0, 0, 100, 10}, elements);
    EXPECT_FLOAT_EQ(elements[0].frame.width, 10);
    EXPECT_FLOAT_EQ(elements[1].frame.width, 11);
    EXPECT_FLOAT_EQ(elements[2].frame.width, 0);
    EXPECT_EQ(box.contentSize(), 21);
    EXPECT_FALSE(box.twoRowLayout());
    // The next pass measures again: a longer text breaks the row.
    elements[2].textWidth = 90;
    box.layoutSubviews(KitRect{0, 0, 100, 10}, elements);
    EXPECT_TRUE(box.twoRowLayout());
    EXPECT_EQ(box.contentSize(), 111);
}

TEST(ErrorPopupGeometry, NaturalSizeAddsTheMargins)
{
    const KitSize empty = errorPopupNaturalSize(false, KitSize{100, 17}, Idiom::Phone);
    EXPECT_FLOAT_EQ(empty.width, 20);
    EXPECT_FLOAT_EQ(empty.height, 20);
    const KitSize padEmpty = errorPopupNaturalSize(false, KitSize{}, Idiom::Pad);
    EXPECT_FLOAT_EQ(padEmpty.width, 30);
    const KitSize text = errorPopupNaturalSize(true, KitSize{100, 17}, Idiom::Phone);
    EXPECT_FLOAT_EQ(text.width, 120);
    EXPECT_FLOAT_EQ(text.height, 37);
}

TEST(ErrorPopupGeometry, AnchorsBesideTheButtonAndNeverLeavesTheScreen)
{
    const KitSize natural{120, 37};
    const KitRect placed = errorPopupAnchor(natural, KitRect{200, 50, 20, 20}, Idiom::Phone);
    EXPECT_FLOAT_EQ(placed.x, 17);
    EXPECT_FLOAT_EQ(placed.y, 68);
    EXPECT_FLOAT_EQ(placed.width, 211);
    EXPECT_FLOAT_EQ(placed.height, 37);
    const KitRect clamped = errorPopupAnchor(natural, KitRect{80, -30, 20, 20}, Idiom::Phone);
    EXPECT_FLOAT_EQ(clamped.x, 0);
    EXPECT_FLOAT_EQ(clamped.y, 0);
    const KitRect pad = errorPopupAnchor(KitSize{400, 50}, KitRect{500, 50, 30, 30}, Idiom::Pad);
    EXPECT_FLOAT_EQ(pad.x, 142);
    EXPECT_FLOAT_EQ(pad.width, 400);
}

TEST(ScreenCentring, FollowsTheLayoutVariant)
{
    const KitSize phoneScreen{320, 480};
    const KitRect portrait = centerFrame(KitRect{10, 0, 300, 200}, phoneScreen, true, Idiom::Phone);
    EXPECT_FLOAT_EQ(portrait.x, 10);
    EXPECT_FLOAT_EQ(portrait.y, 140);
    const KitRect landscape = centerFrame(KitRect{0, 5, 400, 200}, phoneScreen, false, Idiom::Phone);
    EXPECT_FLOAT_EQ(landscape.x, 40);
    EXPECT_FLOAT_EQ(landscape.y, 5);
    const KitRect padLandscape = centerFrame(KitRect{3, 5, 400, 200}, KitSize{768, 1024}, false, Idiom::Pad);
    EXPECT_FLOAT_EQ(padLandscape.x, 3);
    const KitRect padPortrait = centerFrame(KitRect{3, 5, 400, 201}, KitSize{1024, 768}, true, Idiom::Pad);
    EXPECT_FLOAT_EQ(padPortrait.x, 184);
    EXPECT_FLOAT_EQ(padPortrait.y, 411);
    EXPECT_FLOAT_EQ(padPortrait.height, 202);
}

} // namespace
