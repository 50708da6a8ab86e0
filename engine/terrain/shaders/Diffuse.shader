// A texture times a colour, lit by the main directional light and ambient
// light. The terrain draws its distant patches with it, the base map as the
// texture, and falls back to it when its splat shaders are missing.
// Each program holds the texts of both devices ("gles3 " for OpenGL ES 3.0,
// "gles " for 2.0) in one subshader; each device keeps the one it runs.
Shader "Diffuse" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _MainTex ("Base (RGB)", 2D) = "white" {}
  }
  SubShader {
    Tags { "RenderType" = "Opaque" }
    Pass {
      Tags { "LightMode" = "ForwardBase" }
      Program "vp" {
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
out highp vec2 uv;
out mediump vec3 light;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform mediump vec4 orvex_SHAr;
uniform mediump vec4 orvex_SHAg;
uniform mediump vec4 orvex_SHAb;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _MainTex_ST;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  mediump vec3 n = normalize(mat3(_Object2World) * _glesNormal);
  mediump vec4 n1 = vec4(n, 1.0);
  light = vec3(dot(orvex_SHAr, n1), dot(orvex_SHAg, n1), dot(orvex_SHAb, n1));
  light += _LightColor0.rgb * (max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * 2.0);
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
in highp vec2 uv;
in mediump vec3 light;
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
void main() {
  lowp vec4 albedo = texture(_MainTex, uv) * _Color;
  _glesFragColor = vec4(albedo.rgb * light, albedo.a);
}
#endif
"
        }
        SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
varying highp vec2 uv;
varying mediump vec3 light;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform mediump vec4 orvex_SHAr;
uniform mediump vec4 orvex_SHAg;
uniform mediump vec4 orvex_SHAb;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _MainTex_ST;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  mediump vec3 n = normalize(mat3(_Object2World) * _glesNormal);
  mediump vec4 n1 = vec4(n, 1.0);
  light = vec3(dot(orvex_SHAr, n1), dot(orvex_SHAg, n1), dot(orvex_SHAb, n1));
  light += _LightColor0.rgb * (max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * 2.0);
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
varying highp vec2 uv;
varying mediump vec3 light;
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
void main() {
  lowp vec4 albedo = texture2D(_MainTex, uv) * _Color;
  gl_FragColor = vec4(albedo.rgb * light, albedo.a);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
