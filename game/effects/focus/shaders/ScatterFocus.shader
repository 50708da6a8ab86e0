// Depth of field by disc blur. "_CurveParams": 1, sharp zone width, lens
// opening / 10, focus depth (of the far plane); the blur radius (0..1) goes
// into alpha. "_Offsets" per pass: a direction and radius in texels. Passes:
// 0 coverage into alpha, 1 copy, 2 near-coverage blur along "_Offsets".xy,
// 3 near coverage merged into the target's alpha, 4 near coverage of the
// image, 5 directional blur weighted by coverage, 6 four-tap shrink keeping
// the largest coverage, 7 and 8 copies, 9 the low blur "_LowRez" over the
// image by coverage, 10 copy, 11 disc of 6 taps, 12 the low blur over the
// image (one tap), 13 the widened near coverage "_FgOverlap" merged into
// alpha, 14 copy, 15 highlights, 16 coverage shown in grey, 17 disc of 12
// taps, 18 the low blur over the image (four taps), 19 highlight blur,
// 20 and 21 copies.
Shader "Hidden/Effects/ScatterFocus" {
  Properties { _MainTex ("Image", 2D) = "white" {} _FgOverlap ("Near coverage", 2D) = "black" {} _LowRez ("Low blur", 2D) = "black" {} }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off ColorMask A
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
_glesFragColor = vec4(0.0, 0.0, 0.0, Coverage(Depth01(uv)));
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture2D(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture2D(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
gl_FragColor = vec4(0.0, 0.0, 0.0, Coverage(Depth01(uv)));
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
_glesFragColor = texture(_MainTex, uv);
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture2D(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture2D(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
gl_FragColor = texture2D(_MainTex, uv);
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
vec2 d = _Offsets.xy * _MainTex_TexelSize.xy;
float m = texture(_MainTex, uv).a;
for (int i = 1; i <= 3; ++i) m = max(m, max(texture(_MainTex, uv + float(i) * d).a, texture(_MainTex, uv - float(i) * d).a));
_glesFragColor = vec4(m);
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture2D(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture2D(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
vec2 d = _Offsets.xy * _MainTex_TexelSize.xy;
float m = texture2D(_MainTex, uv).a;
for (int i = 1; i <= 3; ++i) m = max(m, max(texture2D(_MainTex, uv + float(i) * d).a, texture2D(_MainTex, uv - float(i) * d).a));
gl_FragColor = vec4(m);
}
#endif
"
        }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off ColorMask A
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
_glesFragColor = vec4(texture(_MainTex, uv).a);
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture2D(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture2D(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
gl_FragColor = vec4(texture2D(_MainTex, uv).a);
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
float n = NearCoverage(Depth01(uv));
_glesFragColor = vec4(n);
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture2D(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture2D(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
float n = NearCoverage(Depth01(uv));
gl_FragColor = vec4(n);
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
vec2 d = _Offsets.xy * _MainTex_TexelSize.xy;
vec4 c = texture(_MainTex, uv);
vec4 sum = c;
for (int i = 1; i <= 3; ++i) sum += texture(_MainTex, uv + float(i) * d * c.a) + texture(_MainTex, uv - float(i) * d * c.a);
_glesFragColor = sum / 7.0;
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture2D(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture2D(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
vec2 d = _Offsets.xy * _MainTex_TexelSize.xy;
vec4 c = texture2D(_MainTex, uv);
vec4 sum = c;
for (int i = 1; i <= 3; ++i) sum += texture2D(_MainTex, uv + float(i) * d * c.a) + texture2D(_MainTex, uv - float(i) * d * c.a);
gl_FragColor = sum / 7.0;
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
vec2 d = _MainTex_TexelSize.xy * 0.5;
vec4 avg = 0.25 * (texture(_MainTex, uv + d) + texture(_MainTex, uv - d) + texture(_MainTex, uv + vec2(d.x, -d.y)) + texture(_MainTex, uv - vec2(d.x, -d.y)));
_glesFragColor = vec4(avg.rgb, max(max(texture(_MainTex, uv + d).a, texture(_MainTex, uv - d).a), texture(_MainTex, uv).a));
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture2D(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture2D(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
vec2 d = _MainTex_TexelSize.xy * 0.5;
vec4 avg = 0.25 * (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) + texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv - vec2(d.x, -d.y)));
gl_FragColor = vec4(avg.rgb, max(max(texture2D(_MainTex, uv + d).a, texture2D(_MainTex, uv - d).a), texture2D(_MainTex, uv).a));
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
_glesFragColor = texture(_MainTex, uv);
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture2D(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture2D(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
gl_FragColor = texture2D(_MainTex, uv);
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
_glesFragColor = texture(_MainTex, uv);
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture2D(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture2D(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
gl_FragColor = texture2D(_MainTex, uv);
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
vec4 c = texture(_MainTex, uv);
vec4 b = texture(_LowRez, uv);
_glesFragColor = vec4(mix(c.rgb, b.rgb, c.a), c.a);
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture2D(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture2D(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
vec4 c = texture2D(_MainTex, uv);
vec4 b = texture2D(_LowRez, uv);
gl_FragColor = vec4(mix(c.rgb, b.rgb, c.a), c.a);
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
_glesFragColor = texture(_MainTex, uv);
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture2D(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture2D(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
gl_FragColor = texture2D(_MainTex, uv);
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
_glesFragColor = Disc(uv, 6.0, _MainTex_TexelSize.xy * _Offsets.y);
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture2D(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture2D(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
gl_FragColor = Disc(uv, 6.0, _MainTex_TexelSize.xy * _Offsets.y);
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
vec4 c = texture(_MainTex, uv);
vec4 b = texture(_LowRez, uv);
_glesFragColor = vec4(mix(c.rgb, b.rgb, clamp(c.a * 2.0, 0.0, 1.0)), c.a);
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture2D(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture2D(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
vec4 c = texture2D(_MainTex, uv);
vec4 b = texture2D(_LowRez, uv);
gl_FragColor = vec4(mix(c.rgb, b.rgb, clamp(c.a * 2.0, 0.0, 1.0)), c.a);
}
#endif
"
        }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off ColorMask A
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
_glesFragColor = vec4(max(texture(_MainTex, uv).a, texture(_FgOverlap, uv).r));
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture2D(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture2D(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
gl_FragColor = vec4(max(texture2D(_MainTex, uv).a, texture2D(_FgOverlap, uv).r));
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
_glesFragColor = texture(_MainTex, uv);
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture2D(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture2D(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
gl_FragColor = texture2D(_MainTex, uv);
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
vec4 c = texture(_MainTex, uv);
float l = dot(c.rgb, vec3(0.3, 0.59, 0.11));
_glesFragColor = l > 0.8 ? c : vec4(0.0);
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture2D(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture2D(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
vec4 c = texture2D(_MainTex, uv);
float l = dot(c.rgb, vec3(0.3, 0.59, 0.11));
gl_FragColor = l > 0.8 ? c : vec4(0.0);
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
float a = texture(_MainTex, uv).a;
_glesFragColor = vec4(a, a, a, 1.0);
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture2D(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture2D(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
float a = texture2D(_MainTex, uv).a;
gl_FragColor = vec4(a, a, a, 1.0);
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
_glesFragColor = Disc(uv, 12.0, _MainTex_TexelSize.xy * _Offsets.y);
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture2D(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture2D(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
gl_FragColor = Disc(uv, 12.0, _MainTex_TexelSize.xy * _Offsets.y);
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
vec4 c = texture(_MainTex, uv);
vec2 t = _MainTex_TexelSize.xy * 0.5;
vec4 b = 0.25 * (texture(_LowRez, uv + t) + texture(_LowRez, uv - t) + texture(_LowRez, uv + vec2(t.x, -t.y)) + texture(_LowRez, uv - vec2(t.x, -t.y)));
_glesFragColor = vec4(mix(c.rgb, b.rgb, clamp(c.a * 2.0, 0.0, 1.0)), c.a);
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture2D(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture2D(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
vec4 c = texture2D(_MainTex, uv);
vec2 t = _MainTex_TexelSize.xy * 0.5;
vec4 b = 0.25 * (texture2D(_LowRez, uv + t) + texture2D(_LowRez, uv - t) + texture2D(_LowRez, uv + vec2(t.x, -t.y)) + texture2D(_LowRez, uv - vec2(t.x, -t.y)));
gl_FragColor = vec4(mix(c.rgb, b.rgb, clamp(c.a * 2.0, 0.0, 1.0)), c.a);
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
vec2 d = _Offsets.xy * _MainTex_TexelSize.xy;
_glesFragColor = 0.4 * texture(_MainTex, uv) + 0.3 * (texture(_MainTex, uv + d) + texture(_MainTex, uv - d));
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture2D(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture2D(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
vec2 d = _Offsets.xy * _MainTex_TexelSize.xy;
gl_FragColor = 0.4 * texture2D(_MainTex, uv) + 0.3 * (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d));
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
_glesFragColor = texture(_MainTex, uv);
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture2D(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture2D(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
gl_FragColor = texture2D(_MainTex, uv);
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
_glesFragColor = texture(_MainTex, uv);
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
uniform vec4 _Offsets;
uniform sampler2D _FgOverlap;
uniform sampler2D _LowRez;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// Blur radius of a depth: 0 in the sharp zone, growing with the lens opening.
float Coverage(float d) { return clamp(abs(d - _CurveParams.w) * _CurveParams.z / max(d, 1.0e-4) - _CurveParams.y, 0.0, 1.0); }
float NearCoverage(float d) { return d < _CurveParams.w ? Coverage(d) : 0.0; }
vec4 Disc(vec2 at, float taps, vec2 radius) {
  vec4 c = texture2D(_MainTex, at);
  vec4 sum = c;
  float weight = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (float(i) >= taps) break;
    float a = float(i) * 2.399;
    float r = sqrt((float(i) + 0.5) / taps);
    vec4 s = texture2D(_MainTex, at + vec2(cos(a), sin(a)) * r * radius * c.a);
    float w = s.a;
    sum += s * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
gl_FragColor = texture2D(_MainTex, uv);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
