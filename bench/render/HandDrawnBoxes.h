#pragma once

// The render loop's scene drawn by hand: the same grid of boxes in four
// colours, culled against the camera's frustum, grouped by colour and
// batched as the engine batches small meshes (vertices moved to world space
// on the CPU into one client-memory block, at most 32,000 indices a draw),
// issuing the same GL calls with the same arguments, through the same
// dispatch table. No engine object takes part: its own program, mesh data,
// matrices and buffers.

#include "engine/gfx/GlDispatch.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Orvex::bench_render
{
// Where the scene's boxes and camera stand: a square grid facing a camera
// that looks down +z from in front of it, every box in view.
struct BoxGrid
{
    static constexpr int kColours = 4;
    static constexpr float kSpacing = 1.5f;

    int count = 0;
    int side = 0;
    float half = 0;

    explicit BoxGrid(int boxes)
        : count(boxes), side(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(boxes))))),
          half(0.5f * kSpacing * static_cast<float>(side - 1))
    {
    }
    std::array<float, 3> Position(int i) const
    {
        return {kSpacing * static_cast<float>(i % side) - half, kSpacing * static_cast<float>(i / side) - half,
                static_cast<float>(i % 7)};
    }
    static std::array<float, 3> Colour(int c) { return {0.2f * static_cast<float>(c), 0.5f, 1 - 0.2f * c}; }
    float CameraZ() const { return -2.0f * half - 5; }
    float Far() const { return 4.0f * half + 50; }
};

class HandDrawnBoxes
{
public:
    // The program in use when the frame ends (the one the engine's own frames leave bound, so that its
    // cached state stays true when the two take turns on one context).
    HandDrawnBoxes(const BoxGrid& grid, int width, int height, GLuint programAfter)
        : m_Width(width), m_Height(height), m_ProgramAfter(programAfter)
    {
        BuildBox();
        BuildProgram();
        BuildMatrices(grid);
        m_Worlds.reserve(static_cast<size_t>(grid.count));
        m_Centres.reserve(static_cast<size_t>(grid.count));
        for (int i = 0; i < grid.count; ++i)
        {
            const std::array<float, 3> p = grid.Position(i);
            // Rows of a 3x4 world matrix: a box moved, not turned or scaled.
            m_Worlds.push_back({1, 0, 0, p[0], 0, 1, 0, p[1], 0, 0, 1, p[2]});
            m_Centres.push_back(p);
        }
        for (int c = 0; c < BoxGrid::kColours; ++c)
        {
            const std::array<float, 3> rgb = BoxGrid::Colour(c);
            m_Colours[static_cast<size_t>(c)] = {rgb[0], rgb[1], rgb[2], 1};
            m_Lists[static_cast<size_t>(c)].reserve(static_cast<size_t>(grid.count));
        }
        m_Vertices.resize(size_t(kMaxBatchVertices) * 3);
        m_Indices.resize(kMaxBatchIndices);
    }
    ~HandDrawnBoxes()
    {
        if (m_Program != 0)
            gl().DeleteProgram(m_Program);
    }
    HandDrawnBoxes(const HandDrawnBoxes&) = delete;
    HandDrawnBoxes& operator=(const HandDrawnBoxes&) = delete;

    bool Ready() const { return m_Program != 0; }

    void Frame()
    {
        GlDispatch& g = gl();
        g.UseProgram(m_Program);
        ClearTarget(g);

        for (auto& list : m_Lists)
            list.clear();
        for (size_t i = 0; i < m_Centres.size(); ++i)
            if (InView(m_Centres[i]))
                m_Lists[i % BoxGrid::kColours].push_back(static_cast<uint32_t>(i));

        for (size_t c = 0; c < m_Lists.size(); ++c)
        {
            const std::vector<uint32_t>& list = m_Lists[c];
            bool colourSet = false;
            for (size_t next = 0; next < list.size();)
            {
                uint32_t vertices = 0;
                uint32_t indices = 0;
                for (; next < list.size() && indices + kBoxIndices <= kMaxBatchIndices &&
                       vertices + kBoxVertices < kMaxBatchVertices;
                     ++next)
                {
                    AppendBox(m_Worlds[list[next]], vertices, indices);
                    vertices += kBoxVertices;
                    indices += kBoxIndices;
                }
                g.BindBuffer(GL_ARRAY_BUFFER, 0);
                g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
                if (!colourSet)
                    g.Uniform4fv(m_ColourLocation, 1, m_Colours[c].data());
                colourSet = true;
                g.UniformMatrix4fv(m_MatrixLocation, 1, GL_FALSE, m_ViewProjection.data());
                g.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, m_Vertices.data());
                g.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices), GL_UNSIGNED_SHORT, m_Indices.data());
            }
        }
        g.UseProgram(m_ProgramAfter);
    }

private:
    static constexpr uint32_t kBoxVertices = 24;
    static constexpr uint32_t kBoxIndices = 36;
    static constexpr uint32_t kMaxBatchIndices = 32000;
    static constexpr uint32_t kMaxBatchVertices = 0x10000;
    // A vertex as a mesh keeps it: position, normal, texture coordinate.
    struct Vertex
    {
        float position[3];
        float normal[3];
        float uv[2];
    };

    // The target cleared and the depth and stencil state of opaque geometry, call for call as the engine's camera.
    void ClearTarget(GlDispatch& g) const
    {
        g.Viewport(0, 0, m_Width, m_Height);
        g.Enable(GL_SCISSOR_TEST);
        g.Scissor(0, 0, m_Width, m_Height);
        g.ClearColor(0.192157f, 0.301961f, 0.47451f, 0.0196078f);
        g.DepthFunc(GL_NEVER);
        g.Disable(GL_DEPTH_TEST);
        g.DepthMask(GL_TRUE);
        g.ClearDepthf(1);
        g.Disable(GL_STENCIL_TEST);
        g.StencilMask(0xFF);
        g.ClearStencil(0);
        g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        g.Disable(GL_SCISSOR_TEST);
        g.Enable(GL_DEPTH_TEST);
        g.DepthFunc(GL_LEQUAL);
        g.Disable(GL_STENCIL_TEST);
        for (GLenum face : {GL_FRONT, GL_BACK})
        {
            g.StencilFuncSeparate(face, GL_ALWAYS, 0, 0xFF);
            g.StencilOpSeparate(face, GL_KEEP, GL_KEEP, GL_KEEP);
        }
        g.StencilMask(0xFF);
    }

    // The box's corners moved to world space after the batch's vertices, its indices after its indices.
    void AppendBox(const std::array<float, 12>& m, uint32_t firstVertex, uint32_t firstIndex)
    {
        float* out = m_Vertices.data() + size_t(firstVertex) * 3;
        for (const Vertex& vertex : m_Box)
        {
            const float x = vertex.position[0], y = vertex.position[1], z = vertex.position[2];
            *out++ = m[0] * x + m[1] * y + m[2] * z + m[3];
            *out++ = m[4] * x + m[5] * y + m[6] * z + m[7];
            *out++ = m[8] * x + m[9] * y + m[10] * z + m[11];
        }
        uint16_t* indices = m_Indices.data() + firstIndex;
        for (uint16_t index : m_BoxIndices)
            *indices++ = static_cast<uint16_t>(index + firstVertex);
    }

    // A unit box's bounds against the frustum's six planes.
    bool InView(const std::array<float, 3>& centre) const
    {
        for (const std::array<float, 4>& plane : m_Planes)
        {
            const float reach = 0.5f * (std::fabs(plane[0]) + std::fabs(plane[1]) + std::fabs(plane[2]));
            if (plane[0] * centre[0] + plane[1] * centre[1] + plane[2] * centre[2] + plane[3] < -reach)
                return false;
        }
        return true;
    }

    void BuildBox()
    {
        // Six faces of four corners seen from outside, two triangles each.
        const float faces[6][3][3] = {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
                                      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int f = 0; f < 6; ++f)
        {
            const auto& [normal, right, up] = faces[f];
            for (int k = 0; k < 4; ++k)
            {
                Vertex& v = m_Box[static_cast<size_t>(f * 4 + k)];
                for (int a = 0; a < 3; ++a)
                {
                    v.position[a] = 0.5f * (normal[a] + corners[k][0] * right[a] + corners[k][1] * up[a]);
                    v.normal[a] = normal[a];
                }
                v.uv[0] = corners[k][0] > 0 ? 1.0f : 0.0f;
                v.uv[1] = corners[k][1] > 0 ? 1.0f : 0.0f;
            }
            int i = f * 6;
            for (int k : {0, 1, 2, 0, 2, 3})
                m_BoxIndices[static_cast<size_t>(i++)] = static_cast<uint16_t>(f * 4 + k);
        }
    }

    void BuildProgram()
    {
        static const char* const kVertex = "attribute vec3 position; uniform mat4 viewProjection;"
                                           "void main() { gl_Position = viewProjection * vec4(position, 1.0); }";
        static const char* const kFragment =
            "precision mediump float; uniform vec4 colour; void main() { gl_FragColor = colour; }";
        GlDispatch& g = gl();
        const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertex);
        const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragment);
        GLuint program = g.CreateProgram();
        g.AttachShader(program, vertex);
        g.AttachShader(program, fragment);
        g.BindAttribLocation(program, 0, "position");
        g.LinkProgram(program);
        g.DeleteShader(vertex);
        g.DeleteShader(fragment);
        GLint linked = 0;
        g.GetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked)
        {
            g.DeleteProgram(program);
            return;
        }
        m_Program = program;
        m_MatrixLocation = g.GetUniformLocation(program, "viewProjection");
        m_ColourLocation = g.GetUniformLocation(program, "colour");
    }

    static GLuint Compile(GLenum stage, const char* text)
    {
        GlDispatch& g = gl();
        const GLuint shader = g.CreateShader(stage);
        g.ShaderSource(shader, 1, &text, nullptr);
        g.CompileShader(shader);
        return shader;
    }

    // The camera's projection times its view (column-major, as GL takes it) and the frustum planes of the product.
    void BuildMatrices(const BoxGrid& grid)
    {
        const float nearClip = 0.3f, farClip = grid.Far();
        const float aspect = static_cast<float>(m_Width) / static_cast<float>(m_Height);
        const float focal = 1.0f / std::tan(0.5f * 60.0f * 3.14159265f / 180.0f);
        // The view looks down +z: z flips, and the eye stands at CameraZ.
        const float eyeZ = grid.CameraZ();
        float p[16] = {};
        p[0] = focal / aspect;
        p[5] = focal;
        p[10] = (farClip + nearClip) / (nearClip - farClip);
        p[11] = -1;
        p[14] = 2 * farClip * nearClip / (nearClip - farClip);
        float v[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, eyeZ, 1};
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row)
            {
                float sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += p[k * 4 + row] * v[column * 4 + k];
                m_ViewProjection[static_cast<size_t>(column * 4 + row)] = sum;
            }
        const auto row = [&](int r, int c) { return m_ViewProjection[static_cast<size_t>(c * 4 + r)]; };
        for (int axis = 0; axis < 3; ++axis)
            for (int sign : {1, -1})
            {
                std::array<float, 4> plane;
                for (int c = 0; c < 4; ++c)
                    plane[static_cast<size_t>(c)] = row(3, c) + static_cast<float>(sign) * row(axis, c);
                m_Planes.push_back(plane);
            }
    }

    int m_Width;
    int m_Height;
    GLuint m_ProgramAfter;
    GLuint m_Program = 0;
    GLint m_MatrixLocation = -1;
    GLint m_ColourLocation = -1;
    std::array<Vertex, kBoxVertices> m_Box{};
    std::array<uint16_t, kBoxIndices> m_BoxIndices{};
    std::array<float, 16> m_ViewProjection{};
    std::vector<std::array<float, 4>> m_Planes;
    std::vector<std::array<float, 12>> m_Worlds;
    std::vector<std::array<float, 3>> m_Centres;
    std::array<std::array<float, 4>, BoxGrid::kColours> m_Colours{};
    std::array<std::vector<uint32_t>, BoxGrid::kColours> m_Lists;
    std::vector<float> m_Vertices;
    std::vector<uint16_t> m_Indices;
};

} // namespace Orvex::bench_render
