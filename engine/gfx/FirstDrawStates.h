#pragma once

// The draw states of a game's first frames, kept as a list in its data
// folder so that a later start can draw each of them once ahead, on a
// context of its own, while the script runtime starts. A software GL driver
// compiles a program variant for each draw state at its first draw (the
// text's compile, then code for the exact blend, depth, vertex and texture
// formats); drawn ahead, the main context's first draws find those in the
// driver's shader cache.
//
// The list holds only what any machine reproduces alike: GLSL texts, vertex
// layouts, texture formats and render state, no driver output. A list that
// is damaged or of another version reads as empty; a state the driver
// refuses is passed over. Either way the first frame just compiles as it
// would without the list.
//
// Cost: the recording queries the GL state at each draw of a recording run;
// the replay compiles each listed state once and draws one zero triangle.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
// One enabled vertex array as the program reads it.
struct FirstDrawInput
{
    std::uint32_t location = 0;
    std::int32_t size = 4;  // components
    std::uint32_t type = 0; // GL_FLOAT, GL_UNSIGNED_BYTE, ...
    bool normalized = false;
    bool integer = false;    // read by glVertexAttribIPointer
    std::int32_t stride = 0; // bytes
    std::int64_t offset = 0; // bytes into its buffer
};

// A sampler uniform and the 2D texture on its unit.
struct FirstDrawTexture
{
    std::string sampler; // uniform name
    std::int32_t unit = 0;
    std::int32_t internalFormat = 0;
    std::uint32_t format = 0;
    std::uint32_t type = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t levels = 1;
    std::int32_t minFilter = 0;
    std::int32_t magFilter = 0;
    std::int32_t wrapS = 0;
    std::int32_t wrapT = 0;
};

struct FirstDrawState
{
    std::string vertexText;
    std::string fragmentText;
    std::vector<std::pair<std::uint32_t, std::string>> attributes; // location, name, as linked
    std::vector<FirstDrawInput> inputs;
    std::vector<FirstDrawTexture> textures;
    bool blend = false;
    std::uint32_t blendSrcRGB = 1, blendDstRGB = 0, blendSrcAlpha = 1, blendDstAlpha = 0;
    std::uint32_t blendEquationRGB = 0x8006, blendEquationAlpha = 0x8006; // GL_FUNC_ADD
    bool colorMask[4] = {true, true, true, true};
    bool depthTest = false;
    std::uint32_t depthFunc = 0x0201; // GL_LESS
    bool depthWrite = true;
    bool cullFace = false;
    std::uint32_t cullMode = 0x0405, frontFace = 0x0901; // GL_BACK, GL_CCW
    bool stencilTest = false;
    bool scissorTest = false;
    bool polygonOffset = false;
    std::uint32_t mode = 4;      // GL_TRIANGLES
    std::uint32_t indexType = 0; // 0 for glDrawArrays
};

// The list's text, with a first line that names its version and a digest of
// the rest.
std::string FormatFirstDrawStates(const std::vector<FirstDrawState>& states);
// Empty for a text that is not a whole list of this version.
std::vector<FirstDrawState> ParseFirstDrawStates(const std::string& text);

// The list's file in a data folder.
std::string FirstDrawStatesPath(const std::string& dataFolder);

// Draws each state of the list in that file once on the calling thread's
// current OpenGL ES 3 context, then deletes what it made and waits for the
// driver; the number of states drawn. A missing or unreadable file, and a
// state that does not compile or link or whose textures cannot be made as
// listed, draw nothing and leave no error on the context.
std::size_t DrawFirstDrawStatesAhead(const std::string& path);
std::size_t DrawFirstDrawStatesAhead(const std::vector<FirstDrawState>& states);

// Recording: from now on every distinct draw state the device draws with is
// added to the list in that file, which is rewritten at each addition (a run
// may end any way). Programs without shader texts (loaded from the binary
// cache) and draws into other targets than the default framebuffer are left
// out. Main thread only; the device's GL dispatch is wrapped.
void RecordFirstDrawStates(const std::string& path);
void StopRecordingFirstDrawStates();

} // namespace Orvex
