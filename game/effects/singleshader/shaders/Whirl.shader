// Blends each point towards its place turned by "_RotationMatrix", fully at the
// centre ("_CenterRadius".xy) and not at all beyond the radius (.zw).
Shader "Hidden/Effects/Whirl" {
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
uniform mat4 _RotationMatrix;
uniform vec4 _CenterRadius;
void main() {
  vec2 offset = uv - _CenterRadius.xy;
  float share = clamp(1.0 - length(offset / _CenterRadius.zw), 0.0, 1.0);
  vec2 turned = (_RotationMatrix * vec4(offset, 0.0, 0.0)).xy;
  _glesFragColor = texture(_MainTex, mix(offset, turned, share) + _CenterRadius.xy);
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
uniform mat4 _RotationMatrix;
uniform vec4 _CenterRadius;
void main() {
  vec2 offset = uv - _CenterRadius.xy;
  float share = clamp(1.0 - length(offset / _CenterRadius.zw), 0.0, 1.0);
  vec2 turned = (_RotationMatrix * vec4(offset, 0.0, 0.0)).xy;
  gl_FragColor = texture2D(_MainTex, mix(offset, turned, share) + _CenterRadius.xy);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
