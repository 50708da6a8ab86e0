// The lightmap alone: the middle of the renderer's lightmap, so a quad
// shows exactly the lightmap it is bound to. Both devices' texts.
Shader "Test/Lightmapped" {
  SubShader {
    Pass {
      ZTest Always Cull Off
      Program "vp" {
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform sampler2D orvex_Lightmap;
void main() { _glesFragColor = vec4(texture(orvex_Lightmap, vec2(0.5, 0.5)).rgb, 1.0); }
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
uniform sampler2D orvex_Lightmap;
void main() { gl_FragColor = vec4(texture2D(orvex_Lightmap, vec2(0.5, 0.5)).rgb, 1.0); }
#endif
"
        }
      }
    }
  }
  Fallback Off
}
