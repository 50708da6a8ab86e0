// Noise windows of "_NoiseTex" (unit 0) over the image, read where each
// tile lies. Passes: 0 direct, 1 composite of a
// coarse noise image over the image, 2 coarse noise alone.
Shader "Hidden/Effects/TiledNoise" {
  Properties { _MainTex ("Image", 2D) = "white" {} _NoiseTex ("Noise", 2D) = "grey" {} }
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
uniform sampler2D _NoiseTex;
uniform vec4 _NoisePerChannel;
uniform vec4 _NoiseTilingPerChannel;
uniform vec4 _MidGrey;
uniform vec4 _NoiseAmount;
uniform float _FrameCount;
vec4 Overlay(vec4 c, vec3 noise) {
  float lum = dot(c.rgb, vec3(0.22, 0.707, 0.071));
  float below = clamp((_MidGrey.x - lum) * -_MidGrey.z, 0.0, 1.0);
  float above = clamp((lum - _MidGrey.x) * _MidGrey.y, 0.0, 1.0);
  float amount = _NoiseAmount.x + _NoiseAmount.y * below + _NoiseAmount.z * above;
  return vec4(c.rgb + (noise - 0.5) * amount, c.a);
}
void main() {
  vec3 noise = texture(_NoiseTex, uv).rgb * _NoisePerChannel.rgb;
  _glesFragColor = Overlay(texture(_MainTex, pos), noise);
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
uniform sampler2D _NoiseTex;
uniform vec4 _NoisePerChannel;
uniform vec4 _NoiseTilingPerChannel;
uniform vec4 _MidGrey;
uniform vec4 _NoiseAmount;
uniform float _FrameCount;
vec4 Overlay(vec4 c, vec3 noise) {
  float lum = dot(c.rgb, vec3(0.22, 0.707, 0.071));
  float below = clamp((_MidGrey.x - lum) * -_MidGrey.z, 0.0, 1.0);
  float above = clamp((lum - _MidGrey.x) * _MidGrey.y, 0.0, 1.0);
  float amount = _NoiseAmount.x + _NoiseAmount.y * below + _NoiseAmount.z * above;
  return vec4(c.rgb + (noise - 0.5) * amount, c.a);
}
void main() {
  vec3 noise = texture2D(_NoiseTex, uv).rgb * _NoisePerChannel.rgb;
  gl_FragColor = Overlay(texture2D(_MainTex, pos), noise);
}
#endif
"
        }
      }
    }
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
uniform sampler2D _NoiseTex;
uniform vec4 _NoisePerChannel;
uniform vec4 _NoiseTilingPerChannel;
uniform vec4 _MidGrey;
uniform vec4 _NoiseAmount;
uniform float _FrameCount;
vec4 Overlay(vec4 c, vec3 noise) {
  float lum = dot(c.rgb, vec3(0.22, 0.707, 0.071));
  float below = clamp((_MidGrey.x - lum) * -_MidGrey.z, 0.0, 1.0);
  float above = clamp((lum - _MidGrey.x) * _MidGrey.y, 0.0, 1.0);
  float amount = _NoiseAmount.x + _NoiseAmount.y * below + _NoiseAmount.z * above;
  return vec4(c.rgb + (noise - 0.5) * amount, c.a);
}
void main() {
  vec4 c = texture(_MainTex, uv);
  _glesFragColor = Overlay(c, texture(_NoiseTex, uv).rgb);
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
uniform sampler2D _NoiseTex;
uniform vec4 _NoisePerChannel;
uniform vec4 _NoiseTilingPerChannel;
uniform vec4 _MidGrey;
uniform vec4 _NoiseAmount;
uniform float _FrameCount;
vec4 Overlay(vec4 c, vec3 noise) {
  float lum = dot(c.rgb, vec3(0.22, 0.707, 0.071));
  float below = clamp((_MidGrey.x - lum) * -_MidGrey.z, 0.0, 1.0);
  float above = clamp((lum - _MidGrey.x) * _MidGrey.y, 0.0, 1.0);
  float amount = _NoiseAmount.x + _NoiseAmount.y * below + _NoiseAmount.z * above;
  return vec4(c.rgb + (noise - 0.5) * amount, c.a);
}
void main() {
  vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = Overlay(c, texture2D(_NoiseTex, uv).rgb);
}
#endif
"
        }
      }
    }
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
uniform sampler2D _NoiseTex;
uniform vec4 _NoisePerChannel;
uniform vec4 _NoiseTilingPerChannel;
uniform vec4 _MidGrey;
uniform vec4 _NoiseAmount;
uniform float _FrameCount;
vec4 Overlay(vec4 c, vec3 noise) {
  float lum = dot(c.rgb, vec3(0.22, 0.707, 0.071));
  float below = clamp((_MidGrey.x - lum) * -_MidGrey.z, 0.0, 1.0);
  float above = clamp((lum - _MidGrey.x) * _MidGrey.y, 0.0, 1.0);
  float amount = _NoiseAmount.x + _NoiseAmount.y * below + _NoiseAmount.z * above;
  return vec4(c.rgb + (noise - 0.5) * amount, c.a);
}
void main() {
  vec3 noise = texture(_NoiseTex, uv).rgb * _NoisePerChannel.rgb;
  _glesFragColor = vec4(noise, 1.0);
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
uniform sampler2D _NoiseTex;
uniform vec4 _NoisePerChannel;
uniform vec4 _NoiseTilingPerChannel;
uniform vec4 _MidGrey;
uniform vec4 _NoiseAmount;
uniform float _FrameCount;
vec4 Overlay(vec4 c, vec3 noise) {
  float lum = dot(c.rgb, vec3(0.22, 0.707, 0.071));
  float below = clamp((_MidGrey.x - lum) * -_MidGrey.z, 0.0, 1.0);
  float above = clamp((lum - _MidGrey.x) * _MidGrey.y, 0.0, 1.0);
  float amount = _NoiseAmount.x + _NoiseAmount.y * below + _NoiseAmount.z * above;
  return vec4(c.rgb + (noise - 0.5) * amount, c.a);
}
void main() {
  vec3 noise = texture2D(_NoiseTex, uv).rgb * _NoisePerChannel.rgb;
  gl_FragColor = vec4(noise, 1.0);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
