// Blends the new frame over the history it is drawn into: "_AccumAmount" of
// the new frame, the rest of what was there; the history's alpha stays.
Shader "Hidden/Effects/AccumulationBlur" {
  Properties { _MainTex ("Image", 2D) = "white" {} _AccumAmount ("New share", Float) = 0.2 }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Blend SrcAlpha OneMinusSrcAlpha ColorMask RGB
      Program "vp" {
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesMultiTexCoord0;
in vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 uv;
out highp vec2 uv1;
out highp vec2 pos;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; pos = _glesVertex.xy; }
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
in highp vec2 uv;
in highp vec2 uv1;
in highp vec2 pos;
uniform sampler2D _MainTex;
uniform float _AccumAmount;
void main() {
  _glesFragColor = vec4(texture(_MainTex, uv).rgb, _AccumAmount);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
