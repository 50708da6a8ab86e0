#pragma once

// The shader text meshes are drawn with in frame tests: vertex colour with
// the font texture's alpha, blended over the background.

namespace Orvex::engine_test
{
inline constexpr const char* kTextTestShader = R"(Shader "Test/Text" { Properties { _MainTex ("Font", 2D) = "white" {} }
SubShader { Pass { ZTest Always Cull Off ZWrite Off Blend SrcAlpha OneMinusSrcAlpha
  Program "vp" { SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying lowp vec4 color;
varying highp vec2 uv;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; color = _glesColor; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying lowp vec4 color;
varying highp vec2 uv;
void main() { gl_FragColor = vec4(color.rgb, color.a * texture2D(_MainTex, uv).a); }
#endif
" } } } } Fallback Off })";
} // namespace Orvex::engine_test
