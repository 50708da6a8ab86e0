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
        SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
varying highp vec2 uv1;
varying highp vec2 pos;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; pos = _glesVertex.xy; }
#endif
#ifdef FRAGMENT
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 uv;
varying vec2 uv1;
varying vec2 pos;
uniform sampler2D _MainTex;
uniform float _AccumAmount;
void main() {
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb, _AccumAmount);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
