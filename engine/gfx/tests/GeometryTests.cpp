/*
 * Draws small coloured shapes through static buffers, dynamic chunks, immediate mode and dynamic
 * batches, and checks them by the pixels read back, the frame's counters and the GL calls
 * recorded. The device cases share one program that shows vertex colours, one channel assignment
 * and counters set to zero before the case begins. The usual path is to describe vertices with
 * ColoredLayout, hand them and their indices to a buffer, and draw. A recorder holds only the
 * calls made since it was declared or last cleared, so its place in a case decides what is
 * counted. Cases tied to the 2.0 or 3.0 buffers have suites of their own.
 */
#include "GlslProgramFixture.h"
#include "VertexStreamReadback.h"
#include "tests/support/gfx/VertexColorProgram.h"

#include "engine/base/JobScheduler.h"
#include "engine/gfx/DynamicVBO.h"
#include "engine/gfx/GeometryServices.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/VBO.h"
#include "engine/gfx/gles2/GLES2VBO.h"
#include "engine/gfx/gles2/DynamicGLES2VBO.h"
#include "engine/gfx/gles2/ImmediateModeGLES.h"
#include "engine/gfx/gles3/DataBufferGLES30.h"
#include "engine/gfx/gles3/GLES3VBO.h"
#include "engine/gfx/gles3/KeptIndexListsGLES30.h"
#include "tests/support/gfx/GlCallRecorder.h"

#include <algorithm>
#include <cstring>

namespace Orvex
{
namespace
{

// Position (3 floats) and colour (4 bytes) interleaved in stream 0.
struct ColoredVertex
{
    // Twelve bytes of position put the colour at offset 12 and make the vertex 16 bytes long.
    // ColoredLayout states that offset as a number, so a change to these fields has to be made
    // there too.
    float x, y, z;
    uint8_t rgba[4];
};

// Describes the caller's array without copying it: the result points into it, so the array must
// live at least until the buffer has taken the data.
VertexBufferData ColoredLayout(const ColoredVertex* vertices, uint32_t count)
{
    VertexBufferData data = {};
    // A channel names its stream, its offset in the vertex, its format and its number of
    // components.
    data.channels[kShaderChannelVertex] = {0, 0, kChannelFormatFloat, 3};
    data.channels[kShaderChannelColor] = {0, 12, kChannelFormatColor, 4};
    // The mask has to name the same channels as the entries above, and the stride is the whole
    // vertex, since both channels share this stream.
    data.streams[0] = {(1u << kShaderChannelVertex) | (1u << kShaderChannelColor), 0, 0, sizeof(ColoredVertex), 0};
    data.buffer = reinterpret_cast<const uint8_t*>(vertices);
    data.bufferSize = count * sizeof(ColoredVertex);
    data.vertexCount = count;
    return data;
}

// Gives each case an active program, channels to match it, a black target and empty counters.
class GeometryTest : public GlslProgramTest
{
protected:
    void SetUp() override
    {
        GlslProgramTest::SetUp();
        // A fatal failure in the base set-up does not stop this function by itself, and what
        // follows needs the device.
        if (HasFatalFailure())
            return;
        m_Program = Create(kVertexColorSource);
        ASSERT_TRUE(m_Program->program);
        Activate(m_Program->program.get(), m_Program->output.parameters.get(), {});
        m_Channels.Bind(kShaderChannelVertex, ChannelAssigns::kTargetPosition);
        m_Channels.Bind(kShaderChannelColor, ChannelAssigns::kTargetColor);
        ClearTo(0, 0, 0);
        // Comes last, so that nothing done during the set-up is counted in a case's numbers.
        m_Device->ResetFrameStats();
    }

    // The counters add up over all draws since the last reset. Checks made after several draws
    // therefore expect totals, not the figures of the last draw.
    const GfxDeviceStats::Counters& Stats() { return m_Device->GetFrameStats().GetCounters(); }

    // Held for the whole case, because Activate is given bare pointers into it.
    std::unique_ptr<Program> m_Program;
    // Says which vertex channel feeds which target. A GLES3VBO caches one vertex array for each
    // different assignment, so a changed copy of this leads to a new array.
    ChannelAssigns m_Channels;
};

// Cases about one device's own buffers, run on that device only.
class GeometryGLES20Test : public GeometryTest
{
};
class GeometryGLES30Test : public GeometryTest
{
};

// The corners run counter-clockwise from the lower left and fill the target. Indices 0, 1, 2 are
// thus the lower right half and 0, 2, 3 the upper left half, which several cases tell apart by
// reading corner pixels.
const ColoredVertex kRedQuad[] = {{-1, -1, 0, {255, 0, 0, 255}},
                                  {1, -1, 0, {255, 0, 0, 255}},
                                  {1, 1, 0, {255, 0, 0, 255}},
                                  {-1, 1, 0, {255, 0, 0, 255}}};
// Split along the diagonal from corner 0 to corner 2, the same way ConvertQuadIndicesToTriangles
// splits a quad.
const uint16_t kQuadAsTriangles[] = {0, 1, 2, 0, 2, 3};

// One draw of six indices counts as two triangles and four vertices, and the six 16-bit indices as
// 12 bytes uploaded.
TEST_P(GeometryTest, StaticBufferDrawsItsTrianglesAndCountsThem)
{
    VBO* vbo = m_Device->CreateVBO();
    vbo->UpdateVertexData(ColoredLayout(kRedQuad, 4));
    vbo->UpdateIndexData({kQuadAsTriangles, 6, 1});
    EXPECT_FALSE(vbo->IsVertexBufferLost());
    vbo->DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), ReadPixel(kWidth / 2, kHeight / 2));
    EXPECT_EQ(1, Stats().drawCalls);
    EXPECT_EQ(2, Stats().triangles);
    EXPECT_EQ(4, Stats().vertices);
    EXPECT_EQ(1, Stats().vertexBufferUploads);
    EXPECT_EQ(1, Stats().indexBufferUploads);
    EXPECT_EQ(12, Stats().indexBufferBytes);
    m_Device->DeleteVBO(vbo);
    // Null means that no buffer is registered any more, so deleting the only one has unlinked it.
    EXPECT_EQ(nullptr, m_Device->GetVBORegistry());
}

// OpenGL ES has no quad primitive. The eight indices stay quads in the index data and become
// twelve, for four triangles, when they are drawn.
TEST_P(GeometryTest, QuadIndicesAreConvertedToTrianglesWhenDrawn)
{
    ColoredVertex eight[8];
    std::memcpy(eight, kRedQuad, sizeof(kRedQuad));
    std::memcpy(eight + 4, kRedQuad, sizeof(kRedQuad));
    const uint16_t quads[] = {0, 1, 2, 3, 4, 5, 6, 7};
    VBO* vbo = m_Device->CreateVBO();
    vbo->UpdateVertexData(ColoredLayout(eight, 8));
    vbo->UpdateIndexData({quads, 8, 4});
    GlCallRecorder recorder;
    vbo->DrawVBO(m_Channels, 0, 8, kPrimitiveQuads, 0, 8);
    // The recorder writes GL constants as numbers: 4 is GL_TRIANGLES and 5123 is
    // GL_UNSIGNED_SHORT.
    EXPECT_TRUE(recorder.Contains("DrawElements(4, 12, 5123, ptr)"));
    // Counts the triangles drawn, not the two quads asked for.
    EXPECT_EQ(4, Stats().primitives);
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), ReadPixel(3, 3));

    uint16_t converted[12];
    EXPECT_EQ(12, ConvertQuadIndicesToTriangles(quads, 8, converted, sizeof(converted)));
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}),
              std::vector<uint16_t>(converted, converted + 12));
    // The last argument is the room in bytes, not in indices. Twelve bytes hold six indices, so
    // the second quad is left out whole rather than written in part.
    EXPECT_EQ(6, ConvertQuadIndicesToTriangles(quads, 8, converted, 12)) << "one quad fits in 12 bytes";
    m_Device->DeleteVBO(vbo);
}

// A vertex array remembers where the attributes are read from, so a second draw with the same
// channels needs neither a new array nor new attribute pointers. New vertex data must drop the
// arrays, as they describe the old data.
TEST_P(GeometryGLES30Test, GLES3BufferDrawsThroughOneCachedVertexArray)
{
    GLES3VBO vbo;
    vbo.UpdateVertexData(ColoredLayout(kRedQuad, 4));
    vbo.UpdateIndexData({kQuadAsTriangles, 6, 1});
    EXPECT_TRUE(vbo.IsUsingSourceIndices());
    vbo.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), ReadPixel(kWidth / 2, kHeight / 2));
    EXPECT_EQ(1, vbo.GetVertexArrayCount());
    {
        // Declared after the first draw, which had to make the array, so only the second draw's
        // calls are counted.
        GlCallRecorder recorder;
        vbo.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
        EXPECT_EQ(0u, recorder.CountOf("GenVertexArrays"));
        EXPECT_EQ(0u, recorder.CountOf("VertexAttribPointer"));
    }
    EXPECT_EQ(2, Stats().drawCalls);
    EXPECT_EQ(4, Stats().triangles);
    // Four vertices of 16 bytes and six indices of 2 bytes: 76 bytes.
    EXPECT_EQ(4 * 16 + 12, vbo.GetRuntimeMemorySize());
    vbo.UpdateVertexData(ColoredLayout(kRedQuad, 4));
    EXPECT_EQ(0, vbo.GetVertexArrayCount());
}

// A draw through a vertex array bound the buffer's index buffer and unbound it again, two calls a
// draw the driver revalidates its arrays for. The array now keeps the buffer's own indices bound
// from one draw to the next; new index data, or indices from the shared stream, are bound anew.
TEST_P(GeometryGLES30Test, GLES3VertexArrayKeepsItsBuffersOwnIndicesBoundBetweenDraws)
{
    // 34963 is GL_ELEMENT_ARRAY_BUFFER. Searching backwards from position 0 can match only at the
    // start of the call, and a bind of buffer 0, which unbinds, counts as well.
    const auto indexBinds = [](const GlCallRecorder& recorder)
    {
        size_t binds = 0;
        for (const std::string& call : recorder.Calls())
            binds += call.rfind("BindBuffer(34963, ", 0) == 0 ? 1 : 0;
        return binds;
    };
    const std::vector<int> red = {255, 0, 0, 255}, black = {0, 0, 0, 255};
    GLES3VBO vbo;
    vbo.UpdateVertexData(ColoredLayout(kRedQuad, 4));
    vbo.UpdateIndexData({kQuadAsTriangles, 6, 1});
    // Makes the array and binds the indices into it, so the recorded draw below finds both in
    // place.
    vbo.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    {
        GlCallRecorder recorder;
        vbo.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
        EXPECT_EQ(0u, indexBinds(recorder)) << "the array still holds the buffer's indices";
    }
    EXPECT_EQ(red, ReadPixel(3, kHeight - 4));

    // One triangle, the lower right half: the upper left corner stays clear.
    const uint16_t lowerRight[] = {0, 1, 2};
    vbo.UpdateIndexData({lowerRight, 3, 1});
    ClearTo(0, 0, 0);
    vbo.DrawVBO(m_Channels, 0, 3, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(black, ReadPixel(3, kHeight - 4)) << "drawn with the new indices";
    EXPECT_EQ(red, ReadPixel(kWidth - 4, 3));

    // Quads draw from the shared index stream where buffers map: bound for the draw, let go after it.
    const bool mapping = GetGraphicsCaps().useBufferMapping;
    // Turned on whatever the device reports, because the shared index stream is used only where
    // buffers map.
    GetGraphicsCaps().useBufferMapping = true;
    const uint16_t quad[] = {0, 1, 2, 3};
    GLES3VBO quads;
    quads.UpdateVertexData(ColoredLayout(kRedQuad, 4));
    quads.UpdateIndexData({quad, 4, 4});
    ClearTo(0, 0, 0);
    // The first draw has to make the vertex array and the second finds it cached; the stream's
    // indices must be let go in both.
    for (int draw = 0; draw < 2; ++draw)
    {
        GlCallRecorder recorder;
        quads.DrawVBO(m_Channels, 0, 4, kPrimitiveQuads, 0, 4);
        const std::vector<std::string>& calls = recorder.Calls();
        const auto drawn = std::find_if(calls.begin(), calls.end(),
                                        [](const std::string& call) { return call.rfind("DrawElements(", 0) == 0; });
        // The index buffer binding is part of the vertex array's state. Unbound only after the
        // array, it would stay recorded there, and the array would go on pointing at a stream that
        // other draws write to.
        const auto released = std::find(drawn, calls.end(), "BindVertexArray(0)");
        ASSERT_NE(calls.end(), released) << draw;
        EXPECT_NE(released, std::find(drawn, released, "BindBuffer(34963, 0)"))
            << "the stream's indices leave the array before it is unbound, draw " << draw;
    }
    GetGraphicsCaps().useBufferMapping = mapping;
    EXPECT_EQ(red, ReadPixel(3, kHeight - 4));
}

// A ninth assignment neither pushes out a cached array nor fails: the buffer sets the attributes
// up without an array and still draws.
TEST_P(GeometryGLES30Test, GLES3BufferDrawsWithoutVertexArraysOnceItsCacheIsFull)
{
    GLES3VBO vbo;
    vbo.UpdateVertexData(ColoredLayout(kRedQuad, 4));
    vbo.UpdateIndexData({kQuadAsTriangles, 6, 1});
    // Eight different assignments fill the cache; texture targets the program ignores.
    for (int unit = 0; unit < 8; ++unit)
    {
        ChannelAssigns channels = m_Channels;
        // Each round sends the position channel to another texture coordinate, which makes the
        // assignment differ from all the earlier ones.
        channels.Bind(kShaderChannelVertex, ChannelAssigns::kTargetTexCoord0 + unit);
        vbo.DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 4);
    }
    EXPECT_EQ(8, vbo.GetVertexArrayCount());
    // The draws above painted red too, so the target is cleared to let the last draw alone account
    // for the pixel.
    ClearTo(0, 0, 0);
    GlCallRecorder recorder;
    vbo.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(0u, recorder.CountOf("GenVertexArrays"));
    EXPECT_EQ(0u, recorder.CountOf("BindVertexArray"));
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), ReadPixel(kWidth / 2, kHeight / 2));
}

// Two quads become twelve 16-bit indices, 24 bytes, and that length is what the recorded calls are
// searched for.
TEST_P(GeometryGLES30Test, GLES3QuadDrawUploadsTwelveBytesPerQuad)
{
    ColoredVertex eight[8];
    std::memcpy(eight, kRedQuad, sizeof(kRedQuad));
    std::memcpy(eight + 4, kRedQuad, sizeof(kRedQuad));
    const uint16_t quads[] = {0, 1, 2, 3, 4, 5, 6, 7};
    const bool mapping = GetGraphicsCaps().useBufferMapping;
    // With mapping the triangles' indices go into the shared index stream, without it into a buffer of their own.
    // A buffer each: the same list drawn again by one buffer would be kept.
    for (const bool map : {true, false})
    {
        GLES3VBO vbo;
        vbo.UpdateVertexData(ColoredLayout(eight, 8));
        vbo.UpdateIndexData({quads, 8, 4});
        GetGraphicsCaps().useBufferMapping = map;
        GlCallRecorder recorder;
        vbo.DrawVBO(m_Channels, 0, 8, kPrimitiveQuads, 0, 8);
        size_t streamed = 0;
        // Both the index target and the length are matched, so a mapping made for something else
        // is not counted.
        for (const std::string& call : recorder.Calls())
            if (call.rfind("MapBufferRange(34963, ", 0) == 0 && call.find(", 24, ") != std::string::npos)
                ++streamed;
        EXPECT_EQ(map ? 1u : 0u, streamed) << map;
        // 35048 is GL_DYNAMIC_DRAW. This call must appear exactly when mapping is off.
        EXPECT_EQ(!map, recorder.Contains("BufferData(34963, 24, ptr, 35048)")) << map;
        EXPECT_TRUE(recorder.Contains("DrawElements(4, 12, 5123, ptr)")) << map;
        EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), ReadPixel(3, 3)) << map;
    }
    GetGraphicsCaps().useBufferMapping = mapping;
    // Four triangles from each of the two draws, as the counters are not reset in between.
    EXPECT_EQ(8, Stats().triangles);
}

// Indices gathered on the CPU that a buffer is drawn with again (a standing static batch's ranges)
// are kept in a buffer of their own from their second draw on: later draws bind it and write nothing.
TEST_P(GeometryGLES30Test, GLES3IndicesDrawnAgainAreKeptAndDrawnWithoutBeingWritten)
{
    // Counts both ways used here to fill a buffer. The vertices go up before any recorder starts,
    // so what is left to count in a draw is its indices.
    const auto writes = [](const GlCallRecorder& recorder)
    { return recorder.CountOf("MapBufferRange") + recorder.CountOf("BufferData"); };
    const std::vector<int> red = {255, 0, 0, 255}, black = {0, 0, 0, 255};
    // The lower right triangle alone, then the whole quad.
    const uint16_t lowerRight[] = {0, 1, 2};
    GLES3VBO vbo;
    vbo.UpdateVertexData(ColoredLayout(kRedQuad, 4));
    vbo.UpdateIndexData({kQuadAsTriangles, 6, 1});
    for (int draw = 0; draw < 3; ++draw)
    {
        ClearTo(0, 0, 0);
        GlCallRecorder recorder;
        vbo.DrawCustomIndexed(m_Channels, lowerRight, 3, kPrimitiveTriangles, 0, 4, 4);
        EXPECT_EQ(red, ReadPixel(kWidth - 4, 3)) << draw;
        EXPECT_EQ(black, ReadPixel(3, kHeight - 4)) << draw;
        // The first draw only notes the list. The second recognises it and makes the kept buffer,
        // and the third finds that buffer, so the count stays at one.
        EXPECT_EQ(draw == 0 ? 0 : 1, vbo.GetKeptIndexListCount()) << draw;
        // Written for the first draw, into a buffer kept for the second, only bound for the third.
        if (draw == 0)
            EXPECT_LE(1u, writes(recorder));
        else
            EXPECT_EQ(draw == 1 ? 1u : 0u, writes(recorder)) << draw;
    }
    // Another list with as many indices is not taken for the kept one.
    const uint16_t upperLeft[] = {0, 2, 3};
    ClearTo(0, 0, 0);
    // This list has the same length as the kept one, so a match by length alone would draw the
    // lower right half again.
    vbo.DrawCustomIndexed(m_Channels, upperLeft, 3, kPrimitiveTriangles, 0, 4, 4);
    EXPECT_EQ(black, ReadPixel(kWidth - 4, 3));
    EXPECT_EQ(red, ReadPixel(3, kHeight - 4));

    // A lost context takes the kept buffers with it; the list is drawn right and kept again.
    m_Device->CleanupSharedBuffers();
    // This buffer was not made through CreateVBO, so the case re-makes it itself after the
    // cleanup. The kept lists start again from none.
    vbo.Recreate();
    EXPECT_EQ(0, vbo.GetKeptIndexListCount());
    // The program has to be made current again after the cleanup before anything is drawn.
    Activate(m_Program->program.get(), m_Program->output.parameters.get(), {});
    // Two draws are needed for the list to be kept: one to be seen and one to be recognised.
    for (int draw = 0; draw < 2; ++draw)
    {
        ClearTo(0, 0, 0);
        vbo.DrawCustomIndexed(m_Channels, lowerRight, 3, kPrimitiveTriangles, 0, 4, 4);
        EXPECT_EQ(red, ReadPixel(kWidth - 4, 3)) << draw;
        EXPECT_EQ(black, ReadPixel(3, kHeight - 4)) << draw;
    }
    EXPECT_EQ(1, vbo.GetKeptIndexListCount());
    vbo.Cleanup();
    EXPECT_EQ(0, vbo.GetKeptIndexListCount());
}

// The slots hold the lists drawn last: a list drawn again after enough others were drawn is written
// again; one drawn among them stays kept. Lists too long to be drawn alike are never kept.
TEST_P(GeometryGLES30Test, GLES3KeptIndexListsMakeRoomForNewOnesAndSkipLongOnes)
{
    // Used here without a GLES3VBO around it. Find returns null for a list it meets for the first
    // time, which leaves writing the indices to the caller, and a filled buffer once the same list
    // comes again.
    KeptIndexListsGLES30 kept;
    std::vector<std::vector<uint16_t>> lists;
    // Makes one list more than there are slots, differing only in the last index, so the final one
    // can't be taken in without dropping another.
    for (uint16_t i = 0; i <= KeptIndexListsGLES30::kSlots; ++i)
        lists.push_back({0, 1, i});
    ASSERT_EQ(nullptr, kept.Find(lists[0].data(), 3));
    DataBufferGLES30* first = kept.Find(lists[0].data(), 3);
    ASSERT_NE(nullptr, first);
    ASSERT_EQ(nullptr, kept.Find(lists[1].data(), 3));
    // List 0 is looked up before each new list, which keeps it recent and leaves list 1 as the one
    // drawn longest ago.
    for (size_t i = 2; i < lists.size(); ++i)
    {
        EXPECT_EQ(first, kept.Find(lists[0].data(), 3)) << "drawn among the others: " << i;
        EXPECT_EQ(nullptr, kept.Find(lists[i].data(), 3)) << i;
    }
    // Every slot was taken when the last list came: the one drawn longest ago, the second, made room.
    EXPECT_EQ(nullptr, kept.Find(lists[1].data(), 3)) << "forgotten, so seen for the first time again";
    // Only list 0 was ever found a second time. Lists seen once take up a slot but have no buffer,
    // so they are not counted.
    EXPECT_EQ(1, kept.GetKeptCount());
    // Reads the three 16-bit indices back from the buffer, to show that it still holds list 0
    // after the slots around it changed hands.
    const void* mapped = first->MapRange(0, 6, GL_MAP_READ_BIT);
    ASSERT_NE(nullptr, mapped);
    std::vector<uint16_t> read(3);
    std::memcpy(read.data(), mapped, 6);
    first->Unmap();
    EXPECT_EQ(lists[0], read);

    // One index above the limit, so repeating the list must not get it kept, however often it is
    // drawn.
    const std::vector<uint16_t> tooLong(KeptIndexListsGLES30::kMostIndices + 1, 1);
    for (int draw = 0; draw < 3; ++draw)
        EXPECT_EQ(nullptr, kept.Find(tooLong.data(), static_cast<uint32_t>(tooLong.size()))) << draw;
    // A null pointer or a count of zero gives null instead of a buffer.
    EXPECT_EQ(nullptr, kept.Find(nullptr, 3));
    EXPECT_EQ(nullptr, kept.Find(lists[0].data(), 0));
    kept.Release();
    EXPECT_EQ(0, kept.GetKeptCount());
}

// The GPU may still be reading the slot that was just drawn, so a new mapping moves on to another
// one instead of waiting for it or writing over it.
TEST_P(GeometryGLES30Test, GLES3MappingAStreamInUseMovesToTheNextRingSlot)
{
    GLES3VBO vbo;
    vbo.SetVertexStreamMode(0, kStreamModeDynamic);
    vbo.UpdateVertexData(ColoredLayout(kRedQuad, 4));
    vbo.UpdateIndexData({kQuadAsTriangles, 6, 1});
    vbo.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    VertexStreamData mapped = {};
    // Each round maps, writes, unmaps and draws. The draw puts the slot in use, so the next
    // mapping steps from 0 to 1 and then to 2. The whole quad is written each time, since the new
    // slot can't be counted on to hold the old vertices.
    for (uint32_t expected : {1u, 2u})
    {
        ASSERT_TRUE(vbo.MapVertexStream(mapped, 0));
        std::memcpy(mapped.buffer, kRedQuad, sizeof(kRedQuad));
        vbo.UnmapVertexStream(0);
        EXPECT_EQ(expected, vbo.GetRingIndex(0));
        vbo.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    }
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), ReadPixel(kWidth / 2, kHeight / 2));
}

// The CPU copy packs only the streams in use, each starting at a multiple of 16. Three vertices of
// 12 bytes take 36, rounded to 48, and three of 8 bytes take 24, rounded to 32, which makes 80 in
// all.
TEST_P(GeometryGLES20Test, CopyStreamsSkipUnusedOnesAndRoundTo16Bytes)
{
    uint8_t source[256] = {};
    // Each byte holds its own offset, so a value found in the copy tells which source byte it came
    // from.
    for (int i = 0; i < 256; ++i)
        source[i] = static_cast<uint8_t>(i);
    VertexBufferData data = {};
    data.channels[kShaderChannelVertex] = {0, 0, kChannelFormatFloat, 3};
    data.channels[kShaderChannelTexCoord0] = {2, 0, kChannelFormatFloat, 2};
    data.streams[0] = {1u << kShaderChannelVertex, 0, 0, 12, 0};
    // Starts at byte 100 of the source, well past the 36 bytes of stream 0. In the copy it moves
    // down to offset 48.
    data.streams[2] = {1u << kShaderChannelTexCoord0, 100, 0, 8, 0};
    data.buffer = source;
    data.bufferSize = sizeof(source);
    data.vertexCount = 3;
    // The cast holds because this suite runs on the 2.0 device alone.
    auto* vbo = static_cast<GLES2VBO*>(m_Device->CreateVBO());
    // This mode makes the buffer keep a CPU copy, which the checks below read. It is set before
    // the update that fills the copy.
    vbo->SetVertexStreamMode(0, kStreamModeWritePersist);
    vbo->SetVertexStreamMode(2, kStreamModeWritePersist);
    vbo->UpdateVertexData(data);
    EXPECT_EQ(0u, vbo->GetCopyStream(1).channelMask);
    EXPECT_EQ(48u, vbo->GetCopyStream(2).offset) << "36 bytes rounded to 48";
    EXPECT_EQ(48u + 32u, vbo->GetCopyDataSize());
    EXPECT_EQ(0, vbo->GetRuntimeMemorySize()) << "the 2.0 buffer reports no runtime memory";
    EXPECT_EQ(100, vbo->GetCopyData()[48]);

    VertexStreamData mapped = {};
    ASSERT_TRUE(vbo->MapVertexStream(mapped, 2));
    EXPECT_EQ(8u, mapped.stride);
    EXPECT_EQ(3u, mapped.vertexCount);
    EXPECT_TRUE(vbo->IsVertexStreamMapped(2));
    vbo->UnmapVertexStream(2);
    EXPECT_FALSE(vbo->IsVertexStreamMapped(2));

    // A stream claimed past the caller's block is copied only as far as it goes.
    data.bufferSize = 110;
    // Stream 2 claims bytes 100 to 123 but the block now ends at 110, so ten bytes are copied. The
    // last of them is source byte 109, at 9 past the stream's start in the copy.
    vbo->UpdateVertexData(data);
    EXPECT_EQ(109, vbo->GetCopyData()[48 + 9]);
    m_Device->DeleteVBO(vbo);
}

// The stream mode and the size of the data together decide how many GL buffers are held. Each
// change of mode is followed by an update, which makes or drops them.
TEST_P(GeometryGLES20Test, StaticThenDynamicThenStaticKeepsOnlyTheBuffersItNeeds)
{
    ColoredVertex many[64] = {};
    auto* vbo = static_cast<GLES2VBO*>(m_Device->CreateVBO());
    vbo->SetVertexStreamMode(0, kStreamModeDynamic);
    vbo->UpdateVertexData(ColoredLayout(many, 64));
    // 64 vertices of 16 bytes, 1,024 bytes of dynamic data, get several buffers, index 2 being the
    // third. A name of 0 means there is none.
    EXPECT_NE(0u, vbo->GetVertexBufferName(2));
    EXPECT_EQ(static_cast<GLenum>(GL_STREAM_DRAW), vbo->GetVertexUsage());
    vbo->SetVertexStreamMode(0, kStreamModeNoAccess);
    vbo->UpdateVertexData(ColoredLayout(many, 64));
    EXPECT_EQ(0u, vbo->GetVertexBufferName(1));
    EXPECT_EQ(0u, vbo->GetVertexBufferName(2));
    VertexStreamData mapped = {};
    EXPECT_FALSE(vbo->MapVertexStream(mapped, 0)) << "mode 0 without a CPU copy";

    // Small dynamic data stays in client memory.
    vbo->SetVertexStreamMode(0, kStreamModeDynamic);
    // Only 64 bytes this time, against the 1,024 that were given GL buffers above.
    vbo->UpdateVertexData(ColoredLayout(kRedQuad, 4));
    EXPECT_FALSE(vbo->UsesVertexBuffer());
    m_Device->CleanupSharedBuffers();
    // The 2.0 buffer reports the loss even though its vertices were in client memory, and so has
    // to be given its data again. The 3.0 buffers further down are re-made at once instead.
    EXPECT_TRUE(vbo->IsVertexBufferLost());
    m_Device->DeleteVBO(vbo);
}

// The same two streams as in the 2.0 case, but each has a buffer of its own here, so nothing is
// padded: 36 + 24 = 60 bytes.
TEST_P(GeometryGLES30Test, GLES3ShadowCopiesHoldEachStreamExactly)
{
    uint8_t source[256] = {};
    for (int i = 0; i < 256; ++i)
        source[i] = static_cast<uint8_t>(i);
    VertexBufferData data = {};
    data.channels[kShaderChannelVertex] = {0, 0, kChannelFormatFloat, 3};
    data.channels[kShaderChannelTexCoord0] = {2, 0, kChannelFormatFloat, 2};
    data.streams[0] = {1u << kShaderChannelVertex, 0, 0, 12, 0};
    data.streams[2] = {1u << kShaderChannelTexCoord0, 100, 0, 8, 0};
    data.buffer = source;
    data.bufferSize = sizeof(source);
    data.vertexCount = 3;
    // A checked cast, as the kind of buffer the 3.0 device makes is part of what is tested. The
    // assertion ends the case before a null pointer could be used.
    auto* vbo = dynamic_cast<GLES3VBO*>(m_Device->CreateVBO());
    ASSERT_NE(nullptr, vbo) << "the 3.0 device makes 3.0 buffers";
    vbo->SetVertexStreamMode(2, kStreamModeWritePersist);
    vbo->UpdateVertexData(data);
    EXPECT_EQ(nullptr, vbo->GetStreamBuffer(1)) << "an absent stream has no buffer";
    EXPECT_EQ(36 + 24, vbo->GetRuntimeMemorySize()) << "one buffer per stream, no rounding";
    EXPECT_FALSE(vbo->IsUsingSourceVertices());

    // Without buffer mapping writes land in the shadow copy, which starts
    // as the stream's bytes and reaches the GPU at unmap.
    GetGraphicsCaps().useBufferMapping = false;
    VertexStreamData mapped = {};
    ASSERT_TRUE(vbo->MapVertexStream(mapped, 2));
    EXPECT_EQ(8u, mapped.stride);
    EXPECT_EQ(3u, mapped.vertexCount);
    EXPECT_EQ(100, static_cast<const uint8_t*>(mapped.buffer)[0]);
    // The last of the stream's 24 bytes: source byte 100 + 23. With the first byte checked above,
    // it shows that the copy starts and ends in the right place.
    EXPECT_EQ(123, static_cast<const uint8_t*>(mapped.buffer)[23]);
    EXPECT_TRUE(vbo->IsVertexStreamMapped(2));
    static_cast<uint8_t*>(mapped.buffer)[0] = 7;
    vbo->UnmapVertexStream(2);
    EXPECT_FALSE(vbo->IsVertexStreamMapped(2));
    // The 7 written while the stream was mapped must be in the bytes read back after the unmap.
    EXPECT_EQ(7, ReadGLES3Stream(*vbo, 2, 24)[0]);
    m_Device->DeleteVBO(vbo);
}

TEST_P(GeometryGLES30Test, GLES3BuffersSurviveALostContextFromTheirShadowCopies)
{
    auto* vbo = dynamic_cast<GLES3VBO*>(m_Device->CreateVBO());
    ASSERT_NE(nullptr, vbo);
    // The mode comes before the update because the buffer's usage hint is checked after each such
    // pair: dynamic gives GL_DYNAMIC_DRAW, no access gives GL_STATIC_DRAW.
    vbo->SetVertexStreamMode(0, kStreamModeDynamic);
    vbo->UpdateVertexData(ColoredLayout(kRedQuad, 4));
    vbo->UpdateIndexData({kQuadAsTriangles, 6, 1});
    EXPECT_EQ(static_cast<GLenum>(GL_DYNAMIC_DRAW), vbo->GetStreamBuffer(0)->GetUsage());
    vbo->SetVertexStreamMode(0, kStreamModeNoAccess);
    vbo->UpdateVertexData(ColoredLayout(kRedQuad, 4));
    EXPECT_EQ(static_cast<GLenum>(GL_STATIC_DRAW), vbo->GetStreamBuffer(0)->GetUsage());
    VertexStreamData mapped = {};
    EXPECT_TRUE(vbo->MapVertexStream(mapped, 0)) << "every stream maps on 3.0";
    vbo->UnmapVertexStream(0);
    // Mapping invalidated the buffer: write the quad again before drawing.
    ASSERT_TRUE(vbo->MapVertexStream(mapped, 0));
    std::memcpy(mapped.buffer, kRedQuad, sizeof(kRedQuad));
    vbo->UnmapVertexStream(0);

    // Stands for a lost context. The buffer has to come back without another update from the case,
    // so its vertices and indices can only come from memory kept on the CPU side.
    m_Device->CleanupSharedBuffers();
    EXPECT_FALSE(vbo->IsVertexBufferLost()) << "re-made at once";
    Activate(m_Program->program.get(), m_Program->output.parameters.get(), {});
    ClearTo(0, 0, 0);
    vbo->DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), ReadPixel(kWidth / 2, kHeight / 2));
    m_Device->DeleteVBO(vbo);
}

// A chunk goes through a fixed order: get it with the most it may need, write into the pointers,
// release it with the counts really written, then draw.
TEST_P(GeometryTest, DynamicChunksDrawOnceAndCountWhatTheyDraw)
{
    DynamicVBO& dynamic = m_Device->GetDynamicVBO();
    // The mask decides the layout of the chunk's vertices. Position and colour make the same 16
    // bytes as ColoredVertex, which is why whole arrays can be copied in.
    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor);
    void* vertices = nullptr;
    void* indices = nullptr;
    GlCallRecorder recorder;
    ASSERT_TRUE(dynamic.GetChunk(mask, 8, 0, kDynamicChunkQuads, &vertices, &indices));
    // The order of a quad chunk's indices is known beforehand, so the caller gets no index pointer
    // to write to.
    EXPECT_EQ(nullptr, indices);
    std::memcpy(vertices, kRedQuad, sizeof(kRedQuad));
    std::memcpy(static_cast<uint8_t*>(vertices) + sizeof(kRedQuad), kRedQuad, sizeof(kRedQuad));
    EXPECT_EQ(0u, recorder.CountOf("GenBuffers")) << "no GL buffer before the first quad chunk";
    dynamic.ReleaseChunk(8, 0);
    dynamic.DrawChunk(m_Channels);
    EXPECT_TRUE(recorder.Contains("DrawElements(4, 12, 5123, ptr)"));
    EXPECT_EQ(4, Stats().primitives);
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), ReadPixel(20, 20));

    // An indexed chunk released without indices draws nothing.
    ASSERT_TRUE(dynamic.GetChunk(mask, 0, 6, kDynamicChunkTriangles, &vertices, &indices));
    ASSERT_NE(nullptr, indices);
    dynamic.ReleaseChunk(4, 0);
    dynamic.DrawChunk(m_Channels);
    // The count is still the one from the quad chunk, so the empty one never reached the driver.
    EXPECT_EQ(1, Stats().drawCalls);

    // A chunk from the dynamic buffer paints geometry where its indices say.
    ClearTo(0, 0, 0);
    ASSERT_TRUE(dynamic.GetChunk(mask, 4, 6, kDynamicChunkTriangles, &vertices, &indices));
    ColoredVertex green[4];
    std::memcpy(green, kRedQuad, sizeof(green));
    for (ColoredVertex& v : green)
    {
        v.rgba[0] = 0;
        v.rgba[1] = 255;
        // Halving x leaves the outer quarter on each side black, so the middle column and column 1
        // below must differ.
        v.x *= 0.5f; // the middle half of the target
    }
    std::memcpy(vertices, green, sizeof(green));
    std::memcpy(indices, kQuadAsTriangles, sizeof(kQuadAsTriangles));
    dynamic.ReleaseChunk(4, 6);
    dynamic.DrawChunk(m_Channels);
    EXPECT_EQ((std::vector<int>{0, 255, 0, 255}), ReadPixel(kWidth / 2, 2));
    EXPECT_EQ((std::vector<int>{0, 0, 0, 255}), ReadPixel(1, 2));
    EXPECT_EQ(2, Stats().drawCalls);
    // Four triangles from the quad chunk and two from this one; the empty chunk adds nothing.
    EXPECT_EQ(4 + 2, Stats().primitives);
}

// 2,100 vertices are more than one flush holds. The batch is cut at 2,044, the first multiple of
// four above 2,043, so no quad is split between two draws.
TEST_P(GeometryTest, ImmediateQuadsFlushAtThePrimitiveBoundary)
{
    GlCallRecorder recorder;
    m_Device->ImmediateBegin(kPrimitiveQuads);
    m_Device->ImmediateColor(0, 0, 1, 1);
    for (int quad = 0; quad < 2100 / 4; ++quad)
    {
        m_Device->ImmediateVertex(-1, -1, 0);
        m_Device->ImmediateVertex(1, -1, 0);
        m_Device->ImmediateVertex(1, 1, 0);
        m_Device->ImmediateVertex(-1, 1, 0);
    }
    m_Device->ImmediateEnd();
    // 2,044 vertices are 511 quads of six indices, 3,066. The other 56 are 14 quads, 84 indices.
    EXPECT_TRUE(recorder.Contains("DrawElements(4, 3066, 5123, ptr)")) << "2,044 vertices";
    EXPECT_TRUE(recorder.Contains("DrawElements(4, 84, 5123, ptr)")) << "56 vertices";
    EXPECT_EQ(2, Stats().drawCalls);
    EXPECT_EQ(2100, Stats().vertices);
    // Two for each of the 525 quads, added up over both draws.
    EXPECT_EQ(1050, Stats().triangles);
    EXPECT_EQ((std::vector<int>{0, 0, 255, 255}), ReadPixel(5, 5));

    m_Device->ImmediateEnd();
    EXPECT_EQ(2, Stats().drawCalls) << "an empty end draws nothing";
}

// The limit is the same as for quads, but the cut falls on a multiple of three. Triangles are
// drawn in the order they come, so they need no index table and go out through DrawArrays.
TEST_P(GeometryTest, ImmediateTrianglesFlushAtTheFirstWholeTriangleAfter2043Vertices)
{
    GlCallRecorder recorder;
    m_Device->ImmediateBegin(kPrimitiveTriangles);
    m_Device->ImmediateColor(0, 1, 0, 1);
    for (int triangle = 0; triangle < 700; ++triangle)
    {
        m_Device->ImmediateVertex(-1, -1, 0);
        m_Device->ImmediateVertex(1, -1, 0);
        m_Device->ImmediateVertex(1, 1, 0);
    }
    m_Device->ImmediateEnd();
    // 2,046 is the first multiple of three above 2,043; the rest follows.
    EXPECT_TRUE(recorder.Contains("DrawArrays(4, 0, 2046)")) << "2,046 vertices";
    EXPECT_TRUE(recorder.Contains("DrawArrays(4, 0, 54)")) << "54 vertices";
    EXPECT_EQ(2, Stats().drawCalls);
    EXPECT_EQ(700, Stats().triangles);
    EXPECT_EQ((std::vector<int>{0, 255, 0, 255}), ReadPixel(kWidth - 2, 2));
}

// These are the triangles of kQuadAsTriangles with each one started at another corner. The winding
// is unchanged, so both orders face the same way.
TEST(ImmediateModeQuads, IndexTableFollowsTheQuadOrder)
{
    ImmediateModeGLES immediate;
    const uint16_t* indices = immediate.GetQuadIndices();
    // For the quad at vertex v: v+1, v+2, v, then v+2, v+3, v.
    const uint16_t expected[] = {1, 2, 0, 2, 3, 0, 5, 6, 4, 6, 7, 4};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(indices[i], expected[i]) << i;
    // The last six entries belong to the quad at vertex 8,188. The table thus covers 2,048 quads
    // and 8,192 vertices, which fits 16-bit indices.
    const int last = ImmediateModeGLES::kQuadIndexCount - 6;
    EXPECT_EQ(indices[last + 2], 8188);
    EXPECT_EQ(indices[last + 4], 8191);
}

TEST_P(GeometryTest, ImmediateVerticesGoThroughTheSharedBuffers)
{
    const auto quads = [&](int count)
    {
        m_Device->ImmediateBegin(kPrimitiveQuads);
        m_Device->ImmediateColor(1, 0, 1, 1);
        for (int quad = 0; quad < count; ++quad)
        {
            m_Device->ImmediateVertex(-1, -1, 0);
            m_Device->ImmediateVertex(1, -1, 0);
            m_Device->ImmediateVertex(1, 1, 0);
            m_Device->ImmediateVertex(-1, 1, 0);
        }
        m_Device->ImmediateEnd();
    };
    // The parameter is the device's major version, and the two devices take different ways to the
    // GPU.
    if (GetParam() == 2)
    {
        // Copied into the dynamic buffer's client block, which grows to hold them.
        quads(100);
        const auto& dynamic = static_cast<DynamicGLES2VBO&>(m_Device->GetDynamicVBO());
        // The capacity is in bytes: 100 quads are 400 vertices.
        EXPECT_GE(dynamic.GetVertexCapacity(), 400u * sizeof(ImmediateVertexGLES));
        EXPECT_EQ((std::vector<int>{255, 0, 255, 255}), ReadPixel(5, 5));
        return;
    }
    // 3.0: a single quad (1,648 bytes) draws from client memory; 100 quads go up in a pooled
    // buffer that later frames take again instead of making new ones.
    GlCallRecorder recorder;
    quads(1);
    // No upload at all for the single quad, which shows that the size of the batch picks the way
    // it is drawn.
    EXPECT_EQ(recorder.CountOf("BufferSubData"), 0u);
    quads(100);
    EXPECT_EQ((std::vector<int>{255, 0, 255, 255}), ReadPixel(5, 5));
    const size_t made = recorder.CountOf("GenBuffers");
    EXPECT_GE(made, 1u);
    // Lets frames go by, so that the buffer used above counts as free and the pool can hand it out
    // again.
    for (int frame = 0; frame < 4; ++frame)
    {
        m_Device->BeginFrame();
        m_Device->EndFrame();
    }
    // Drops the calls recorded so far, the making of the buffer among them, so the zeros below
    // speak of the last batch only.
    recorder.Clear();
    quads(100);
    EXPECT_EQ(recorder.CountOf("GenBuffers"), 0u);
    EXPECT_EQ(recorder.CountOf("BufferData"), 0u);
    // All 400 vertices go up in a single write and are drawn by a single call.
    EXPECT_EQ(recorder.CountOf("BufferSubData"), 1u);
    EXPECT_EQ(recorder.CountOf("DrawElements"), 1u);
}

// A strip yields two triangles fewer than it has vertices, so five vertices make three. The shapes
// are checked by their vertex counts, 24 for shape 0 and 108 for shape 1.
TEST_P(GeometryTest, ImmediateStripsShapesColoursAndUnits)
{
    m_Device->ImmediateBegin(kPrimitiveTriangleStrip);
    for (int i = 0; i < 5; ++i)
        m_Device->ImmediateVertex(static_cast<float>(i % 2), static_cast<float>(i / 2), 0);
    m_Device->ImmediateEnd();
    EXPECT_EQ(3, Stats().triangles);
    EXPECT_EQ(5, Stats().vertices);

    m_Device->ResetFrameStats();
    m_Device->ImmediateShape(0, 0, 0, 0.5f, 0);
    EXPECT_EQ(24, Stats().vertices);
    m_Device->ImmediateShape(0, 0, 0, 0.5f, 1);
    EXPECT_EQ(24 + 108, Stats().vertices);
    // An unknown shape number is reported on the console rather than ending the program; unit 8
    // below is turned down in the same way.
    m_Device->ImmediateShape(0, 0, 0, 0.5f, 7);
    EXPECT_TRUE(m_Console.Contains("Unknown ImmediateShape"));

    m_Device->ImmediateTexCoord(8, 1, 2, 3);
    EXPECT_TRUE(m_Console.Contains("Invalid unit for texcoord"));
}

TEST_P(GeometryTest, TheConstantColourIsTheNextImmediateVertexColour)
{
    // Green is set first, so the quad would come out green if the colour set next did not reach
    // immediate mode.
    m_Device->ImmediateColor(0, 1, 0, 1);
    m_Device->SetColor(ColorRGBAf{1, 0, 1, 1});
    m_Device->ImmediateBegin(kPrimitiveQuads);
    m_Device->ImmediateVertex(-1, -1, 0);
    m_Device->ImmediateVertex(1, -1, 0);
    m_Device->ImmediateVertex(1, 1, 0);
    m_Device->ImmediateVertex(-1, 1, 0);
    m_Device->ImmediateEnd();
    EXPECT_EQ((std::vector<int>{255, 0, 255, 255}), ReadPixel(5, 5));
}

// Half of 255 is 127.5, which becomes 127 where rounding would give 128. Red is in the lowest byte
// and alpha in the highest, and -1 and 2 are clamped to 0 and 255.
TEST(ImmediateModeColor, ComponentsAreClampedAndTruncated)
{
    ImmediateModeGLES immediate;
    immediate.SetColor(-1.0f, 0.5f, 2.0f, 1.0f);
    EXPECT_EQ(0u | 127u << 8 | 255u << 16 | 255u << 24, immediate.GetCurrent().color);
}

TEST_P(GeometryTest, DynamicBatchJoinsStripsAndCountsTheBatch)
{
    VBO* vbo = m_Device->CreateVBO();
    vbo->UpdateVertexData(ColoredLayout(kRedQuad, 4));
    // Two strips in one array: the first takes three indices from byte 0, the second four from
    // byte 6, the offset being in bytes.
    const uint16_t strips[] = {0, 1, 3, 1, 2, 3, 0};
    GlCallRecorder recorder;
    m_Device->BeginDynamicBatching(m_Channels, kPrimitiveTriangleStrip);
    EXPECT_EQ(1, m_Device->DynamicBatchMesh(0, 4, 0, strips, 3));
    EXPECT_EQ(2, m_Device->DynamicBatchMesh(0, 4, 6, strips, 4));
    Matrix4x4f identity;
    identity.SetIdentity();
    m_Device->EndDynamicBatching(*vbo, identity, 0);
    // Two repeated indices join the strips through triangles without area. The first strip has an
    // odd length, so one more is added to keep the winding of the second. The 5 is
    // GL_TRIANGLE_STRIP.
    EXPECT_TRUE(recorder.Contains("DrawElements(5, 10, 5123, ptr)")) << "3 + 1 + 2 + 4 indices";
    EXPECT_EQ(1, Stats().batches);
    EXPECT_EQ(2, Stats().batchedObjects);
    // Ten strip indices make eight triangles, those without area included.
    EXPECT_EQ(8, Stats().batchedTriangles);
    EXPECT_EQ(8, Stats().batchedVertices);

    // Adds one batch of 10 triangles, 30 vertices and 2 objects to the counts above, which gives
    // the totals below.
    m_Device->AddBatchingStats(10, 30, 2);
    EXPECT_EQ(2, Stats().batches);
    EXPECT_EQ(4, Stats().batchedObjects);
    EXPECT_EQ(18, Stats().batchedTriangles);
    EXPECT_EQ(38, Stats().batchedVertices);
    m_Device->DeleteVBO(vbo);
}

// A TEST_P case runs only through a line like these. The 2 and the 3 tie a suite to one device,
// which the casts to GLES2VBO and the GLES3VBO objects made directly in the cases rely on.
ORVEX_GFX_DEVICE_TEST_SUITE(GeometryTest);
ORVEX_GFX_DEVICE_TEST_SUITE_ON(GeometryGLES20Test, 2);
ORVEX_GFX_DEVICE_TEST_SUITE_ON(GeometryGLES30Test, 3);

} // namespace
} // namespace Orvex
