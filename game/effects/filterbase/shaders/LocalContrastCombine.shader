// Pushes each pixel away from its blurred neighbourhood ("_BlurTex") by
// "_Intensity" where they differ by more than "_Threshold".
Shader "Hidden/Effects/LocalContrastCombine" {
  Properties { _MainTex ("Image", 2D) = "white" {} _BlurTex ("Blurred", 2D) = "grey" {} _Intensity ("Intensity", Float) = 0.5 _Threshold ("Threshold", Float) = 0 }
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
uniform sampler2D _BlurTex;
uniform float _Intensity;
uniform float _Threshold;
float Luminance(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
  vec4 c = texture(_MainTex, uv);
  vec4 blurred = texture(_BlurTex, uv);
  vec4 difference = c - blurred;
  float strength = step(_Threshold, abs(Luminance(difference.rgb)));
  _glesFragColor = c + difference * _Intensity * strength;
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
uniform sampler2D _BlurTex;
uniform float _Intensity;
uniform float _Threshold;
float Luminance(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
  vec4 c = texture2D(_MainTex, uv);
  vec4 blurred = texture2D(_BlurTex, uv);
  vec4 difference = c - blurred;
  float strength = step(_Threshold, abs(Luminance(difference.rgb)));
  gl_FragColor = c + difference * _Intensity * strength;
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
