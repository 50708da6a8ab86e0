#pragma once

// A GLSL program for geometry tests: positions through the model-view-
// projection matrix, each vertex's colour as it is.

namespace Orvex
{
inline constexpr const char* kVertexColorSource = "#ifdef VERTEX\n"
                                                  "attribute vec4 _glesVertex;\n"
                                                  "attribute vec4 _glesColor;\n"
                                                  "varying lowp vec4 color;\n"
                                                  "uniform mat4 glstate_matrix_mvp;\n"
                                                  "void main() { gl_Position = glstate_matrix_mvp * _glesVertex;"
                                                  " color = _glesColor; }\n"
                                                  "#endif\n"
                                                  "#ifdef FRAGMENT\n"
                                                  "varying lowp vec4 color;\n"
                                                  "void main() { gl_FragColor = color; }\n"
                                                  "#endif\n";
} // namespace Orvex
