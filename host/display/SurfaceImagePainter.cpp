/*
 * Draws a picture, a GL texture or a plain colour into a rectangle of the viewport with direct GL
 * calls in the current context. The program, vertex buffer and texture are made when first needed
 * and kept until Release. Drawing goes through DrawQuad, which either clears to a background or
 * blends over what is there. These calls bypass the graphics device, so its cached state is
 * invalidated afterwards. Pictures of a single colour need no program and are filled by a
 * scissored clear.
 */
#include "host/display/SurfaceImagePainter.h"

#include "engine/gfx/GfxDevice.h"
#include "host/display/DisplaySurface.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace Orvex
{
namespace
{
// GLSL ES 1.00: accepted by OpenGL ES 2 and 3 contexts alike.
constexpr const char* kVertexShader = R"(
attribute vec2 a_Position;
attribute vec2 a_TexCoord;
uniform float u_FlipRows;
varying vec2 v_TexCoord;
void main()
{
    v_TexCoord = vec2(a_TexCoord.x, mix(a_TexCoord.y, 1.0 - a_TexCoord.y, u_FlipRows));
    gl_Position = vec4(a_Position, 0.0, 1.0);
}
)";

// Fragment shaders in this GLSL version have no default float precision, so it would not compile
// without the precision line.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_Image;
varying vec2 v_TexCoord;
void main()
{
    gl_FragColor = texture2D(u_Image, v_TexCoord);
}
)";

GLuint CompileShader(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == 0)
    {
        // Failure is reported as 0, a name that glDeleteShader ignores, so EnsureObjects can
        // delete both shaders without asking which one failed.
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The colour of a picture whose pixels are all alike; none otherwise.
std::optional<ColorRGBAf> OnlyColour(const std::uint8_t* rgba, int width, int height)
{
    if (rgba == nullptr || width <= 0 || height <= 0)
        return std::nullopt;
    // Widened before multiplying, so the byte count of a large picture does not overflow int.
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // Each pixel is compared with the first and the scan stops at the first difference. A single
    // pixel never enters the loop and counts as one colour.
    for (std::size_t at = 4; at < bytes; at += 4)
        if (std::memcmp(rgba, rgba + at, 4) != 0)
            return std::nullopt;
    return ColorRGBAf{rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f};
}

bool IsOpenGLES3()
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Eleven characters cover the major version only, so 3.0, 3.1 and 3.2 all match. Without a
    // version string the answer is false.
    return version != nullptr && std::strncmp(version, "OpenGL ES 3", 11) == 0;
}

// Leaves only our two vertex arrays on: the engine's may point at memory we
// do not know about.
void IsolateVertexState()
{
    // With the default vertex array bound, the changes below do not alter one of the engine's.
    // OpenGL ES 2 has no such objects in its core, hence the version test.
    if (IsOpenGLES3())
        glBindVertexArray(0);
    GLint count = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &count);
    // Starts at 2 because DrawQuad sets up attributes 0 and 1 itself.
    for (GLint i = 2; i < count; ++i)
        glDisableVertexAttribArray(static_cast<GLuint>(i));
}
} // namespace

SurfaceImagePainter::~SurfaceImagePainter()
{
    // Deletes GL objects if any are left, so their context must be current here unless Release has
    // already run.
    Release();
}

void SurfaceImagePainter::Release()
{
    if (m_Program != 0)
        glDeleteProgram(m_Program);
    if (m_Buffer != 0)
        glDeleteBuffers(1, &m_Buffer);
    if (m_Texture != 0)
        glDeleteTextures(1, &m_Texture);
    // Zeroed names make a second Release harmless and let EnsureObjects build everything again.
    m_Program = m_Buffer = m_Texture = 0;
}

bool SurfaceImagePainter::EnsureObjects()
{
    // The program stands for all three objects: it is stored only after a successful link, and the
    // buffer and texture are made right after. After a failure it is still 0, so the next call
    // tries again.
    if (m_Program != 0)
        return true;
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertex == 0 || fragment == 0)
    {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Locations take effect only when bound before the link; DrawQuad relies on 0 and 1.
    glBindAttribLocation(program, 0, "a_Position");
    glBindAttribLocation(program, 1, "a_TexCoord");
    glLinkProgram(program);
    // Attached shaders are only marked here and go when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == 0)
    {
        glDeleteProgram(program);
        return false;
    }
    m_Program = program;
    m_FlipLocation = glGetUniformLocation(program, "u_FlipRows");
    glGenBuffers(1, &m_Buffer);
    glGenTextures(1, &m_Texture);
    ORVEX_CHECK_GL();
    return true;
}

bool SurfaceImagePainter::Upload(const std::uint8_t* rgba, int imageWidth, int imageHeight)
{
    if (rgba == nullptr || imageWidth <= 0 || imageHeight <= 0)
        return false;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    // Rows are tightly packed. Under an alignment of 8 left by other code, a picture 3 pixels wide
    // would have its 12-byte rows read as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, imageWidth, imageHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    ORVEX_CHECK_GL();
    return true;
}

bool SurfaceImagePainter::Draw(const std::uint8_t* rgba, int imageWidth, int imageHeight, const SurfaceRect& target,
                               int viewportWidth, int viewportHeight, const ColorRGBAf& background)
{
    // A picture of one colour (a launch image often is) is cleared to: the
    // same pixels, and no program whose first draw the driver compiles, tens
    // of milliseconds of a first start.
    if (const std::optional<ColorRGBAf> colour = OnlyColour(rgba, imageWidth, imageHeight))
    {
        FillRect(target, *colour, viewportWidth, viewportHeight, background);
        return true;
    }
    if (!EnsureObjects())
        return false;
    // Without a usable picture only the background is cleared and the result is still true; false
    // means that the program could not be built.
    const bool hasImage = Upload(rgba, imageWidth, imageHeight);
    // Uploaded top row first: the rows are flipped when sampled.
    DrawQuad(hasImage ? m_Texture : 0, target, viewportWidth, viewportHeight, true, &background);
    return true;
}

bool SurfaceImagePainter::DrawOver(const std::uint8_t* rgba, int imageWidth, int imageHeight, const SurfaceRect& target,
                                   int viewportWidth, int viewportHeight)
{
    if (!EnsureObjects())
        return false;
    // No background is passed, so the picture is blended over the existing pixels; an unusable
    // picture leaves them as they are.
    if (Upload(rgba, imageWidth, imageHeight))
        DrawQuad(m_Texture, target, viewportWidth, viewportHeight, true, nullptr);
    return true;
}

bool SurfaceImagePainter::DrawTexture(unsigned texture, const SurfaceRect& target, int viewportWidth,
                                      int viewportHeight, const ColorRGBAf& background)
{
    if (!EnsureObjects())
        return false;
    // Rows are not flipped: the texture's first row lands at the bottom of the rectangle, as in a
    // frame rendered by GL.
    DrawQuad(texture, target, viewportWidth, viewportHeight, false, &background);
    return true;
}

void SurfaceImagePainter::FillRect(const SurfaceRect& target, const ColorRGBAf& colour, int viewportWidth,
                                   int viewportHeight, const ColorRGBAf& background)
{
    // With texture 0 this only resets the state and clears to the background; the second clear
    // below relies on the full colour mask it sets.
    DrawQuad(0, target, viewportWidth, viewportHeight, false, &background);
    // What the drawn rectangle covers: the pixels whose centres it holds,
    // within the viewport.
    const int left = std::max(target.x, 0), bottom = std::max(target.y, 0);
    // A rectangle at x -20 with width 100 in a viewport 60 wide is cut to 0 to 60.
    const int right = std::min(target.x + target.width, viewportWidth);
    const int top = std::min(target.y + target.height, viewportHeight);
    if (right <= left || top <= bottom)
        return;
    // glClear ignores the viewport but obeys the scissor box, so the box is what confines the
    // colour to the rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, bottom, right - left, top - bottom);
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    ORVEX_CHECK_GL();
    // DrawQuad has already invalidated the state, but the scissor box and clear colour have
    // changed since.
    if (IsGfxDevice())
        GetGfxDevice()->InvalidateState();
}

void SurfaceImagePainter::DrawQuad(unsigned texture, const SurfaceRect& target, int viewportWidth, int viewportHeight,
                                   bool flipRows, const ColorRGBAf* background)
{
    glViewport(0, 0, viewportWidth, viewportHeight);
    // The scissor test and colour mask must be reset before the clear, which obeys both.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (background != nullptr)
    {
        glDisable(GL_BLEND);
        glClearColor(background->r, background->g, background->b, background->a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    else
    {
        glEnable(GL_BLEND);
        // Colour is mixed by the picture's alpha, while the framebuffer keeps its own alpha.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    }
    if (texture != 0 && target.width > 0 && target.height > 0 && viewportWidth > 0 && viewportHeight > 0)
    {
        // The rectangle in clip space, with texture coordinates.
        const float left = 2.0f * static_cast<float>(target.x) / static_cast<float>(viewportWidth) - 1.0f;
        // In a viewport 400 wide, x 100 with width 200 runs from -0.5 to 0.5.
        const float right =
            2.0f * static_cast<float>(target.x + target.width) / static_cast<float>(viewportWidth) - 1.0f;
        const float bottom = 2.0f * static_cast<float>(target.y) / static_cast<float>(viewportHeight) - 1.0f;
        const float top =
            2.0f * static_cast<float>(target.y + target.height) / static_cast<float>(viewportHeight) - 1.0f;
        // Position and texture coordinate for each corner, in strip order: bottom left, bottom
        // right, top left, top right. With flipping on, the bottom corners sample the last
        // uploaded row, so the picture stands upright.
        const float vertices[] = {left, bottom, 0, 0, right, bottom, 1, 0, left, top, 0, 1, right, top, 1, 1};
        IsolateVertexState();
        glUseProgram(m_Program);
        glUniform1f(m_FlipLocation, flipRows ? 1.0f : 0.0f);
        glUniform1i(glGetUniformLocation(m_Program, "u_Image"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The default minifying filter expects mipmaps, and a texture without them would sample as
        // black. OpenGL ES 2 also needs edge clamping for sizes that are not powers of two. A
        // texture passed to DrawTexture keeps these settings.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        // While the buffer is bound, the pointer arguments are byte offsets: 0 for the position
        // and 8 for the texture coordinate, in steps of 16.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                              reinterpret_cast<const void*>(2 * sizeof(float)));
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisableVertexAttribArray(0);
        glDisableVertexAttribArray(1);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glUseProgram(0);
    }
    glDisable(GL_BLEND);
    ORVEX_CHECK_GL();
    // The device's cached state no longer matches the context.
    if (IsGfxDevice())
        GetGfxDevice()->InvalidateState();
}

} // namespace Orvex
