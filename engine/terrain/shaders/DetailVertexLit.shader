// Small detail meshes of the terrain (rocks, plants): lit, vertex coloured,
// fading out towards the detail distance; no wind.
// Each program holds the texts of both devices ("gles3 " for OpenGL ES 3.0,
// "gles " for 2.0) in one subshader; each device keeps the one it runs.
Shader "Hidden/TerrainEngine/Details/Vertexlit" {
  Properties {
    _MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
    _Cutoff ("Cutoff", Float) = 0.375
  }
  SubShader {
    Tags { "Queue" = "Geometry+200" "RenderType" = "Opaque" }
    Pass {
      Tags { "LightMode" = "ForwardBase" }
      Program "vp" {
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesColor;
in vec4 _glesMultiTexCoord0;
out highp vec2 uv;
out lowp vec4 color;
out mediump vec3 light;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform mediump vec4 orvex_SHAr;
uniform mediump vec4 orvex_SHAg;
uniform mediump vec4 orvex_SHAb;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _CameraPosition;
uniform highp vec4 _WaveAndDistance;
uniform lowp vec4 _WavingTint;
mediump vec3 Light(mediump vec3 n) {
  mediump vec4 n1 = vec4(n, 1.0);
  return vec3(dot(orvex_SHAr, n1), dot(orvex_SHAg, n1), dot(orvex_SHAb, n1)) +
         _LightColor0.rgb * (max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * 2.0);
}
// Sways the vertex by a weight (0 at the root) and tints it; fades it out towards the detail distance.
highp vec4 Wave(highp vec4 v, lowp float weight) {
  highp float phase = _WaveAndDistance.x * _WaveAndDistance.y * 6.2831 + dot(v.xz, vec2(0.37, 0.23));
  highp float sway = sin(phase) * _WaveAndDistance.z * 0.05 * weight;
  v.xz += vec2(sway, sway * 0.6);
  return v;
}
lowp float Fade(highp vec3 p) {
  highp vec3 d = p - _CameraPosition.xyz;
  return clamp(2.0 - 2.0 * dot(d, d) * _CameraPosition.w, 0.0, 1.0);
}
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _glesMultiTexCoord0.xy;
  color = vec4(_glesColor.rgb, Fade(_glesVertex.xyz));
  light = Light(normalize(mat3(_Object2World) * _glesNormal));
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
in highp vec2 uv;
in lowp vec4 color;
in mediump vec3 light;
uniform sampler2D _MainTex;
uniform lowp float _Cutoff;
void main() {
  lowp vec4 c = texture(_MainTex, uv) * color;
  if (c.a < _Cutoff)
    discard;
  _glesFragColor = vec4(c.rgb * light, 1.0);
}
#endif
"
        }
        SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
varying highp vec2 uv;
varying lowp vec4 color;
varying mediump vec3 light;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform mediump vec4 orvex_SHAr;
uniform mediump vec4 orvex_SHAg;
uniform mediump vec4 orvex_SHAb;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _CameraPosition;
uniform highp vec4 _WaveAndDistance;
uniform lowp vec4 _WavingTint;
mediump vec3 Light(mediump vec3 n) {
  mediump vec4 n1 = vec4(n, 1.0);
  return vec3(dot(orvex_SHAr, n1), dot(orvex_SHAg, n1), dot(orvex_SHAb, n1)) +
         _LightColor0.rgb * (max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * 2.0);
}
// Sways the vertex by a weight (0 at the root) and tints it; fades it out towards the detail distance.
highp vec4 Wave(highp vec4 v, lowp float weight) {
  highp float phase = _WaveAndDistance.x * _WaveAndDistance.y * 6.2831 + dot(v.xz, vec2(0.37, 0.23));
  highp float sway = sin(phase) * _WaveAndDistance.z * 0.05 * weight;
  v.xz += vec2(sway, sway * 0.6);
  return v;
}
lowp float Fade(highp vec3 p) {
  highp vec3 d = p - _CameraPosition.xyz;
  return clamp(2.0 - 2.0 * dot(d, d) * _CameraPosition.w, 0.0, 1.0);
}
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _glesMultiTexCoord0.xy;
  color = vec4(_glesColor.rgb, Fade(_glesVertex.xyz));
  light = Light(normalize(mat3(_Object2World) * _glesNormal));
}
#endif
#ifdef FRAGMENT
varying highp vec2 uv;
varying lowp vec4 color;
varying mediump vec3 light;
uniform sampler2D _MainTex;
uniform lowp float _Cutoff;
void main() {
  lowp vec4 c = texture2D(_MainTex, uv) * color;
  if (c.a < _Cutoff)
    discard;
  gl_FragColor = vec4(c.rgb * light, 1.0);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
