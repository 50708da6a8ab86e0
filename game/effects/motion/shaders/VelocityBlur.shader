// Motion blur. Passes: 0 velocity from depth through
// "_ToPrevViewProjCombined" (texture units times "_VelocityScale", clamped to
// "_MaxVelocity" texels), 1 the velocity buffer shown times
// "_DisplayVelocityScale", 2 tile maxima, 3 neighbourhood maxima, 4 the image
// gathered along the neighbourhood maximum weighted by depth ("_SoftZDistance"),
// 5 gathered along each pixel's own velocity, 6 gathered along the camera's
// blur vector "_BlurDirectionPacked" (pixels), 7 as 4 without depth weights.
Shader "Hidden/Effects/VelocityBlur" {
  Properties { _MainTex ("Image", 2D) = "white" {} _VelTex ("Velocity", 2D) = "black" {} _NeighbourMaxTex ("Neighbourhood maxima", 2D) = "black" {} _TileTexDebug ("Tile maxima", 2D) = "black" {} _NoiseTex ("Noise", 2D) = "grey" {} }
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
uniform sampler2D _VelTex;
uniform sampler2D _NeighbourMaxTex;
uniform sampler2D _TileTexDebug;
uniform sampler2D _NoiseTex;
uniform highp mat4 _ToPrevViewProjCombined;
uniform float _MaxVelocity;
uniform float _MaxRadiusOrKInPaper;
uniform float _MinVelocity;
uniform float _VelocityScale;
uniform float _Jitter;
uniform float _DisplayVelocityScale;
uniform float _SoftZDistance;
uniform vec4 _BlurDirectionPacked;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
float d = Depth01(uv);
vec4 here = vec4(uv * 2.0 - 1.0, d * 2.0 - 1.0, 1.0);
vec4 before = _ToPrevViewProjCombined * here;
vec2 v = (here.xy - before.xy / before.w) * 0.5 * _VelocityScale;
vec2 cap = _MainTex_TexelSize.xy * _MaxVelocity;
float len = length(v / cap);
if (len > 1.0) v /= len;
_glesFragColor = vec4(v, 0.0, 1.0);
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
uniform sampler2D _VelTex;
uniform sampler2D _NeighbourMaxTex;
uniform sampler2D _TileTexDebug;
uniform sampler2D _NoiseTex;
uniform mat4 _ToPrevViewProjCombined;
uniform float _MaxVelocity;
uniform float _MaxRadiusOrKInPaper;
uniform float _MinVelocity;
uniform float _VelocityScale;
uniform float _Jitter;
uniform float _DisplayVelocityScale;
uniform float _SoftZDistance;
uniform vec4 _BlurDirectionPacked;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
float d = Depth01(uv);
vec4 here = vec4(uv * 2.0 - 1.0, d * 2.0 - 1.0, 1.0);
vec4 before = _ToPrevViewProjCombined * here;
vec2 v = (here.xy - before.xy / before.w) * 0.5 * _VelocityScale;
vec2 cap = _MainTex_TexelSize.xy * _MaxVelocity;
float len = length(v / cap);
if (len > 1.0) v /= len;
gl_FragColor = vec4(v, 0.0, 1.0);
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
uniform sampler2D _VelTex;
uniform sampler2D _NeighbourMaxTex;
uniform sampler2D _TileTexDebug;
uniform sampler2D _NoiseTex;
uniform highp mat4 _ToPrevViewProjCombined;
uniform float _MaxVelocity;
uniform float _MaxRadiusOrKInPaper;
uniform float _MinVelocity;
uniform float _VelocityScale;
uniform float _Jitter;
uniform float _DisplayVelocityScale;
uniform float _SoftZDistance;
uniform vec4 _BlurDirectionPacked;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
vec2 v = texture(_MainTex, uv).xy * _DisplayVelocityScale * 10.0;
_glesFragColor = vec4(abs(v), 0.0, 1.0);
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
uniform sampler2D _VelTex;
uniform sampler2D _NeighbourMaxTex;
uniform sampler2D _TileTexDebug;
uniform sampler2D _NoiseTex;
uniform mat4 _ToPrevViewProjCombined;
uniform float _MaxVelocity;
uniform float _MaxRadiusOrKInPaper;
uniform float _MinVelocity;
uniform float _VelocityScale;
uniform float _Jitter;
uniform float _DisplayVelocityScale;
uniform float _SoftZDistance;
uniform vec4 _BlurDirectionPacked;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
vec2 v = texture2D(_MainTex, uv).xy * _DisplayVelocityScale * 10.0;
gl_FragColor = vec4(abs(v), 0.0, 1.0);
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
uniform sampler2D _VelTex;
uniform sampler2D _NeighbourMaxTex;
uniform sampler2D _TileTexDebug;
uniform sampler2D _NoiseTex;
uniform highp mat4 _ToPrevViewProjCombined;
uniform float _MaxVelocity;
uniform float _MaxRadiusOrKInPaper;
uniform float _MinVelocity;
uniform float _VelocityScale;
uniform float _Jitter;
uniform float _DisplayVelocityScale;
uniform float _SoftZDistance;
uniform vec4 _BlurDirectionPacked;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
vec2 best = vec2(0.0);
vec2 t = _MainTex_TexelSize.xy;
for (int y = -1; y <= 1; ++y) for (int x = -1; x <= 1; ++x) {
  vec2 v = texture(_MainTex, uv + vec2(float(x), float(y)) * t * _MaxVelocity * 0.5).xy;
  if (dot(v, v) > dot(best, best)) best = v;
}
_glesFragColor = vec4(best, 0.0, 1.0);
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
uniform sampler2D _VelTex;
uniform sampler2D _NeighbourMaxTex;
uniform sampler2D _TileTexDebug;
uniform sampler2D _NoiseTex;
uniform mat4 _ToPrevViewProjCombined;
uniform float _MaxVelocity;
uniform float _MaxRadiusOrKInPaper;
uniform float _MinVelocity;
uniform float _VelocityScale;
uniform float _Jitter;
uniform float _DisplayVelocityScale;
uniform float _SoftZDistance;
uniform vec4 _BlurDirectionPacked;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
vec2 best = vec2(0.0);
vec2 t = _MainTex_TexelSize.xy;
for (int y = -1; y <= 1; ++y) for (int x = -1; x <= 1; ++x) {
  vec2 v = texture2D(_MainTex, uv + vec2(float(x), float(y)) * t * _MaxVelocity * 0.5).xy;
  if (dot(v, v) > dot(best, best)) best = v;
}
gl_FragColor = vec4(best, 0.0, 1.0);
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
uniform sampler2D _VelTex;
uniform sampler2D _NeighbourMaxTex;
uniform sampler2D _TileTexDebug;
uniform sampler2D _NoiseTex;
uniform highp mat4 _ToPrevViewProjCombined;
uniform float _MaxVelocity;
uniform float _MaxRadiusOrKInPaper;
uniform float _MinVelocity;
uniform float _VelocityScale;
uniform float _Jitter;
uniform float _DisplayVelocityScale;
uniform float _SoftZDistance;
uniform vec4 _BlurDirectionPacked;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
vec2 best = vec2(0.0);
vec2 t = _MainTex_TexelSize.xy;
for (int y = -1; y <= 1; ++y) for (int x = -1; x <= 1; ++x) {
  vec2 v = texture(_MainTex, uv + vec2(float(x), float(y)) * t * 1.0).xy;
  if (dot(v, v) > dot(best, best)) best = v;
}
_glesFragColor = vec4(best, 0.0, 1.0);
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
uniform sampler2D _VelTex;
uniform sampler2D _NeighbourMaxTex;
uniform sampler2D _TileTexDebug;
uniform sampler2D _NoiseTex;
uniform mat4 _ToPrevViewProjCombined;
uniform float _MaxVelocity;
uniform float _MaxRadiusOrKInPaper;
uniform float _MinVelocity;
uniform float _VelocityScale;
uniform float _Jitter;
uniform float _DisplayVelocityScale;
uniform float _SoftZDistance;
uniform vec4 _BlurDirectionPacked;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
vec2 best = vec2(0.0);
vec2 t = _MainTex_TexelSize.xy;
for (int y = -1; y <= 1; ++y) for (int x = -1; x <= 1; ++x) {
  vec2 v = texture2D(_MainTex, uv + vec2(float(x), float(y)) * t * 1.0).xy;
  if (dot(v, v) > dot(best, best)) best = v;
}
gl_FragColor = vec4(best, 0.0, 1.0);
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
uniform sampler2D _VelTex;
uniform sampler2D _NeighbourMaxTex;
uniform sampler2D _TileTexDebug;
uniform sampler2D _NoiseTex;
uniform highp mat4 _ToPrevViewProjCombined;
uniform float _MaxVelocity;
uniform float _MaxRadiusOrKInPaper;
uniform float _MinVelocity;
uniform float _VelocityScale;
uniform float _Jitter;
uniform float _DisplayVelocityScale;
uniform float _SoftZDistance;
uniform vec4 _BlurDirectionPacked;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
vec4 c = texture(_MainTex, uv);
vec2 v = texture(_NeighbourMaxTex, uv).xy;
float len = length(v / _MainTex_TexelSize.xy);
if (len < _MinVelocity) { _glesFragColor = c; return; }
float j = (texture(_NoiseTex, uv * 11.0).r - 0.5) * _Jitter;
vec4 sum = c;
float weight = 1.0;
for (int i = 1; i <= 8; ++i) {
  float t = (float(i) + j) / 8.0 - 0.5;
  vec2 at = uv + v * t;
  float w = clamp(1.0 - abs(Depth01(at) - Depth01(uv)) / max(_SoftZDistance, 0.00025), 0.2, 1.0);
  sum += texture(_MainTex, at) * w;
  weight += w;
}
_glesFragColor = sum / weight;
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
uniform sampler2D _VelTex;
uniform sampler2D _NeighbourMaxTex;
uniform sampler2D _TileTexDebug;
uniform sampler2D _NoiseTex;
uniform mat4 _ToPrevViewProjCombined;
uniform float _MaxVelocity;
uniform float _MaxRadiusOrKInPaper;
uniform float _MinVelocity;
uniform float _VelocityScale;
uniform float _Jitter;
uniform float _DisplayVelocityScale;
uniform float _SoftZDistance;
uniform vec4 _BlurDirectionPacked;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
vec4 c = texture2D(_MainTex, uv);
vec2 v = texture2D(_NeighbourMaxTex, uv).xy;
float len = length(v / _MainTex_TexelSize.xy);
if (len < _MinVelocity) { gl_FragColor = c; return; }
float j = (texture2D(_NoiseTex, uv * 11.0).r - 0.5) * _Jitter;
vec4 sum = c;
float weight = 1.0;
for (int i = 1; i <= 8; ++i) {
  float t = (float(i) + j) / 8.0 - 0.5;
  vec2 at = uv + v * t;
  float w = clamp(1.0 - abs(Depth01(at) - Depth01(uv)) / max(_SoftZDistance, 0.00025), 0.2, 1.0);
  sum += texture2D(_MainTex, at) * w;
  weight += w;
}
gl_FragColor = sum / weight;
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
uniform sampler2D _VelTex;
uniform sampler2D _NeighbourMaxTex;
uniform sampler2D _TileTexDebug;
uniform sampler2D _NoiseTex;
uniform highp mat4 _ToPrevViewProjCombined;
uniform float _MaxVelocity;
uniform float _MaxRadiusOrKInPaper;
uniform float _MinVelocity;
uniform float _VelocityScale;
uniform float _Jitter;
uniform float _DisplayVelocityScale;
uniform float _SoftZDistance;
uniform vec4 _BlurDirectionPacked;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
vec4 c = texture(_MainTex, uv);
vec2 v = texture(_VelTex, uv).xy;
float len = length(v / _MainTex_TexelSize.xy);
if (len < _MinVelocity) { _glesFragColor = c; return; }
float j = (texture(_NoiseTex, uv * 11.0).r - 0.5) * _Jitter;
vec4 sum = c;
float weight = 1.0;
for (int i = 1; i <= 8; ++i) {
  float t = (float(i) + j) / 8.0 - 0.5;
  vec2 at = uv + v * t;
  float w = 1.0;
  sum += texture(_MainTex, at) * w;
  weight += w;
}
_glesFragColor = sum / weight;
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
uniform sampler2D _VelTex;
uniform sampler2D _NeighbourMaxTex;
uniform sampler2D _TileTexDebug;
uniform sampler2D _NoiseTex;
uniform mat4 _ToPrevViewProjCombined;
uniform float _MaxVelocity;
uniform float _MaxRadiusOrKInPaper;
uniform float _MinVelocity;
uniform float _VelocityScale;
uniform float _Jitter;
uniform float _DisplayVelocityScale;
uniform float _SoftZDistance;
uniform vec4 _BlurDirectionPacked;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
vec4 c = texture2D(_MainTex, uv);
vec2 v = texture2D(_VelTex, uv).xy;
float len = length(v / _MainTex_TexelSize.xy);
if (len < _MinVelocity) { gl_FragColor = c; return; }
float j = (texture2D(_NoiseTex, uv * 11.0).r - 0.5) * _Jitter;
vec4 sum = c;
float weight = 1.0;
for (int i = 1; i <= 8; ++i) {
  float t = (float(i) + j) / 8.0 - 0.5;
  vec2 at = uv + v * t;
  float w = 1.0;
  sum += texture2D(_MainTex, at) * w;
  weight += w;
}
gl_FragColor = sum / weight;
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
uniform sampler2D _VelTex;
uniform sampler2D _NeighbourMaxTex;
uniform sampler2D _TileTexDebug;
uniform sampler2D _NoiseTex;
uniform highp mat4 _ToPrevViewProjCombined;
uniform float _MaxVelocity;
uniform float _MaxRadiusOrKInPaper;
uniform float _MinVelocity;
uniform float _VelocityScale;
uniform float _Jitter;
uniform float _DisplayVelocityScale;
uniform float _SoftZDistance;
uniform vec4 _BlurDirectionPacked;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
vec4 c = texture(_MainTex, uv);
vec2 v = _BlurDirectionPacked.xy * _MainTex_TexelSize.xy * 0.1;
float len = length(v / _MainTex_TexelSize.xy);
if (len < _MinVelocity) { _glesFragColor = c; return; }
float j = (texture(_NoiseTex, uv * 11.0).r - 0.5) * _Jitter;
vec4 sum = c;
float weight = 1.0;
for (int i = 1; i <= 8; ++i) {
  float t = (float(i) + j) / 8.0 - 0.5;
  vec2 at = uv + v * t;
  float w = 1.0;
  sum += texture(_MainTex, at) * w;
  weight += w;
}
_glesFragColor = sum / weight;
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
uniform sampler2D _VelTex;
uniform sampler2D _NeighbourMaxTex;
uniform sampler2D _TileTexDebug;
uniform sampler2D _NoiseTex;
uniform mat4 _ToPrevViewProjCombined;
uniform float _MaxVelocity;
uniform float _MaxRadiusOrKInPaper;
uniform float _MinVelocity;
uniform float _VelocityScale;
uniform float _Jitter;
uniform float _DisplayVelocityScale;
uniform float _SoftZDistance;
uniform vec4 _BlurDirectionPacked;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
vec4 c = texture2D(_MainTex, uv);
vec2 v = _BlurDirectionPacked.xy * _MainTex_TexelSize.xy * 0.1;
float len = length(v / _MainTex_TexelSize.xy);
if (len < _MinVelocity) { gl_FragColor = c; return; }
float j = (texture2D(_NoiseTex, uv * 11.0).r - 0.5) * _Jitter;
vec4 sum = c;
float weight = 1.0;
for (int i = 1; i <= 8; ++i) {
  float t = (float(i) + j) / 8.0 - 0.5;
  vec2 at = uv + v * t;
  float w = 1.0;
  sum += texture2D(_MainTex, at) * w;
  weight += w;
}
gl_FragColor = sum / weight;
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
uniform sampler2D _VelTex;
uniform sampler2D _NeighbourMaxTex;
uniform sampler2D _TileTexDebug;
uniform sampler2D _NoiseTex;
uniform highp mat4 _ToPrevViewProjCombined;
uniform float _MaxVelocity;
uniform float _MaxRadiusOrKInPaper;
uniform float _MinVelocity;
uniform float _VelocityScale;
uniform float _Jitter;
uniform float _DisplayVelocityScale;
uniform float _SoftZDistance;
uniform vec4 _BlurDirectionPacked;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
vec4 c = texture(_MainTex, uv);
vec2 v = texture(_NeighbourMaxTex, uv).xy;
float len = length(v / _MainTex_TexelSize.xy);
if (len < _MinVelocity) { _glesFragColor = c; return; }
float j = (texture(_NoiseTex, uv * 11.0).r - 0.5) * _Jitter;
vec4 sum = c;
float weight = 1.0;
for (int i = 1; i <= 8; ++i) {
  float t = (float(i) + j) / 8.0 - 0.5;
  vec2 at = uv + v * t;
  float w = 1.0;
  sum += texture(_MainTex, at) * w;
  weight += w;
}
_glesFragColor = sum / weight;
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
uniform sampler2D _VelTex;
uniform sampler2D _NeighbourMaxTex;
uniform sampler2D _TileTexDebug;
uniform sampler2D _NoiseTex;
uniform mat4 _ToPrevViewProjCombined;
uniform float _MaxVelocity;
uniform float _MaxRadiusOrKInPaper;
uniform float _MinVelocity;
uniform float _VelocityScale;
uniform float _Jitter;
uniform float _DisplayVelocityScale;
uniform float _SoftZDistance;
uniform vec4 _BlurDirectionPacked;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
vec4 c = texture2D(_MainTex, uv);
vec2 v = texture2D(_NeighbourMaxTex, uv).xy;
float len = length(v / _MainTex_TexelSize.xy);
if (len < _MinVelocity) { gl_FragColor = c; return; }
float j = (texture2D(_NoiseTex, uv * 11.0).r - 0.5) * _Jitter;
vec4 sum = c;
float weight = 1.0;
for (int i = 1; i <= 8; ++i) {
  float t = (float(i) + j) / 8.0 - 0.5;
  vec2 at = uv + v * t;
  float w = 1.0;
  sum += texture2D(_MainTex, at) * w;
  weight += w;
}
gl_FragColor = sum / weight;
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
