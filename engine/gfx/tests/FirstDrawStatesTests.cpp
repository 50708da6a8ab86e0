/*
 * Checks the list of GL states that a first picture is drawn with, from recording through its text
 * form to drawing it ahead. The first tests write states with FormatFirstDrawStates, read them
 * with ParseFirstDrawStates and expect a damaged text to give an empty list. The fixture then
 * makes a small textured draw through the gl() dispatch, which the recorder follows between
 * RecordFirstDrawStates and StopRecordingFirstDrawStates, and reads the resulting file back.
 * Recording has to start before the program and texture are made, since the recorder learns of
 * them from the calls that make them. The last test replays such a list on a second context.
 */
#include "GfxTestContext.h"

#include "engine/gfx/FirstDrawStates.h"
#include "engine/gfx/GlDispatch.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <fstream>
#include <iterator>

namespace Orvex
{
namespace
{
// Every field away from its default, and texts that hold the list's own words.
FirstDrawState FullState()
{
    FirstDrawState s;
    // The shader ends with lines reading "end" and "state", so a reader that looked for these
    // words instead of keeping to the text's bounds would break off inside it.
    s.vertexText = "#version 300 es\nin vec4 v;\nvoid main() { gl_Position = v; }\nend\nstate\n";
    // This text has no newline at its end, and the reader must not add one.
    s.fragmentText = "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1); }";
    s.attributes = {{0, "v"}, {3, "uv"}};
    s.inputs = {{0, 3, GL_FLOAT, false, false, 24, 0},
                {1, 4, GL_UNSIGNED_BYTE, true, false, 24, 12},
                {5, 1, GL_INT, false, true, 4, 96}};
    s.textures = {{"_MainTex", 2, GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 256, 128, 3, GL_LINEAR_MIPMAP_LINEAR,
                   GL_NEAREST, GL_CLAMP_TO_EDGE, GL_MIRRORED_REPEAT}};
    s.blend = true;
    s.blendSrcRGB = GL_SRC_ALPHA;
    s.blendDstRGB = GL_ONE_MINUS_SRC_ALPHA;
    s.blendSrcAlpha = GL_ONE;
    s.blendDstAlpha = GL_ZERO;
    s.blendEquationRGB = GL_FUNC_REVERSE_SUBTRACT;
    s.blendEquationAlpha = GL_MAX;
    s.colorMask[1] = false;
    s.depthTest = true;
    s.depthFunc = GL_LEQUAL;
    s.depthWrite = false;
    s.cullFace = true;
    s.cullMode = GL_FRONT;
    s.frontFace = GL_CW;
    s.stencilTest = true;
    s.scissorTest = true;
    s.polygonOffset = true;
    s.mode = GL_TRIANGLE_STRIP;
    s.indexType = GL_UNSIGNED_SHORT;
    return s;
}

TEST(FirstDrawStates, AListReadsBackAsWritten)
{
    // A default state follows the full one, so values left over from reading the first would show
    // up in the second.
    const std::vector<FirstDrawState> written = {FullState(), FirstDrawState()};
    const std::string text = FormatFirstDrawStates(written);
    // Written again from what was read, the text is the same: every field came back.
    const std::vector<FirstDrawState> read = ParseFirstDrawStates(text);
    ASSERT_EQ(2u, read.size());
    EXPECT_EQ(written[0].vertexText, read[0].vertexText);
    EXPECT_EQ(written[0].fragmentText, read[0].fragmentText);
    // Comparing the rewritten text covers the fields without naming them, but only those the
    // format writes. The shader texts are compared directly above.
    EXPECT_EQ(text, FormatFirstDrawStates(read));
    EXPECT_EQ(FormatFirstDrawStates({}), FormatFirstDrawStates(ParseFirstDrawStates(FormatFirstDrawStates({}))));
}

// A list that is not whole, not this version's, or changed after it was
// written is no list at all: nothing of it is drawn.
TEST(FirstDrawStates, ADamagedListReadsAsEmpty)
{
    // Two states make the count 2, which keeps it apart from the version's 1 in the replacements
    // below.
    const std::string text = FormatFirstDrawStates({FullState(), FullState()});
    // The header is the first line, so the body begins just after the first newline.
    const std::size_t body = text.find('\n') + 1;
    std::string textChanged = text;
    textChanged[text.find("gl_Position")] = 'G';
    std::string numberChanged = text;
    // "texture " is 8 characters long, so this turns the unit 2 into 3. The line stays well
    // formed, and only a check on the content can tell that it was changed.
    numberChanged[text.find("texture 2") + 8] = '3';
    std::string otherVersion = text;
    // find returns the first match, so this and the next replacement rely on the header's numbers
    // coming before any like them in the body.
    otherVersion.replace(text.find(" 1 "), 3, " 2 ");
    std::string otherCount = text;
    otherCount.replace(text.find(" 2 "), 3, " 1 ");
    const struct
    {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"its header alone", text.substr(0, body)},
        {"cut short by a byte", text.substr(0, text.size() - 1)},
        {"cut inside a text", text.substr(0, text.find("void main"))},
        {"a byte of a text changed", textChanged},
        {"a number changed", numberChanged},
        {"another version", otherVersion},
        {"another count", otherCount},
        {"something after its end", text + "state\n"},
        {"no header", text.substr(body)},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(ParseFirstDrawStates(c.text).empty()) << c.what;
}

// The three inputs have no layout qualifiers. SetUpTextDraw binds them by name to locations 0, 1
// and 3, so a name changed here must be changed there too.
const char* const kVertex =
    "#version 300 es\n"
    "in vec4 _glesVertex;\nin lowp vec4 _glesColor;\nin vec2 _glesMultiTexCoord0;\n"
    "out lowp vec4 color;\nout vec2 uv;\n"
    "void main() { gl_Position = _glesVertex; color = _glesColor; uv = _glesMultiTexCoord0; }\n";
// Only the texture's alpha is read, as with glyphs: an alpha texture holds no colour, so that
// comes from the vertices.
const char* const kFragment = "#version 300 es\nprecision highp float;\nuniform sampler2D _MainTex;\n"
                              "in lowp vec4 color;\nin vec2 uv;\nout lowp vec4 fragment;\n"
                              "void main() { fragment = vec4(color.rgb, color.a * texture(_MainTex, uv).a); }\n";

// A context of the 3.0 device and the draws a text's draw makes, through the
// device's dispatch as the device makes them.
class FirstDrawRecordingTest : public GfxDeviceGLES30Test
{
protected:
    void TearDown() override
    {
        // Recording ends first, so that the deletions below are not followed and a test that left
        // early does not leave it running. For tests that stopped it themselves this is a second
        // call.
        StopRecordingFirstDrawStates();
        // GL ignores the name 0, so tests that made none of these objects need no checks. A shader
        // still attached is only marked for deletion and goes with its program.
        for (GLuint shader : m_Made.shaders)
            gl().DeleteShader(shader);
        gl().DeleteProgram(m_Made.program);
        gl().DeleteTextures(1, &m_Made.texture);
        gl().DeleteBuffers(2, m_Made.buffers);
        gl().DeleteFramebuffers(1, &m_Made.framebuffer);
        GfxDeviceGLES30Test::TearDown();
    }

    GLuint Shader(GLenum stage, const char* text)
    {
        const GLuint shader = gl().CreateShader(stage);
        gl().ShaderSource(shader, 1, &text, nullptr);
        gl().CompileShader(shader);
        // Kept for TearDown, since the program does not own its shaders.
        m_Made.shaders.push_back(shader);
        return shader;
    }

    // The text's state: its program, a 256 x 256 alpha texture on unit 1,
    // interleaved positions, colours and coordinates, alpha blending.
    void SetUpTextDraw()
    {
        m_Made.program = gl().CreateProgram();
        gl().AttachShader(m_Made.program, Shader(GL_VERTEX_SHADER, kVertex));
        gl().AttachShader(m_Made.program, Shader(GL_FRAGMENT_SHADER, kFragment));
        // Attribute locations take effect at the next link, so they have to be bound before
        // LinkProgram. Location 2 is left out on purpose of the gap: a position in the recorded
        // inputs then differs from its location.
        gl().BindAttribLocation(m_Made.program, 0, "_glesVertex");
        gl().BindAttribLocation(m_Made.program, 1, "_glesColor");
        gl().BindAttribLocation(m_Made.program, 3, "_glesMultiTexCoord0");
        gl().LinkProgram(m_Made.program);
        gl().UseProgram(m_Made.program);
        // Uniform1i writes to the program in use, so this has to follow both the link and
        // UseProgram.
        gl().Uniform1i(gl().GetUniformLocation(m_Made.program, "_MainTex"), 1);
        gl().GenTextures(1, &m_Made.texture);
        gl().ActiveTexture(GL_TEXTURE1);
        gl().BindTexture(GL_TEXTURE_2D, m_Made.texture);
        gl().TexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, 256, 256, 0, GL_ALPHA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter needs mipmaps, and with its single level the texture would
        // be incomplete. The magnifying filter and wrap T stay unset, so that the test can look
        // for the driver's defaults.
        gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        // Unit 0 is active again at the draw, so the recorder has to follow the sampler's value to
        // unit 1 and not take the active unit.
        gl().ActiveTexture(GL_TEXTURE0);
        gl().GenBuffers(2, m_Made.buffers);
        const unsigned char vertices[3 * 24] = {};
        const unsigned short indices[3] = {0, 1, 2};
        gl().BindBuffer(GL_ARRAY_BUFFER, m_Made.buffers[0]);
        gl().BufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STATIC_DRAW);
        gl().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Made.buffers[1]);
        gl().BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STATIC_DRAW);
        // A vertex takes 24 bytes: 12 for the position, 4 for the colour at offset 12 and 8 for
        // the coordinates at offset 16. Each call captures the buffer bound to GL_ARRAY_BUFFER at
        // that moment.
        gl().VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
        gl().VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, 24, reinterpret_cast<const void*>(12));
        gl().VertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(16));
        for (GLuint location : {0u, 1u, 3u})
            gl().EnableVertexAttribArray(location);
        gl().Enable(GL_BLEND);
        gl().BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl().Disable(GL_DEPTH_TEST);
    }

    // With an element buffer bound, the null pointer is a byte offset of 0 into it.
    void DrawText() { gl().DrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, nullptr); }

    std::vector<FirstDrawState> Recorded() const
    {
        // Read as binary, so that no newline is translated. A file that cannot be opened gives an
        // empty text and thus an empty list, the same result as a list without states.
        std::ifstream file(m_List, std::ios::binary);
        return ParseFirstDrawStates(std::string(std::istreambuf_iterator<char>(file), {}));
    }

    engine_test::ScopedTempFolder m_Folder;
    // Built from m_Folder, which therefore has to be declared first.
    const std::string m_List = m_Folder / "firstDrawStates";
    struct
    {
        std::vector<GLuint> shaders;
        GLuint program = 0, texture = 0, buffers[2] = {}, framebuffer = 0;
    } m_Made;
};

TEST_F(FirstDrawRecordingTest, EachDistinctStateOfTheDefaultTargetIsListedOnceInTheOrderDrawn)
{
    RecordFirstDrawStates(m_List);
    SetUpTextDraw();
    std::ifstream started(m_List, std::ios::binary);
    EXPECT_EQ(FormatFirstDrawStates({}), std::string(std::istreambuf_iterator<char>(started), {}))
        << "the list is there from the start, empty";
    DrawText();
    // The same state again, which must not add a second entry.
    DrawText();
    gl().Enable(GL_DEPTH_TEST);
    gl().DepthFunc(GL_LEQUAL);
    DrawText();
    // A draw into a target of its own (here one with nothing attached) is
    // not the first picture's.
    gl().GenFramebuffers(1, &m_Made.framebuffer);
    gl().BindFramebuffer(GL_FRAMEBUFFER, m_Made.framebuffer);
    // Blending goes off so that this state differs from both listed ones. If the target were not
    // looked at, a third entry would appear.
    gl().Disable(GL_BLEND);
    DrawText();
    gl().BindFramebuffer(GL_FRAMEBUFFER, 0);
    // The draw after this has blending off and the depth test on, a state not yet listed for the
    // default target. Only the stop can keep it out, not the check for duplicates.
    StopRecordingFirstDrawStates();
    DrawText(); // not recorded any more

    const std::vector<FirstDrawState> states = Recorded();
    ASSERT_EQ(2u, states.size());
    const FirstDrawState& text = states[0];
    EXPECT_EQ(kVertex, text.vertexText);
    EXPECT_EQ(kFragment, text.fragmentText);
    EXPECT_EQ((std::vector<std::pair<std::uint32_t, std::string>>{
                  {0, "_glesVertex"}, {1, "_glesColor"}, {3, "_glesMultiTexCoord0"}}),
              [&]
              {
                  // Sorted in a copy, so that the test does not depend on the order in which the
                  // attributes are listed.
                  auto sorted = text.attributes;
                  std::sort(sorted.begin(), sorted.end());
                  return sorted;
              }());
    ASSERT_EQ(3u, text.inputs.size());
    EXPECT_EQ(1u, text.inputs[1].location);
    EXPECT_EQ(GL_UNSIGNED_BYTE, text.inputs[1].type);
    EXPECT_TRUE(text.inputs[1].normalized);
    // Index 2 is the input at location 3, the coordinates, because location 2 is not enabled.
    EXPECT_EQ(24, text.inputs[2].stride);
    EXPECT_EQ(16, text.inputs[2].offset);
    ASSERT_EQ(1u, text.textures.size());
    const FirstDrawTexture& glyphs = text.textures[0];
    EXPECT_EQ("_MainTex", glyphs.sampler);
    EXPECT_EQ(1, glyphs.unit);
    EXPECT_EQ(GL_ALPHA, glyphs.internalFormat);
    EXPECT_EQ(256, glyphs.width);
    EXPECT_EQ(1, glyphs.levels);
    EXPECT_EQ(GL_LINEAR, glyphs.minFilter);
    EXPECT_EQ(GL_LINEAR, glyphs.magFilter) << "the driver's default, never set";
    EXPECT_EQ(GL_CLAMP_TO_EDGE, glyphs.wrapS);
    EXPECT_EQ(GL_REPEAT, glyphs.wrapT) << "the driver's default, never set";
    EXPECT_TRUE(text.blend);
    EXPECT_EQ(GL_ONE_MINUS_SRC_ALPHA, text.blendDstRGB);
    EXPECT_FALSE(text.depthTest);
    EXPECT_EQ(GL_UNSIGNED_SHORT, text.indexType);
    EXPECT_TRUE(states[1].depthTest);
    EXPECT_EQ(GL_LEQUAL, states[1].depthFunc);
}

// A sampler whose texture the recording never saw made cannot be listed as
// it is: the state is left out rather than drawn with another texture.
TEST_F(FirstDrawRecordingTest, AStateWithATextureMadeBeforeTheRecordingIsLeftOut)
{
    SetUpTextDraw();
    gl().ActiveTexture(GL_TEXTURE1);
    gl().BindTexture(GL_TEXTURE_2D, m_Made.texture);
    gl().ActiveTexture(GL_TEXTURE0);
    // Only the draw comes after this, so the calls that gave the texture its size, format and
    // filters have gone by unseen.
    RecordFirstDrawStates(m_List);
    DrawText();
    EXPECT_TRUE(Recorded().empty());
}

// Drawn ahead on a context of its own, a recorded list draws each state; a
// state the driver refuses or that cannot be made as listed is passed over
// without an error left on the context.
TEST_F(FirstDrawRecordingTest, AListDrawnAheadDrawsWhatTheDriverTakesAndPassesOverTheRest)
{
    RecordFirstDrawStates(m_List);
    SetUpTextDraw();
    DrawText();
    StopRecordingFirstDrawStates();
    std::vector<FirstDrawState> states = Recorded();
    ASSERT_EQ(1u, states.size());
    FirstDrawState notCompiling = states[0];
    // The added words follow the closing brace of main, so this shader already fails to compile.
    notCompiling.fragmentText += "this is no GLSL";
    FirstDrawState notLinking = states[0];
    // Both shaders compile alone, but uv is a vec3 here and a vec2 in the vertex shader, so the
    // program fails to link.
    notLinking.fragmentText = "#version 300 es\nprecision highp float;\nin vec3 uv;\nout vec4 f;\n"
                              "void main() { f = vec4(uv, 1.0); }\n";
    FirstDrawState unknownFormat = states[0];
    unknownFormat.textures[0].format = 0x1234;
    FirstDrawState tooLarge = states[0];
    // 1 << 20 is a width of 1048576 texels, meant to be more than the driver accepts.
    tooLarge.textures[0].width = 1 << 20;
    FirstDrawState otherMode = states[0];
    otherMode.mode = GL_LINES;
    otherMode.indexType = 0;

    platform::egl::GlesContextOptions options;
    options.width = 16;
    options.height = 16;
    auto ahead = platform::egl::GlesContext::Create(options);
    ASSERT_NE(nullptr, ahead);
    ASSERT_TRUE(ahead->MakeCurrent());
    EXPECT_EQ(1u, DrawFirstDrawStatesAhead(states));
    // The count is of states drawn: states[0] and otherMode make 2. A refused state comes first,
    // so a failure must not end the run or spoil the state after it.
    EXPECT_EQ(2u, DrawFirstDrawStatesAhead({notCompiling, states[0], notLinking, unknownFormat, tooLarge, otherMode}));
    // Errors stay on the context until they are read, so this one call covers the refused states
    // above.
    EXPECT_EQ(GL_NO_ERROR, glGetError());
    EXPECT_EQ(1u, DrawFirstDrawStatesAhead(m_List));
    EXPECT_EQ(0u, DrawFirstDrawStatesAhead(m_Folder / "none"));
    // The objects in m_Made belong to the fixture's context, which has to be current again before
    // TearDown deletes them.
    ahead.reset();
    ASSERT_TRUE(m_Context->MakeCurrent());
}

} // namespace
} // namespace Orvex
