// The values a threaded device gets for one draw: a scalar takes the float
// property alone, a vector of 2-4 columns the vector property alone.

#include "engine/gfx/GpuProgram.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/shaders/veltrace/internal/PackedProgramValues.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace Orvex::Veltrace
{
namespace
{

std::array<float, 4> PackedOneValue(int columns, const PropertySheet& sheet, const char* name)
{
    GpuProgramParameters params;
    params.AddValueParam(0, 0, columns, name, -1, nullptr);
    params.MakeReady();
    std::vector<uint8_t> packed;
    PackProgramValues(params, &sheet, packed);
    std::array<float, 4> values{};
    EXPECT_EQ(packed.size(), sizeof(values));
    std::memcpy(values.data(), packed.data(), std::min(packed.size(), sizeof(values)));
    return values;
}

TEST(PackedProgramValues, ScalarsTakeTheFloatAndVectorsTheVector)
{
    // Both kinds are set under one name, so each look-up shows which one was read.
    struct Case
    {
        int columns;
        std::array<float, 4> expected;
    };
    const Case cases[] = {
        {1, {0.5f, 0, 0, 0}},
        {2, {1, 2, 3, 4}},
        {3, {1, 2, 3, 4}},
        {4, {1, 2, 3, 4}},
    };
    const char* name = "_PackedBoth";
    PropertySheet sheet;
    sheet.SetFloat(FastPropertyName(name).id, 0.5f);
    sheet.SetVector(FastPropertyName(name).id, Vector4f(1, 2, 3, 4));
    for (const Case& c : cases)
        EXPECT_EQ(PackedOneValue(c.columns, sheet, name), c.expected) << c.columns << " columns";
}

} // namespace
} // namespace Orvex::Veltrace
