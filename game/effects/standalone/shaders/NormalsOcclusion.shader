// Occlusion from the camera's depth-and-normals texture. "_Params": radius,
// nearest depth, 1 / falloff, strength; "_FarCorner".z the far plane;
// "_RandomTexture" tiled "_NoiseScale" times. Passes: 0, 1 and 2 the occlusion
// with 4, 8 and 16 samples (visibility in every channel), 3 blur of "_SSAO"
// along "_TexelOffsetScale".xy, 4 the image darkened by "_SSAO".
Shader "Hidden/Effects/NormalsOcclusion" {
  Properties { _MainTex ("Image", 2D) = "white" {} _RandomTexture ("Random", 2D) = "grey" {} _SSAO ("Occlusion", 2D) = "white" {} }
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
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform vec4 _FarCorner;
uniform vec4 _NoiseScale;
uniform vec4 _Params;
uniform vec4 _TexelOffsetScale;
float DecodeDepth(vec2 enc) { return dot(enc, vec2(1.0, 1.0 / 255.0)); }
void main() {
vec4 centre = texture(_CameraDepthNormalsTexture, uv);
float depth = DecodeDepth(centre.zw);
if (depth >= 0.999) { _glesFragColor = vec4(1.0); return; }
vec3 r = texture(_RandomTexture, uv * _NoiseScale.xy).xyz * 2.0 - 1.0;
float scale = _Params.x / max(depth * _FarCorner.z, _Params.y);
float occ = 0.0;
for (int i = 0; i < 4; ++i) {
  float a = float(i) * 2.399 + r.x * 6.283;
  float len = (float(i) + 1.0) / 4.0;
  vec2 at = uv + vec2(cos(a), sin(a)) * len * scale * 0.1;
  float d = DecodeDepth(texture(_CameraDepthNormalsTexture, at).zw);
  float diff = (depth - d) * _FarCorner.z;
  occ += diff > _Params.y ? clamp(1.0 - diff * _Params.z * 0.1, 0.0, 1.0) : 0.0;
}
float visible = 1.0 - occ / 4.0;
_glesFragColor = vec4(pow(visible, _Params.w));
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform vec4 _FarCorner;
uniform vec4 _NoiseScale;
uniform vec4 _Params;
uniform vec4 _TexelOffsetScale;
float DecodeDepth(vec2 enc) { return dot(enc, vec2(1.0, 1.0 / 255.0)); }
void main() {
vec4 centre = texture2D(_CameraDepthNormalsTexture, uv);
float depth = DecodeDepth(centre.zw);
if (depth >= 0.999) { gl_FragColor = vec4(1.0); return; }
vec3 r = texture2D(_RandomTexture, uv * _NoiseScale.xy).xyz * 2.0 - 1.0;
float scale = _Params.x / max(depth * _FarCorner.z, _Params.y);
float occ = 0.0;
for (int i = 0; i < 4; ++i) {
  float a = float(i) * 2.399 + r.x * 6.283;
  float len = (float(i) + 1.0) / 4.0;
  vec2 at = uv + vec2(cos(a), sin(a)) * len * scale * 0.1;
  float d = DecodeDepth(texture2D(_CameraDepthNormalsTexture, at).zw);
  float diff = (depth - d) * _FarCorner.z;
  occ += diff > _Params.y ? clamp(1.0 - diff * _Params.z * 0.1, 0.0, 1.0) : 0.0;
}
float visible = 1.0 - occ / 4.0;
gl_FragColor = vec4(pow(visible, _Params.w));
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
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform vec4 _FarCorner;
uniform vec4 _NoiseScale;
uniform vec4 _Params;
uniform vec4 _TexelOffsetScale;
float DecodeDepth(vec2 enc) { return dot(enc, vec2(1.0, 1.0 / 255.0)); }
void main() {
vec4 centre = texture(_CameraDepthNormalsTexture, uv);
float depth = DecodeDepth(centre.zw);
if (depth >= 0.999) { _glesFragColor = vec4(1.0); return; }
vec3 r = texture(_RandomTexture, uv * _NoiseScale.xy).xyz * 2.0 - 1.0;
float scale = _Params.x / max(depth * _FarCorner.z, _Params.y);
float occ = 0.0;
for (int i = 0; i < 8; ++i) {
  float a = float(i) * 2.399 + r.x * 6.283;
  float len = (float(i) + 1.0) / 8.0;
  vec2 at = uv + vec2(cos(a), sin(a)) * len * scale * 0.1;
  float d = DecodeDepth(texture(_CameraDepthNormalsTexture, at).zw);
  float diff = (depth - d) * _FarCorner.z;
  occ += diff > _Params.y ? clamp(1.0 - diff * _Params.z * 0.1, 0.0, 1.0) : 0.0;
}
float visible = 1.0 - occ / 8.0;
_glesFragColor = vec4(pow(visible, _Params.w));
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform vec4 _FarCorner;
uniform vec4 _NoiseScale;
uniform vec4 _Params;
uniform vec4 _TexelOffsetScale;
float DecodeDepth(vec2 enc) { return dot(enc, vec2(1.0, 1.0 / 255.0)); }
void main() {
vec4 centre = texture2D(_CameraDepthNormalsTexture, uv);
float depth = DecodeDepth(centre.zw);
if (depth >= 0.999) { gl_FragColor = vec4(1.0); return; }
vec3 r = texture2D(_RandomTexture, uv * _NoiseScale.xy).xyz * 2.0 - 1.0;
float scale = _Params.x / max(depth * _FarCorner.z, _Params.y);
float occ = 0.0;
for (int i = 0; i < 8; ++i) {
  float a = float(i) * 2.399 + r.x * 6.283;
  float len = (float(i) + 1.0) / 8.0;
  vec2 at = uv + vec2(cos(a), sin(a)) * len * scale * 0.1;
  float d = DecodeDepth(texture2D(_CameraDepthNormalsTexture, at).zw);
  float diff = (depth - d) * _FarCorner.z;
  occ += diff > _Params.y ? clamp(1.0 - diff * _Params.z * 0.1, 0.0, 1.0) : 0.0;
}
float visible = 1.0 - occ / 8.0;
gl_FragColor = vec4(pow(visible, _Params.w));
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
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform vec4 _FarCorner;
uniform vec4 _NoiseScale;
uniform vec4 _Params;
uniform vec4 _TexelOffsetScale;
float DecodeDepth(vec2 enc) { return dot(enc, vec2(1.0, 1.0 / 255.0)); }
void main() {
vec4 centre = texture(_CameraDepthNormalsTexture, uv);
float depth = DecodeDepth(centre.zw);
if (depth >= 0.999) { _glesFragColor = vec4(1.0); return; }
vec3 r = texture(_RandomTexture, uv * _NoiseScale.xy).xyz * 2.0 - 1.0;
float scale = _Params.x / max(depth * _FarCorner.z, _Params.y);
float occ = 0.0;
for (int i = 0; i < 16; ++i) {
  float a = float(i) * 2.399 + r.x * 6.283;
  float len = (float(i) + 1.0) / 16.0;
  vec2 at = uv + vec2(cos(a), sin(a)) * len * scale * 0.1;
  float d = DecodeDepth(texture(_CameraDepthNormalsTexture, at).zw);
  float diff = (depth - d) * _FarCorner.z;
  occ += diff > _Params.y ? clamp(1.0 - diff * _Params.z * 0.1, 0.0, 1.0) : 0.0;
}
float visible = 1.0 - occ / 16.0;
_glesFragColor = vec4(pow(visible, _Params.w));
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform vec4 _FarCorner;
uniform vec4 _NoiseScale;
uniform vec4 _Params;
uniform vec4 _TexelOffsetScale;
float DecodeDepth(vec2 enc) { return dot(enc, vec2(1.0, 1.0 / 255.0)); }
void main() {
vec4 centre = texture2D(_CameraDepthNormalsTexture, uv);
float depth = DecodeDepth(centre.zw);
if (depth >= 0.999) { gl_FragColor = vec4(1.0); return; }
vec3 r = texture2D(_RandomTexture, uv * _NoiseScale.xy).xyz * 2.0 - 1.0;
float scale = _Params.x / max(depth * _FarCorner.z, _Params.y);
float occ = 0.0;
for (int i = 0; i < 16; ++i) {
  float a = float(i) * 2.399 + r.x * 6.283;
  float len = (float(i) + 1.0) / 16.0;
  vec2 at = uv + vec2(cos(a), sin(a)) * len * scale * 0.1;
  float d = DecodeDepth(texture2D(_CameraDepthNormalsTexture, at).zw);
  float diff = (depth - d) * _FarCorner.z;
  occ += diff > _Params.y ? clamp(1.0 - diff * _Params.z * 0.1, 0.0, 1.0) : 0.0;
}
float visible = 1.0 - occ / 16.0;
gl_FragColor = vec4(pow(visible, _Params.w));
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
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform vec4 _FarCorner;
uniform vec4 _NoiseScale;
uniform vec4 _Params;
uniform vec4 _TexelOffsetScale;
float DecodeDepth(vec2 enc) { return dot(enc, vec2(1.0, 1.0 / 255.0)); }
void main() {
vec2 d = _TexelOffsetScale.xy;
float sum = 0.4 * texture(_SSAO, uv).r + 0.2 * (texture(_SSAO, uv + d).r + texture(_SSAO, uv - d).r) + 0.1 * (texture(_SSAO, uv + 2.0 * d).r + texture(_SSAO, uv - 2.0 * d).r);
_glesFragColor = vec4(sum);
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform vec4 _FarCorner;
uniform vec4 _NoiseScale;
uniform vec4 _Params;
uniform vec4 _TexelOffsetScale;
float DecodeDepth(vec2 enc) { return dot(enc, vec2(1.0, 1.0 / 255.0)); }
void main() {
vec2 d = _TexelOffsetScale.xy;
float sum = 0.4 * texture2D(_SSAO, uv).r + 0.2 * (texture2D(_SSAO, uv + d).r + texture2D(_SSAO, uv - d).r) + 0.1 * (texture2D(_SSAO, uv + 2.0 * d).r + texture2D(_SSAO, uv - 2.0 * d).r);
gl_FragColor = vec4(sum);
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
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform vec4 _FarCorner;
uniform vec4 _NoiseScale;
uniform vec4 _Params;
uniform vec4 _TexelOffsetScale;
float DecodeDepth(vec2 enc) { return dot(enc, vec2(1.0, 1.0 / 255.0)); }
void main() {
vec4 c = texture(_MainTex, uv);
_glesFragColor = vec4(c.rgb * texture(_SSAO, uv).r, c.a);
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform vec4 _FarCorner;
uniform vec4 _NoiseScale;
uniform vec4 _Params;
uniform vec4 _TexelOffsetScale;
float DecodeDepth(vec2 enc) { return dot(enc, vec2(1.0, 1.0 / 255.0)); }
void main() {
vec4 c = texture2D(_MainTex, uv);
gl_FragColor = vec4(c.rgb * texture2D(_SSAO, uv).r, c.a);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
