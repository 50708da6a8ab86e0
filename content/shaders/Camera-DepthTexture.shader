// The camera's depth texture: opaque objects (by their "RenderType" tag)
// write only depth into the texture's depth buffer; the colour is unused.
// Each device keeps its own program text ("gles3 " or "gles ").
Shader "Hidden/Camera-DepthTexture" {
  SubShader {
    Tags { "RenderType"="Opaque" }
    Pass {
      Program "vp" { SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
void main() { _glesFragColor = vec4(0.0); }
#endif
"
      }
      SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
void main() { gl_FragColor = vec4(0.0); }
#endif
"
      } }
    }
  }
  Fallback Off
}
