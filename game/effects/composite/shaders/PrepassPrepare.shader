// The prepared copy: the image with "_BlurAmount" of the blurred copy
// "_Blurred" mixed in, its contrast raised by "_Intensity".
Shader "Hidden/Effects/PrepassPrepare" {
  Properties { _MainTex ("Image", 2D) = "white" {} _Blurred ("Blurred copy", 2D) = "black" {} _Intensity ("Strength", Float) = 0.375 _BlurAmount ("Blur", Float) = 0 }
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
in vec4 _glesMultiTexCoord2;
in vec4 _glesMultiTexCoord3;
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 uv;
out highp vec2 uv1;
out highp vec2 uv2;
out highp vec2 uv3;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; uv2 = _glesMultiTexCoord2.xy; uv3 = _glesMultiTexCoord3.xy; }
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
in highp vec2 uv;
in highp vec2 uv1;
in highp vec2 uv2;
in highp vec2 uv3;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _Blurred;
uniform float _Intensity;
uniform float _BlurAmount;
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec4 c = texture(_MainTex, uv);
vec4 b = texture(_Blurred, uv);
vec3 m = mix(c.rgb, b.rgb, clamp(abs(_BlurAmount), 0.0, 1.0));
_glesFragColor = vec4(m + (m - vec3(Luma(m))) * _Intensity, c.a);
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
attribute vec4 _glesMultiTexCoord2;
attribute vec4 _glesMultiTexCoord3;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
varying highp vec2 uv1;
varying highp vec2 uv2;
varying highp vec2 uv3;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; uv2 = _glesMultiTexCoord2.xy; uv3 = _glesMultiTexCoord3.xy; }
#endif
#ifdef FRAGMENT
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 uv;
varying vec2 uv1;
varying vec2 uv2;
varying vec2 uv3;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _Blurred;
uniform float _Intensity;
uniform float _BlurAmount;
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec4 c = texture2D(_MainTex, uv);
vec4 b = texture2D(_Blurred, uv);
vec3 m = mix(c.rgb, b.rgb, clamp(abs(_BlurAmount), 0.0, 1.0));
gl_FragColor = vec4(m + (m - vec3(Luma(m))) * _Intensity, c.a);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
