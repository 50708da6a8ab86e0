// Edges from the camera textures. Passes: 0 normals, 1 normals and depth
// (depth-and-normals texture), 2 depth cross, 3 depth (depth texture), 4 depth
// with a wider reach.
Shader "Hidden/Effects/DepthNormalsPass" {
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
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform vec4 _Sensitivity;
uniform float _BgFade;
uniform float _SampleDistance;
uniform vec4 _BgColor;
uniform float _Exponent;
uniform float _Threshold;
uniform vec4 _MainTex_TexelSize;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
float DepthEdge(vec2 at, vec2 d) {
  float centre = LinearDepth(at);
  float around = LinearDepth(at + d) + LinearDepth(at - d) + LinearDepth(at + vec2(d.x, -d.y)) + LinearDepth(at - vec2(d.x, -d.y));
  return abs(4.0 * centre - around) * _Sensitivity.x;
}
float NormalEdge(vec2 at, vec2 d) {
  vec2 centre = texture(_CameraDepthNormalsTexture, at).xy;
  vec2 other = texture(_CameraDepthNormalsTexture, at + d).xy;
  return length(centre - other) * _Sensitivity.y;
}
vec4 Shade(float edge) {
  vec4 c = texture(_MainTex, uv);
  vec4 background = mix(c, _BgColor, _BgFade);
  float e = pow(clamp(edge, 0.0, 1.0), _Exponent);
  return background * (1.0 - step(_Threshold, e));
}
void main() {
  vec2 d = _MainTex_TexelSize.xy * _SampleDistance;
  _glesFragColor = Shade(NormalEdge(uv, d));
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform vec4 _Sensitivity;
uniform float _BgFade;
uniform float _SampleDistance;
uniform vec4 _BgColor;
uniform float _Exponent;
uniform float _Threshold;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
float DepthEdge(vec2 at, vec2 d) {
  float centre = LinearDepth(at);
  float around = LinearDepth(at + d) + LinearDepth(at - d) + LinearDepth(at + vec2(d.x, -d.y)) + LinearDepth(at - vec2(d.x, -d.y));
  return abs(4.0 * centre - around) * _Sensitivity.x;
}
float NormalEdge(vec2 at, vec2 d) {
  vec2 centre = texture2D(_CameraDepthNormalsTexture, at).xy;
  vec2 other = texture2D(_CameraDepthNormalsTexture, at + d).xy;
  return length(centre - other) * _Sensitivity.y;
}
vec4 Shade(float edge) {
  vec4 c = texture2D(_MainTex, uv);
  vec4 background = mix(c, _BgColor, _BgFade);
  float e = pow(clamp(edge, 0.0, 1.0), _Exponent);
  return background * (1.0 - step(_Threshold, e));
}
void main() {
  vec2 d = _MainTex_TexelSize.xy * _SampleDistance;
  gl_FragColor = Shade(NormalEdge(uv, d));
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
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform vec4 _Sensitivity;
uniform float _BgFade;
uniform float _SampleDistance;
uniform vec4 _BgColor;
uniform float _Exponent;
uniform float _Threshold;
uniform vec4 _MainTex_TexelSize;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
float DepthEdge(vec2 at, vec2 d) {
  float centre = LinearDepth(at);
  float around = LinearDepth(at + d) + LinearDepth(at - d) + LinearDepth(at + vec2(d.x, -d.y)) + LinearDepth(at - vec2(d.x, -d.y));
  return abs(4.0 * centre - around) * _Sensitivity.x;
}
float NormalEdge(vec2 at, vec2 d) {
  vec2 centre = texture(_CameraDepthNormalsTexture, at).xy;
  vec2 other = texture(_CameraDepthNormalsTexture, at + d).xy;
  return length(centre - other) * _Sensitivity.y;
}
vec4 Shade(float edge) {
  vec4 c = texture(_MainTex, uv);
  vec4 background = mix(c, _BgColor, _BgFade);
  float e = pow(clamp(edge, 0.0, 1.0), _Exponent);
  return background * (1.0 - step(_Threshold, e));
}
void main() {
  vec2 d = _MainTex_TexelSize.xy * _SampleDistance;
  _glesFragColor = Shade(NormalEdge(uv, d) + NormalEdge(uv, -d));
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform vec4 _Sensitivity;
uniform float _BgFade;
uniform float _SampleDistance;
uniform vec4 _BgColor;
uniform float _Exponent;
uniform float _Threshold;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
float DepthEdge(vec2 at, vec2 d) {
  float centre = LinearDepth(at);
  float around = LinearDepth(at + d) + LinearDepth(at - d) + LinearDepth(at + vec2(d.x, -d.y)) + LinearDepth(at - vec2(d.x, -d.y));
  return abs(4.0 * centre - around) * _Sensitivity.x;
}
float NormalEdge(vec2 at, vec2 d) {
  vec2 centre = texture2D(_CameraDepthNormalsTexture, at).xy;
  vec2 other = texture2D(_CameraDepthNormalsTexture, at + d).xy;
  return length(centre - other) * _Sensitivity.y;
}
vec4 Shade(float edge) {
  vec4 c = texture2D(_MainTex, uv);
  vec4 background = mix(c, _BgColor, _BgFade);
  float e = pow(clamp(edge, 0.0, 1.0), _Exponent);
  return background * (1.0 - step(_Threshold, e));
}
void main() {
  vec2 d = _MainTex_TexelSize.xy * _SampleDistance;
  gl_FragColor = Shade(NormalEdge(uv, d) + NormalEdge(uv, -d));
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
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform vec4 _Sensitivity;
uniform float _BgFade;
uniform float _SampleDistance;
uniform vec4 _BgColor;
uniform float _Exponent;
uniform float _Threshold;
uniform vec4 _MainTex_TexelSize;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
float DepthEdge(vec2 at, vec2 d) {
  float centre = LinearDepth(at);
  float around = LinearDepth(at + d) + LinearDepth(at - d) + LinearDepth(at + vec2(d.x, -d.y)) + LinearDepth(at - vec2(d.x, -d.y));
  return abs(4.0 * centre - around) * _Sensitivity.x;
}
float NormalEdge(vec2 at, vec2 d) {
  vec2 centre = texture(_CameraDepthNormalsTexture, at).xy;
  vec2 other = texture(_CameraDepthNormalsTexture, at + d).xy;
  return length(centre - other) * _Sensitivity.y;
}
vec4 Shade(float edge) {
  vec4 c = texture(_MainTex, uv);
  vec4 background = mix(c, _BgColor, _BgFade);
  float e = pow(clamp(edge, 0.0, 1.0), _Exponent);
  return background * (1.0 - step(_Threshold, e));
}
void main() {
  vec2 d = _MainTex_TexelSize.xy * _SampleDistance;
  _glesFragColor = Shade(DepthEdge(uv, d));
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform vec4 _Sensitivity;
uniform float _BgFade;
uniform float _SampleDistance;
uniform vec4 _BgColor;
uniform float _Exponent;
uniform float _Threshold;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
float DepthEdge(vec2 at, vec2 d) {
  float centre = LinearDepth(at);
  float around = LinearDepth(at + d) + LinearDepth(at - d) + LinearDepth(at + vec2(d.x, -d.y)) + LinearDepth(at - vec2(d.x, -d.y));
  return abs(4.0 * centre - around) * _Sensitivity.x;
}
float NormalEdge(vec2 at, vec2 d) {
  vec2 centre = texture2D(_CameraDepthNormalsTexture, at).xy;
  vec2 other = texture2D(_CameraDepthNormalsTexture, at + d).xy;
  return length(centre - other) * _Sensitivity.y;
}
vec4 Shade(float edge) {
  vec4 c = texture2D(_MainTex, uv);
  vec4 background = mix(c, _BgColor, _BgFade);
  float e = pow(clamp(edge, 0.0, 1.0), _Exponent);
  return background * (1.0 - step(_Threshold, e));
}
void main() {
  vec2 d = _MainTex_TexelSize.xy * _SampleDistance;
  gl_FragColor = Shade(DepthEdge(uv, d));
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
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform vec4 _Sensitivity;
uniform float _BgFade;
uniform float _SampleDistance;
uniform vec4 _BgColor;
uniform float _Exponent;
uniform float _Threshold;
uniform vec4 _MainTex_TexelSize;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
float DepthEdge(vec2 at, vec2 d) {
  float centre = LinearDepth(at);
  float around = LinearDepth(at + d) + LinearDepth(at - d) + LinearDepth(at + vec2(d.x, -d.y)) + LinearDepth(at - vec2(d.x, -d.y));
  return abs(4.0 * centre - around) * _Sensitivity.x;
}
float NormalEdge(vec2 at, vec2 d) {
  vec2 centre = texture(_CameraDepthNormalsTexture, at).xy;
  vec2 other = texture(_CameraDepthNormalsTexture, at + d).xy;
  return length(centre - other) * _Sensitivity.y;
}
vec4 Shade(float edge) {
  vec4 c = texture(_MainTex, uv);
  vec4 background = mix(c, _BgColor, _BgFade);
  float e = pow(clamp(edge, 0.0, 1.0), _Exponent);
  return background * (1.0 - step(_Threshold, e));
}
void main() {
  vec2 d = _MainTex_TexelSize.xy * _SampleDistance;
  _glesFragColor = Shade(DepthEdge(uv, d) * 10.0);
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform vec4 _Sensitivity;
uniform float _BgFade;
uniform float _SampleDistance;
uniform vec4 _BgColor;
uniform float _Exponent;
uniform float _Threshold;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
float DepthEdge(vec2 at, vec2 d) {
  float centre = LinearDepth(at);
  float around = LinearDepth(at + d) + LinearDepth(at - d) + LinearDepth(at + vec2(d.x, -d.y)) + LinearDepth(at - vec2(d.x, -d.y));
  return abs(4.0 * centre - around) * _Sensitivity.x;
}
float NormalEdge(vec2 at, vec2 d) {
  vec2 centre = texture2D(_CameraDepthNormalsTexture, at).xy;
  vec2 other = texture2D(_CameraDepthNormalsTexture, at + d).xy;
  return length(centre - other) * _Sensitivity.y;
}
vec4 Shade(float edge) {
  vec4 c = texture2D(_MainTex, uv);
  vec4 background = mix(c, _BgColor, _BgFade);
  float e = pow(clamp(edge, 0.0, 1.0), _Exponent);
  return background * (1.0 - step(_Threshold, e));
}
void main() {
  vec2 d = _MainTex_TexelSize.xy * _SampleDistance;
  gl_FragColor = Shade(DepthEdge(uv, d) * 10.0);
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
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform vec4 _Sensitivity;
uniform float _BgFade;
uniform float _SampleDistance;
uniform vec4 _BgColor;
uniform float _Exponent;
uniform float _Threshold;
uniform vec4 _MainTex_TexelSize;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
float DepthEdge(vec2 at, vec2 d) {
  float centre = LinearDepth(at);
  float around = LinearDepth(at + d) + LinearDepth(at - d) + LinearDepth(at + vec2(d.x, -d.y)) + LinearDepth(at - vec2(d.x, -d.y));
  return abs(4.0 * centre - around) * _Sensitivity.x;
}
float NormalEdge(vec2 at, vec2 d) {
  vec2 centre = texture(_CameraDepthNormalsTexture, at).xy;
  vec2 other = texture(_CameraDepthNormalsTexture, at + d).xy;
  return length(centre - other) * _Sensitivity.y;
}
vec4 Shade(float edge) {
  vec4 c = texture(_MainTex, uv);
  vec4 background = mix(c, _BgColor, _BgFade);
  float e = pow(clamp(edge, 0.0, 1.0), _Exponent);
  return background * (1.0 - step(_Threshold, e));
}
void main() {
  vec2 d = _MainTex_TexelSize.xy * _SampleDistance;
  _glesFragColor = Shade(DepthEdge(uv, 2.0 * d) * 10.0);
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform vec4 _Sensitivity;
uniform float _BgFade;
uniform float _SampleDistance;
uniform vec4 _BgColor;
uniform float _Exponent;
uniform float _Threshold;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
float DepthEdge(vec2 at, vec2 d) {
  float centre = LinearDepth(at);
  float around = LinearDepth(at + d) + LinearDepth(at - d) + LinearDepth(at + vec2(d.x, -d.y)) + LinearDepth(at - vec2(d.x, -d.y));
  return abs(4.0 * centre - around) * _Sensitivity.x;
}
float NormalEdge(vec2 at, vec2 d) {
  vec2 centre = texture2D(_CameraDepthNormalsTexture, at).xy;
  vec2 other = texture2D(_CameraDepthNormalsTexture, at + d).xy;
  return length(centre - other) * _Sensitivity.y;
}
vec4 Shade(float edge) {
  vec4 c = texture2D(_MainTex, uv);
  vec4 background = mix(c, _BgColor, _BgFade);
  float e = pow(clamp(edge, 0.0, 1.0), _Exponent);
  return background * (1.0 - step(_Threshold, e));
}
void main() {
  vec2 d = _MainTex_TexelSize.xy * _SampleDistance;
  gl_FragColor = Shade(DepthEdge(uv, 2.0 * d) * 10.0);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
