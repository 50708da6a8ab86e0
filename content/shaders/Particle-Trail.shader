// The sample's trail shader: the vertex colour blended over the scene
// without writing depth (the trail's colours fade it out towards its end).
// Each program holds the texts of both devices ("gles3 " for OpenGL ES 3.0,
// "gles " for 2.0) in one subshader; each device keeps the one it runs.
Shader "Particles/Trail" {
  SubShader {
    Tags { "Queue"="Transparent" "IgnoreProjector"="True" "RenderType"="Transparent" }
    Pass {
      Cull Off
      Lighting Off
      ZWrite Off
      Blend SrcAlpha OneMinusSrcAlpha
      Program "vp" {
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesColor;
uniform highp mat4 glstate_matrix_mvp;
out lowp vec4 color;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; color = _glesColor; }
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
in lowp vec4 color;
void main() { _glesFragColor = color; }
#endif
"
        }
        SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform highp mat4 glstate_matrix_mvp;
varying lowp vec4 color;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; color = _glesColor; }
#endif
#ifdef FRAGMENT
varying lowp vec4 color;
void main() { gl_FragColor = color; }
#endif
"
        }
      }
    }
  }
  Fallback Off
}
