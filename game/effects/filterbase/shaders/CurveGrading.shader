// Each channel through its ramp row of "_RgbTex" (rows 0, 1, 2 of four:
// red, green, blue), then the saturation.
Shader "Hidden/Effects/CurveGrading" {
  Properties { _MainTex ("Image", 2D) = "white" {} _RgbTex ("Ramps", 2D) = "grey" {} _Saturation ("Saturation", Float) = 1 }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off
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
uniform sampler2D _RgbTex;
uniform float _Saturation;
float Luminance(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
  vec4 c = texture(_MainTex, uv);
  vec3 graded = vec3(texture(_RgbTex, vec2(c.r, 0.125)).r, texture(_RgbTex, vec2(c.g, 0.375)).g, texture(_RgbTex, vec2(c.b, 0.625)).b);
  float grey = Luminance(graded);
  _glesFragColor = vec4(mix(vec3(grey), graded, _Saturation), c.a);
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
uniform sampler2D _RgbTex;
uniform float _Saturation;
float Luminance(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
  vec4 c = texture2D(_MainTex, uv);
  vec3 graded = vec3(texture2D(_RgbTex, vec2(c.r, 0.125)).r, texture2D(_RgbTex, vec2(c.g, 0.375)).g, texture2D(_RgbTex, vec2(c.b, 0.625)).b);
  float grey = Luminance(graded);
  gl_FragColor = vec4(mix(vec3(grey), graded, _Saturation), c.a);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
