// Mode 1 of the shader-mode effect: darkened corners. "_InputA" is how much
// the corners darken, "_InputB" how far in the darkening starts and "_InputC"
// how sharply it grows.
Shader "Hidden/Effects/ShaderModeVignette" {
  Properties { _MainTex ("Image", 2D) = "white" {} }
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
uniform float _InputA;
uniform float _InputB;
uniform float _InputC;
uniform vec4 _MainTex_TexelSize;
void main() {
  vec4 c = texture(_MainTex, uv);
  float reach = max(length(uv - 0.5) * 1.4142 - _InputB, 0.0);
  float dark = clamp(pow(reach, 1.0 / max(_InputC, 0.001)) * _InputA * 4.0, 0.0, 1.0);
  _glesFragColor = vec4(c.rgb * (1.0 - dark), c.a);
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
uniform float _InputA;
uniform float _InputB;
uniform float _InputC;
uniform vec4 _MainTex_TexelSize;
void main() {
  vec4 c = texture2D(_MainTex, uv);
  float reach = max(length(uv - 0.5) * 1.4142 - _InputB, 0.0);
  float dark = clamp(pow(reach, 1.0 / max(_InputC, 0.001)) * _InputA * 4.0, 0.0, 1.0);
  gl_FragColor = vec4(c.rgb * (1.0 - dark), c.a);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
