// Turns the image round "_CenterRadius".xy, by "_Angle" radians at the centre
// fading to none at the radius (.zw).
Shader "Hidden/Effects/Swirl" {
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
uniform vec4 _CenterRadius;
uniform float _Angle;
void main() {
  vec2 offset = (uv - _CenterRadius.xy) / _CenterRadius.zw;
  float share = clamp(1.0 - length(offset), 0.0, 1.0);
  float theta = share * share * _Angle;
  float s = sin(theta);
  float c = cos(theta);
  offset = vec2(dot(offset, vec2(c, -s)), dot(offset, vec2(s, c)));
  _glesFragColor = texture(_MainTex, offset * _CenterRadius.zw + _CenterRadius.xy);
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
uniform vec4 _CenterRadius;
uniform float _Angle;
void main() {
  vec2 offset = (uv - _CenterRadius.xy) / _CenterRadius.zw;
  float share = clamp(1.0 - length(offset), 0.0, 1.0);
  float theta = share * share * _Angle;
  float s = sin(theta);
  float c = cos(theta);
  offset = vec2(dot(offset, vec2(c, -s)), dot(offset, vec2(s, c)));
  gl_FragColor = texture2D(_MainTex, offset * _CenterRadius.zw + _CenterRadius.xy);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
