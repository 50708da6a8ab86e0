// The terrain's first splat pass: layers 0 to 3 blended by the channels of
// the first alpha texture, lit by the main directional light and ambient
// light. Further groups of four layers add themselves with the add pass.
// Each program holds the texts of both devices ("gles3 " for OpenGL ES 3.0,
// "gles " for 2.0) in one subshader; each device keeps the one it runs.
Shader "Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass" {
  Properties {
    _Control ("Control (RGBA)", 2D) = "red" {}
    _Splat3 ("Layer 3 (A)", 2D) = "white" {}
    _Splat2 ("Layer 2 (B)", 2D) = "white" {}
    _Splat1 ("Layer 1 (G)", 2D) = "white" {}
    _Splat0 ("Layer 0 (R)", 2D) = "white" {}
  }
  SubShader {
    Tags { "SplatCount" = "4" "Queue" = "Geometry-100" "RenderType" = "Opaque" }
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
out highp vec2 control;
out highp vec4 uv01;
out highp vec4 uv23;
out mediump vec3 light;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform mediump vec4 orvex_SHAr;
uniform mediump vec4 orvex_SHAg;
uniform mediump vec4 orvex_SHAb;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _Control_ST;
uniform highp vec4 _Splat0_ST;
uniform highp vec4 _Splat1_ST;
uniform highp vec4 _Splat2_ST;
uniform highp vec4 _Splat3_ST;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  mediump vec3 n = normalize(mat3(_Object2World) * _glesNormal);
  mediump vec4 n1 = vec4(n, 1.0);
  light = vec3(dot(orvex_SHAr, n1), dot(orvex_SHAg, n1), dot(orvex_SHAb, n1));
  light += _LightColor0.rgb * (max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * 2.0);
  highp vec2 uv = _glesMultiTexCoord0.xy;
  control = uv * _Control_ST.xy + _Control_ST.zw;
  uv01 = vec4(uv * _Splat0_ST.xy + _Splat0_ST.zw, uv * _Splat1_ST.xy + _Splat1_ST.zw);
  uv23 = vec4(uv * _Splat2_ST.xy + _Splat2_ST.zw, uv * _Splat3_ST.xy + _Splat3_ST.zw);
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
in highp vec2 control;
in highp vec4 uv01;
in highp vec4 uv23;
in mediump vec3 light;
uniform sampler2D _Control;
uniform sampler2D _Splat0;
uniform sampler2D _Splat1;
uniform sampler2D _Splat2;
uniform sampler2D _Splat3;
void main() {
  mediump vec4 w = texture(_Control, control);
  mediump vec3 albedo = w.r * texture(_Splat0, uv01.xy).rgb + w.g * texture(_Splat1, uv01.zw).rgb +
                        w.b * texture(_Splat2, uv23.xy).rgb + w.a * texture(_Splat3, uv23.zw).rgb;
  _glesFragColor = vec4(albedo * light, 1.0);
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
varying highp vec2 control;
varying highp vec4 uv01;
varying highp vec4 uv23;
varying mediump vec3 light;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform mediump vec4 orvex_SHAr;
uniform mediump vec4 orvex_SHAg;
uniform mediump vec4 orvex_SHAb;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _Control_ST;
uniform highp vec4 _Splat0_ST;
uniform highp vec4 _Splat1_ST;
uniform highp vec4 _Splat2_ST;
uniform highp vec4 _Splat3_ST;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  mediump vec3 n = normalize(mat3(_Object2World) * _glesNormal);
  mediump vec4 n1 = vec4(n, 1.0);
  light = vec3(dot(orvex_SHAr, n1), dot(orvex_SHAg, n1), dot(orvex_SHAb, n1));
  light += _LightColor0.rgb * (max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * 2.0);
  highp vec2 uv = _glesMultiTexCoord0.xy;
  control = uv * _Control_ST.xy + _Control_ST.zw;
  uv01 = vec4(uv * _Splat0_ST.xy + _Splat0_ST.zw, uv * _Splat1_ST.xy + _Splat1_ST.zw);
  uv23 = vec4(uv * _Splat2_ST.xy + _Splat2_ST.zw, uv * _Splat3_ST.xy + _Splat3_ST.zw);
}
#endif
#ifdef FRAGMENT
varying highp vec2 control;
varying highp vec4 uv01;
varying highp vec4 uv23;
varying mediump vec3 light;
uniform sampler2D _Control;
uniform sampler2D _Splat0;
uniform sampler2D _Splat1;
uniform sampler2D _Splat2;
uniform sampler2D _Splat3;
void main() {
  mediump vec4 w = texture2D(_Control, control);
  mediump vec3 albedo = w.r * texture2D(_Splat0, uv01.xy).rgb + w.g * texture2D(_Splat1, uv01.zw).rgb +
                        w.b * texture2D(_Splat2, uv23.xy).rgb + w.a * texture2D(_Splat3, uv23.zw).rgb;
  gl_FragColor = vec4(albedo * light, 1.0);
}
#endif
"
        }
      }
    }
  }
  Dependency "AddPassShader" = "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass"
  Dependency "BaseMapShader" = "Diffuse"
  Fallback Off
}
