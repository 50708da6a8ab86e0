#include "host/display/PictureFit.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
TEST(PictureFit, APictureKeepsItsShapeCentredInAnAreaOfAnother)
{
    struct Case
    {
        float pictureW, pictureH, areaW, areaH;
        PictureRect expected;
    } cases[] = {
        {640, 480, 1280, 960, {0, 0, 1280, 960}},     // the same shape: the whole area
        {640, 480, 1000, 480, {180, 0, 640, 480}},    // wider: bars left and right
        {640, 480, 640, 800, {0, 160, 640, 480}},     // taller: bars above and below
        {640, 480, 1001, 750, {0, 0, 1001, 750}},     // within a pixel of the shape: never moved
        {0, 480, 1000, 480, {0, 0, 1000, 480}},       // no picture size yet
        {640, 480, 0, 0, {0, 0, 0, 0}},               // no area
    };
    for (const Case& c : cases)
    {
        const PictureRect fit = FitPicture(c.pictureW, c.pictureH, c.areaW, c.areaH);
        SCOPED_TRACE(testing::Message() << c.pictureW << "x" << c.pictureH << " in " << c.areaW << "x" << c.areaH);
        EXPECT_FLOAT_EQ(fit.x, c.expected.x);
        EXPECT_FLOAT_EQ(fit.y, c.expected.y);
        EXPECT_FLOAT_EQ(fit.width, c.expected.width);
        EXPECT_FLOAT_EQ(fit.height, c.expected.height);
    }
}
} // namespace
} // namespace Orvex
