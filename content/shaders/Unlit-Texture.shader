// A picture that shines by itself: the texture, moved by the material's
// offset and scale of "_MainTex", times "_Color", unlit and opaque; both
// faces drawn. Each program holds the texts of both devices ("gles3 " for
// OpenGL ES 3.0, "gles " for 2.0) in one subshader; each device keeps the
// one it runs.
Shader "Unlit/Texture" {
  Properties {
    _MainTex ("Texture", 2D) = "white" {}
    _Color ("Tint", Color) = (1, 1, 1, 1)
  }
  SubShader {
    Tags { "RenderType"="Opaque" }
    Pass {
      Cull Off
      Lighting Off
      Program "vp" {
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
out highp vec2 uv;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw; }
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
in highp vec2 uv;
void main() { _glesFragColor = vec4(_Color.rgb * texture(_MainTex, uv).rgb, 1.0); }
#endif
"
        }
        SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
varying highp vec2 uv;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
varying highp vec2 uv;
void main() { gl_FragColor = vec4(_Color.rgb * texture2D(_MainTex, uv).rgb, 1.0); }
#endif
"
        }
      }
    }
  }
  Fallback Off
}
