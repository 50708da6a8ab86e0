// The pre-pass lighting stage: one light over the whole screen, lighting
// each pixel by the world normal the base pass left in
// "_CameraNormalsTexture" at the position found from "_CameraDepthTexture"
// along the corner rays the quad carries as normals; the main directional
// light reads its shadow map (or its screen-space shadow texture) there.
// The light buffer starts at 1 and every light multiplies in exp2(-light),
// so the final pass reads -log2 of the sum. The lighting math is the
// forward additive pass's. Each program holds the texts of both devices
// ("gles3 " for OpenGL ES 3.0, "gles " for 2.0); each device keeps the one
// it runs.
Shader "Hidden/Internal-PrePassLighting" {
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off
      Blend DstColor Zero
      Program "vp" {
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#define DIRECTIONAL 1
#define SHADOWS_OFF 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 uv;
out highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _glesMultiTexCoord0.xy;
  ray = _glesNormal;
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _WorldSpaceCameraPos;
uniform mediump vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
in highp vec2 uv;
in highp vec3 ray;
void main() {
  mediump vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
  highp float depth = texture(_CameraDepthTexture, uv).r;
  highp vec3 world = _WorldSpaceCameraPos.xyz + ray / (_ZBufferParams.x * depth + _ZBufferParams.y);
#ifdef DIRECTIONAL
  highp float light = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#else
  highp vec4 lc = _LightMatrix0 * vec4(world, 1.0);
  highp float distanceSq = dot(lc.xyz, lc.xyz);
  highp float atten = step(distanceSq, 1.0) / (1.0 + 25.0 * distanceSq);
#ifdef SPOT
  highp vec2 cone = lc.xy / max(lc.w, 0.0001);
  atten *= step(0.0, lc.z) * step(max(abs(cone.x), abs(cone.y)), 0.5);
#endif
  highp float light = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz - world))) * atten;
#endif
#ifdef SHADOWS_DEPTH
  highp vec4 shadow = _World2Shadow * vec4(world, 1.0);
  highp float stored = DecodeDepth(texture(_ShadowMapTexture, shadow.xy));
  light *= shadow.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_SCREEN
  light *= texture(_ShadowMapTexture, uv).r;
#endif
  _glesFragColor = exp2(-vec4(_LightColor0.rgb * (light * 2.0), 0.0));
}
#endif
"
          Keywords { "DIRECTIONAL" "SHADOWS_OFF" }
        }
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#define DIRECTIONAL 1
#define SHADOWS_DEPTH 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 uv;
out highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _glesMultiTexCoord0.xy;
  ray = _glesNormal;
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _WorldSpaceCameraPos;
uniform mediump vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
in highp vec2 uv;
in highp vec3 ray;
void main() {
  mediump vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
  highp float depth = texture(_CameraDepthTexture, uv).r;
  highp vec3 world = _WorldSpaceCameraPos.xyz + ray / (_ZBufferParams.x * depth + _ZBufferParams.y);
#ifdef DIRECTIONAL
  highp float light = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#else
  highp vec4 lc = _LightMatrix0 * vec4(world, 1.0);
  highp float distanceSq = dot(lc.xyz, lc.xyz);
  highp float atten = step(distanceSq, 1.0) / (1.0 + 25.0 * distanceSq);
#ifdef SPOT
  highp vec2 cone = lc.xy / max(lc.w, 0.0001);
  atten *= step(0.0, lc.z) * step(max(abs(cone.x), abs(cone.y)), 0.5);
#endif
  highp float light = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz - world))) * atten;
#endif
#ifdef SHADOWS_DEPTH
  highp vec4 shadow = _World2Shadow * vec4(world, 1.0);
  highp float stored = DecodeDepth(texture(_ShadowMapTexture, shadow.xy));
  light *= shadow.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_SCREEN
  light *= texture(_ShadowMapTexture, uv).r;
#endif
  _glesFragColor = exp2(-vec4(_LightColor0.rgb * (light * 2.0), 0.0));
}
#endif
"
          Keywords { "DIRECTIONAL" "SHADOWS_DEPTH" }
        }
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#define DIRECTIONAL 1
#define SHADOWS_SCREEN 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 uv;
out highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _glesMultiTexCoord0.xy;
  ray = _glesNormal;
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _WorldSpaceCameraPos;
uniform mediump vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
in highp vec2 uv;
in highp vec3 ray;
void main() {
  mediump vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
  highp float depth = texture(_CameraDepthTexture, uv).r;
  highp vec3 world = _WorldSpaceCameraPos.xyz + ray / (_ZBufferParams.x * depth + _ZBufferParams.y);
#ifdef DIRECTIONAL
  highp float light = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#else
  highp vec4 lc = _LightMatrix0 * vec4(world, 1.0);
  highp float distanceSq = dot(lc.xyz, lc.xyz);
  highp float atten = step(distanceSq, 1.0) / (1.0 + 25.0 * distanceSq);
#ifdef SPOT
  highp vec2 cone = lc.xy / max(lc.w, 0.0001);
  atten *= step(0.0, lc.z) * step(max(abs(cone.x), abs(cone.y)), 0.5);
#endif
  highp float light = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz - world))) * atten;
#endif
#ifdef SHADOWS_DEPTH
  highp vec4 shadow = _World2Shadow * vec4(world, 1.0);
  highp float stored = DecodeDepth(texture(_ShadowMapTexture, shadow.xy));
  light *= shadow.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_SCREEN
  light *= texture(_ShadowMapTexture, uv).r;
#endif
  _glesFragColor = exp2(-vec4(_LightColor0.rgb * (light * 2.0), 0.0));
}
#endif
"
          Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
        }
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#define POINT 1
#define SHADOWS_OFF 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 uv;
out highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _glesMultiTexCoord0.xy;
  ray = _glesNormal;
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _WorldSpaceCameraPos;
uniform mediump vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
in highp vec2 uv;
in highp vec3 ray;
void main() {
  mediump vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
  highp float depth = texture(_CameraDepthTexture, uv).r;
  highp vec3 world = _WorldSpaceCameraPos.xyz + ray / (_ZBufferParams.x * depth + _ZBufferParams.y);
#ifdef DIRECTIONAL
  highp float light = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#else
  highp vec4 lc = _LightMatrix0 * vec4(world, 1.0);
  highp float distanceSq = dot(lc.xyz, lc.xyz);
  highp float atten = step(distanceSq, 1.0) / (1.0 + 25.0 * distanceSq);
#ifdef SPOT
  highp vec2 cone = lc.xy / max(lc.w, 0.0001);
  atten *= step(0.0, lc.z) * step(max(abs(cone.x), abs(cone.y)), 0.5);
#endif
  highp float light = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz - world))) * atten;
#endif
#ifdef SHADOWS_DEPTH
  highp vec4 shadow = _World2Shadow * vec4(world, 1.0);
  highp float stored = DecodeDepth(texture(_ShadowMapTexture, shadow.xy));
  light *= shadow.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_SCREEN
  light *= texture(_ShadowMapTexture, uv).r;
#endif
  _glesFragColor = exp2(-vec4(_LightColor0.rgb * (light * 2.0), 0.0));
}
#endif
"
          Keywords { "POINT" "SHADOWS_OFF" }
        }
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#define SPOT 1
#define SHADOWS_OFF 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 uv;
out highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _glesMultiTexCoord0.xy;
  ray = _glesNormal;
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _WorldSpaceCameraPos;
uniform mediump vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
in highp vec2 uv;
in highp vec3 ray;
void main() {
  mediump vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
  highp float depth = texture(_CameraDepthTexture, uv).r;
  highp vec3 world = _WorldSpaceCameraPos.xyz + ray / (_ZBufferParams.x * depth + _ZBufferParams.y);
#ifdef DIRECTIONAL
  highp float light = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#else
  highp vec4 lc = _LightMatrix0 * vec4(world, 1.0);
  highp float distanceSq = dot(lc.xyz, lc.xyz);
  highp float atten = step(distanceSq, 1.0) / (1.0 + 25.0 * distanceSq);
#ifdef SPOT
  highp vec2 cone = lc.xy / max(lc.w, 0.0001);
  atten *= step(0.0, lc.z) * step(max(abs(cone.x), abs(cone.y)), 0.5);
#endif
  highp float light = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz - world))) * atten;
#endif
#ifdef SHADOWS_DEPTH
  highp vec4 shadow = _World2Shadow * vec4(world, 1.0);
  highp float stored = DecodeDepth(texture(_ShadowMapTexture, shadow.xy));
  light *= shadow.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_SCREEN
  light *= texture(_ShadowMapTexture, uv).r;
#endif
  _glesFragColor = exp2(-vec4(_LightColor0.rgb * (light * 2.0), 0.0));
}
#endif
"
          Keywords { "SPOT" "SHADOWS_OFF" }
        }
        SubProgram "gles " {
"!!GLES
#define DIRECTIONAL 1
#define SHADOWS_OFF 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
varying highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _glesMultiTexCoord0.xy;
  ray = _glesNormal;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _WorldSpaceCameraPos;
uniform mediump vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
varying highp vec2 uv;
varying highp vec3 ray;
void main() {
  mediump vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
  highp float depth = texture2D(_CameraDepthTexture, uv).r;
  highp vec3 world = _WorldSpaceCameraPos.xyz + ray / (_ZBufferParams.x * depth + _ZBufferParams.y);
#ifdef DIRECTIONAL
  highp float light = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#else
  highp vec4 lc = _LightMatrix0 * vec4(world, 1.0);
  highp float distanceSq = dot(lc.xyz, lc.xyz);
  highp float atten = step(distanceSq, 1.0) / (1.0 + 25.0 * distanceSq);
#ifdef SPOT
  highp vec2 cone = lc.xy / max(lc.w, 0.0001);
  atten *= step(0.0, lc.z) * step(max(abs(cone.x), abs(cone.y)), 0.5);
#endif
  highp float light = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz - world))) * atten;
#endif
#ifdef SHADOWS_DEPTH
  highp vec4 shadow = _World2Shadow * vec4(world, 1.0);
  highp float stored = DecodeDepth(texture2D(_ShadowMapTexture, shadow.xy));
  light *= shadow.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_SCREEN
  light *= texture2D(_ShadowMapTexture, uv).r;
#endif
  gl_FragColor = exp2(-vec4(_LightColor0.rgb * (light * 2.0), 0.0));
}
#endif
"
          Keywords { "DIRECTIONAL" "SHADOWS_OFF" }
        }
        SubProgram "gles " {
"!!GLES
#define DIRECTIONAL 1
#define SHADOWS_DEPTH 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
varying highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _glesMultiTexCoord0.xy;
  ray = _glesNormal;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _WorldSpaceCameraPos;
uniform mediump vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
varying highp vec2 uv;
varying highp vec3 ray;
void main() {
  mediump vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
  highp float depth = texture2D(_CameraDepthTexture, uv).r;
  highp vec3 world = _WorldSpaceCameraPos.xyz + ray / (_ZBufferParams.x * depth + _ZBufferParams.y);
#ifdef DIRECTIONAL
  highp float light = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#else
  highp vec4 lc = _LightMatrix0 * vec4(world, 1.0);
  highp float distanceSq = dot(lc.xyz, lc.xyz);
  highp float atten = step(distanceSq, 1.0) / (1.0 + 25.0 * distanceSq);
#ifdef SPOT
  highp vec2 cone = lc.xy / max(lc.w, 0.0001);
  atten *= step(0.0, lc.z) * step(max(abs(cone.x), abs(cone.y)), 0.5);
#endif
  highp float light = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz - world))) * atten;
#endif
#ifdef SHADOWS_DEPTH
  highp vec4 shadow = _World2Shadow * vec4(world, 1.0);
  highp float stored = DecodeDepth(texture2D(_ShadowMapTexture, shadow.xy));
  light *= shadow.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_SCREEN
  light *= texture2D(_ShadowMapTexture, uv).r;
#endif
  gl_FragColor = exp2(-vec4(_LightColor0.rgb * (light * 2.0), 0.0));
}
#endif
"
          Keywords { "DIRECTIONAL" "SHADOWS_DEPTH" }
        }
        SubProgram "gles " {
"!!GLES
#define DIRECTIONAL 1
#define SHADOWS_SCREEN 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
varying highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _glesMultiTexCoord0.xy;
  ray = _glesNormal;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _WorldSpaceCameraPos;
uniform mediump vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
varying highp vec2 uv;
varying highp vec3 ray;
void main() {
  mediump vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
  highp float depth = texture2D(_CameraDepthTexture, uv).r;
  highp vec3 world = _WorldSpaceCameraPos.xyz + ray / (_ZBufferParams.x * depth + _ZBufferParams.y);
#ifdef DIRECTIONAL
  highp float light = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#else
  highp vec4 lc = _LightMatrix0 * vec4(world, 1.0);
  highp float distanceSq = dot(lc.xyz, lc.xyz);
  highp float atten = step(distanceSq, 1.0) / (1.0 + 25.0 * distanceSq);
#ifdef SPOT
  highp vec2 cone = lc.xy / max(lc.w, 0.0001);
  atten *= step(0.0, lc.z) * step(max(abs(cone.x), abs(cone.y)), 0.5);
#endif
  highp float light = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz - world))) * atten;
#endif
#ifdef SHADOWS_DEPTH
  highp vec4 shadow = _World2Shadow * vec4(world, 1.0);
  highp float stored = DecodeDepth(texture2D(_ShadowMapTexture, shadow.xy));
  light *= shadow.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_SCREEN
  light *= texture2D(_ShadowMapTexture, uv).r;
#endif
  gl_FragColor = exp2(-vec4(_LightColor0.rgb * (light * 2.0), 0.0));
}
#endif
"
          Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
        }
        SubProgram "gles " {
"!!GLES
#define POINT 1
#define SHADOWS_OFF 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
varying highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _glesMultiTexCoord0.xy;
  ray = _glesNormal;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _WorldSpaceCameraPos;
uniform mediump vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
varying highp vec2 uv;
varying highp vec3 ray;
void main() {
  mediump vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
  highp float depth = texture2D(_CameraDepthTexture, uv).r;
  highp vec3 world = _WorldSpaceCameraPos.xyz + ray / (_ZBufferParams.x * depth + _ZBufferParams.y);
#ifdef DIRECTIONAL
  highp float light = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#else
  highp vec4 lc = _LightMatrix0 * vec4(world, 1.0);
  highp float distanceSq = dot(lc.xyz, lc.xyz);
  highp float atten = step(distanceSq, 1.0) / (1.0 + 25.0 * distanceSq);
#ifdef SPOT
  highp vec2 cone = lc.xy / max(lc.w, 0.0001);
  atten *= step(0.0, lc.z) * step(max(abs(cone.x), abs(cone.y)), 0.5);
#endif
  highp float light = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz - world))) * atten;
#endif
#ifdef SHADOWS_DEPTH
  highp vec4 shadow = _World2Shadow * vec4(world, 1.0);
  highp float stored = DecodeDepth(texture2D(_ShadowMapTexture, shadow.xy));
  light *= shadow.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_SCREEN
  light *= texture2D(_ShadowMapTexture, uv).r;
#endif
  gl_FragColor = exp2(-vec4(_LightColor0.rgb * (light * 2.0), 0.0));
}
#endif
"
          Keywords { "POINT" "SHADOWS_OFF" }
        }
        SubProgram "gles " {
"!!GLES
#define SPOT 1
#define SHADOWS_OFF 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
varying highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _glesMultiTexCoord0.xy;
  ray = _glesNormal;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _WorldSpaceCameraPos;
uniform mediump vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
varying highp vec2 uv;
varying highp vec3 ray;
void main() {
  mediump vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
  highp float depth = texture2D(_CameraDepthTexture, uv).r;
  highp vec3 world = _WorldSpaceCameraPos.xyz + ray / (_ZBufferParams.x * depth + _ZBufferParams.y);
#ifdef DIRECTIONAL
  highp float light = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#else
  highp vec4 lc = _LightMatrix0 * vec4(world, 1.0);
  highp float distanceSq = dot(lc.xyz, lc.xyz);
  highp float atten = step(distanceSq, 1.0) / (1.0 + 25.0 * distanceSq);
#ifdef SPOT
  highp vec2 cone = lc.xy / max(lc.w, 0.0001);
  atten *= step(0.0, lc.z) * step(max(abs(cone.x), abs(cone.y)), 0.5);
#endif
  highp float light = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz - world))) * atten;
#endif
#ifdef SHADOWS_DEPTH
  highp vec4 shadow = _World2Shadow * vec4(world, 1.0);
  highp float stored = DecodeDepth(texture2D(_ShadowMapTexture, shadow.xy));
  light *= shadow.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_SCREEN
  light *= texture2D(_ShadowMapTexture, uv).r;
#endif
  gl_FragColor = exp2(-vec4(_LightColor0.rgb * (light * 2.0), 0.0));
}
#endif
"
          Keywords { "SPOT" "SHADOWS_OFF" }
        }
      }
    }
  }
  Fallback Off
}
