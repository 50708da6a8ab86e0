// The lit material shader: the colour lit by the main directional light (with
// its shadows), the additive lights, and ambient light with the remaining
// lights through spherical harmonics; spot and point lights darken what
// their shadow maps hide. It casts (plain depth, or the distance from a spot
// or point light over its range) and collects shadows. The
// pre-pass passes write world normals and read the light buffer back; the
// vertex pass lights per vertex with the device's fixed-function lights. Each
// pass holds the programs of both devices ("gles3 " for OpenGL ES 3.0, "gles "
// for 2.0) in one subshader: each device keeps only the ones it runs, so
// neither meets a subshader it cannot run.
Shader "Lit/Diffuse" {
  Properties { _Color ("Colour", Color) = (1, 1, 1, 1) }
  SubShader {
    Tags { "RenderType" = "Opaque" }
    Pass {
      Name "FORWARD"
      Tags { "LightMode" = "ForwardBase" }
      Program "vp" {
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#define SHADOWS_OFF 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform mediump vec4 orvex_SHAr;
uniform mediump vec4 orvex_SHAg;
uniform mediump vec4 orvex_SHAb;
uniform mediump vec4 orvex_SHBr;
uniform mediump vec4 orvex_SHBg;
uniform mediump vec4 orvex_SHBb;
uniform mediump vec4 orvex_SHC;
out mediump vec3 vAmbient;
out mediump float vNdotL;
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
out highp vec4 vShadow;
#endif
#ifdef SHADOWS_SCREEN
out highp vec4 vScreen;
#endif
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvex_4LightPosX0;
uniform highp vec4 orvex_4LightPosY0;
uniform highp vec4 orvex_4LightPosZ0;
uniform mediump vec4 orvex_4LightAtten0;
uniform mediump vec4 orvex_LightColor0;
uniform mediump vec4 orvex_LightColor1;
uniform mediump vec4 orvex_LightColor2;
uniform mediump vec4 orvex_LightColor3;
#endif
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  mediump vec3 n = normalize(mat3(_Object2World) * _glesNormal);
  mediump vec4 n1 = vec4(n, 1.0);
  mediump vec4 nb = n.xyzz * n.yzzx;
  vAmbient = vec3(dot(orvex_SHAr, n1), dot(orvex_SHAg, n1), dot(orvex_SHAb, n1));
  vAmbient += vec3(dot(orvex_SHBr, nb), dot(orvex_SHBg, nb), dot(orvex_SHBb, nb));
  vAmbient += orvex_SHC.rgb * (n.x * n.x - n.y * n.y);
  vNdotL = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#ifdef VERTEXLIGHT_ON
  highp vec3 world = (_Object2World * _glesVertex).xyz;
  highp vec4 toX = orvex_4LightPosX0 - world.x;
  highp vec4 toY = orvex_4LightPosY0 - world.y;
  highp vec4 toZ = orvex_4LightPosZ0 - world.z;
  highp vec4 lengthSq = max(toX * toX + toY * toY + toZ * toZ, vec4(0.000001));
  mediump vec4 ndotl = max(vec4(0.0), (toX * n.x + toY * n.y + toZ * n.z) * inversesqrt(lengthSq));
  mediump vec4 diffuse = ndotl / (1.0 + lengthSq * orvex_4LightAtten0);
  vAmbient += orvex_LightColor0.rgb * diffuse.x + orvex_LightColor1.rgb * diffuse.y +
              orvex_LightColor2.rgb * diffuse.z + orvex_LightColor3.rgb * diffuse.w;
#endif
#ifdef SHADOWS_DEPTH
  vShadow = _World2Shadow * (_Object2World * _glesVertex);
#endif
#ifdef SHADOWS_SCREEN
  vScreen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
#endif
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
in mediump vec3 vAmbient;
in mediump float vNdotL;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
in highp vec4 vShadow;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_SCREEN
in highp vec4 vScreen;
#endif
void main() {
  lowp float atten = 1.0;
#ifdef SHADOWS_DEPTH
  highp float stored = DecodeDepth(texture(_ShadowMapTexture, vShadow.xy));
  atten = vShadow.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_SCREEN
  atten = texture(_ShadowMapTexture, vScreen.xy / vScreen.w).r;
#endif
  _glesFragColor = vec4(_Color.rgb * (vAmbient + _LightColor0.rgb * (vNdotL * atten * 2.0)), _Color.a);
}
#endif
"
          Keywords { "SHADOWS_OFF" }
        }
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#define SHADOWS_DEPTH 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform mediump vec4 orvex_SHAr;
uniform mediump vec4 orvex_SHAg;
uniform mediump vec4 orvex_SHAb;
uniform mediump vec4 orvex_SHBr;
uniform mediump vec4 orvex_SHBg;
uniform mediump vec4 orvex_SHBb;
uniform mediump vec4 orvex_SHC;
out mediump vec3 vAmbient;
out mediump float vNdotL;
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
out highp vec4 vShadow;
#endif
#ifdef SHADOWS_SCREEN
out highp vec4 vScreen;
#endif
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvex_4LightPosX0;
uniform highp vec4 orvex_4LightPosY0;
uniform highp vec4 orvex_4LightPosZ0;
uniform mediump vec4 orvex_4LightAtten0;
uniform mediump vec4 orvex_LightColor0;
uniform mediump vec4 orvex_LightColor1;
uniform mediump vec4 orvex_LightColor2;
uniform mediump vec4 orvex_LightColor3;
#endif
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  mediump vec3 n = normalize(mat3(_Object2World) * _glesNormal);
  mediump vec4 n1 = vec4(n, 1.0);
  mediump vec4 nb = n.xyzz * n.yzzx;
  vAmbient = vec3(dot(orvex_SHAr, n1), dot(orvex_SHAg, n1), dot(orvex_SHAb, n1));
  vAmbient += vec3(dot(orvex_SHBr, nb), dot(orvex_SHBg, nb), dot(orvex_SHBb, nb));
  vAmbient += orvex_SHC.rgb * (n.x * n.x - n.y * n.y);
  vNdotL = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#ifdef VERTEXLIGHT_ON
  highp vec3 world = (_Object2World * _glesVertex).xyz;
  highp vec4 toX = orvex_4LightPosX0 - world.x;
  highp vec4 toY = orvex_4LightPosY0 - world.y;
  highp vec4 toZ = orvex_4LightPosZ0 - world.z;
  highp vec4 lengthSq = max(toX * toX + toY * toY + toZ * toZ, vec4(0.000001));
  mediump vec4 ndotl = max(vec4(0.0), (toX * n.x + toY * n.y + toZ * n.z) * inversesqrt(lengthSq));
  mediump vec4 diffuse = ndotl / (1.0 + lengthSq * orvex_4LightAtten0);
  vAmbient += orvex_LightColor0.rgb * diffuse.x + orvex_LightColor1.rgb * diffuse.y +
              orvex_LightColor2.rgb * diffuse.z + orvex_LightColor3.rgb * diffuse.w;
#endif
#ifdef SHADOWS_DEPTH
  vShadow = _World2Shadow * (_Object2World * _glesVertex);
#endif
#ifdef SHADOWS_SCREEN
  vScreen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
#endif
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
in mediump vec3 vAmbient;
in mediump float vNdotL;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
in highp vec4 vShadow;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_SCREEN
in highp vec4 vScreen;
#endif
void main() {
  lowp float atten = 1.0;
#ifdef SHADOWS_DEPTH
  highp float stored = DecodeDepth(texture(_ShadowMapTexture, vShadow.xy));
  atten = vShadow.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_SCREEN
  atten = texture(_ShadowMapTexture, vScreen.xy / vScreen.w).r;
#endif
  _glesFragColor = vec4(_Color.rgb * (vAmbient + _LightColor0.rgb * (vNdotL * atten * 2.0)), _Color.a);
}
#endif
"
          Keywords { "SHADOWS_DEPTH" }
        }
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#define SHADOWS_SCREEN 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform mediump vec4 orvex_SHAr;
uniform mediump vec4 orvex_SHAg;
uniform mediump vec4 orvex_SHAb;
uniform mediump vec4 orvex_SHBr;
uniform mediump vec4 orvex_SHBg;
uniform mediump vec4 orvex_SHBb;
uniform mediump vec4 orvex_SHC;
out mediump vec3 vAmbient;
out mediump float vNdotL;
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
out highp vec4 vShadow;
#endif
#ifdef SHADOWS_SCREEN
out highp vec4 vScreen;
#endif
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvex_4LightPosX0;
uniform highp vec4 orvex_4LightPosY0;
uniform highp vec4 orvex_4LightPosZ0;
uniform mediump vec4 orvex_4LightAtten0;
uniform mediump vec4 orvex_LightColor0;
uniform mediump vec4 orvex_LightColor1;
uniform mediump vec4 orvex_LightColor2;
uniform mediump vec4 orvex_LightColor3;
#endif
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  mediump vec3 n = normalize(mat3(_Object2World) * _glesNormal);
  mediump vec4 n1 = vec4(n, 1.0);
  mediump vec4 nb = n.xyzz * n.yzzx;
  vAmbient = vec3(dot(orvex_SHAr, n1), dot(orvex_SHAg, n1), dot(orvex_SHAb, n1));
  vAmbient += vec3(dot(orvex_SHBr, nb), dot(orvex_SHBg, nb), dot(orvex_SHBb, nb));
  vAmbient += orvex_SHC.rgb * (n.x * n.x - n.y * n.y);
  vNdotL = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#ifdef VERTEXLIGHT_ON
  highp vec3 world = (_Object2World * _glesVertex).xyz;
  highp vec4 toX = orvex_4LightPosX0 - world.x;
  highp vec4 toY = orvex_4LightPosY0 - world.y;
  highp vec4 toZ = orvex_4LightPosZ0 - world.z;
  highp vec4 lengthSq = max(toX * toX + toY * toY + toZ * toZ, vec4(0.000001));
  mediump vec4 ndotl = max(vec4(0.0), (toX * n.x + toY * n.y + toZ * n.z) * inversesqrt(lengthSq));
  mediump vec4 diffuse = ndotl / (1.0 + lengthSq * orvex_4LightAtten0);
  vAmbient += orvex_LightColor0.rgb * diffuse.x + orvex_LightColor1.rgb * diffuse.y +
              orvex_LightColor2.rgb * diffuse.z + orvex_LightColor3.rgb * diffuse.w;
#endif
#ifdef SHADOWS_DEPTH
  vShadow = _World2Shadow * (_Object2World * _glesVertex);
#endif
#ifdef SHADOWS_SCREEN
  vScreen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
#endif
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
in mediump vec3 vAmbient;
in mediump float vNdotL;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
in highp vec4 vShadow;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_SCREEN
in highp vec4 vScreen;
#endif
void main() {
  lowp float atten = 1.0;
#ifdef SHADOWS_DEPTH
  highp float stored = DecodeDepth(texture(_ShadowMapTexture, vShadow.xy));
  atten = vShadow.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_SCREEN
  atten = texture(_ShadowMapTexture, vScreen.xy / vScreen.w).r;
#endif
  _glesFragColor = vec4(_Color.rgb * (vAmbient + _LightColor0.rgb * (vNdotL * atten * 2.0)), _Color.a);
}
#endif
"
          Keywords { "SHADOWS_SCREEN" }
        }
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#define SHADOWS_OFF 1
#define VERTEXLIGHT_ON 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform mediump vec4 orvex_SHAr;
uniform mediump vec4 orvex_SHAg;
uniform mediump vec4 orvex_SHAb;
uniform mediump vec4 orvex_SHBr;
uniform mediump vec4 orvex_SHBg;
uniform mediump vec4 orvex_SHBb;
uniform mediump vec4 orvex_SHC;
out mediump vec3 vAmbient;
out mediump float vNdotL;
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
out highp vec4 vShadow;
#endif
#ifdef SHADOWS_SCREEN
out highp vec4 vScreen;
#endif
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvex_4LightPosX0;
uniform highp vec4 orvex_4LightPosY0;
uniform highp vec4 orvex_4LightPosZ0;
uniform mediump vec4 orvex_4LightAtten0;
uniform mediump vec4 orvex_LightColor0;
uniform mediump vec4 orvex_LightColor1;
uniform mediump vec4 orvex_LightColor2;
uniform mediump vec4 orvex_LightColor3;
#endif
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  mediump vec3 n = normalize(mat3(_Object2World) * _glesNormal);
  mediump vec4 n1 = vec4(n, 1.0);
  mediump vec4 nb = n.xyzz * n.yzzx;
  vAmbient = vec3(dot(orvex_SHAr, n1), dot(orvex_SHAg, n1), dot(orvex_SHAb, n1));
  vAmbient += vec3(dot(orvex_SHBr, nb), dot(orvex_SHBg, nb), dot(orvex_SHBb, nb));
  vAmbient += orvex_SHC.rgb * (n.x * n.x - n.y * n.y);
  vNdotL = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#ifdef VERTEXLIGHT_ON
  highp vec3 world = (_Object2World * _glesVertex).xyz;
  highp vec4 toX = orvex_4LightPosX0 - world.x;
  highp vec4 toY = orvex_4LightPosY0 - world.y;
  highp vec4 toZ = orvex_4LightPosZ0 - world.z;
  highp vec4 lengthSq = max(toX * toX + toY * toY + toZ * toZ, vec4(0.000001));
  mediump vec4 ndotl = max(vec4(0.0), (toX * n.x + toY * n.y + toZ * n.z) * inversesqrt(lengthSq));
  mediump vec4 diffuse = ndotl / (1.0 + lengthSq * orvex_4LightAtten0);
  vAmbient += orvex_LightColor0.rgb * diffuse.x + orvex_LightColor1.rgb * diffuse.y +
              orvex_LightColor2.rgb * diffuse.z + orvex_LightColor3.rgb * diffuse.w;
#endif
#ifdef SHADOWS_DEPTH
  vShadow = _World2Shadow * (_Object2World * _glesVertex);
#endif
#ifdef SHADOWS_SCREEN
  vScreen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
#endif
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
in mediump vec3 vAmbient;
in mediump float vNdotL;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
in highp vec4 vShadow;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_SCREEN
in highp vec4 vScreen;
#endif
void main() {
  lowp float atten = 1.0;
#ifdef SHADOWS_DEPTH
  highp float stored = DecodeDepth(texture(_ShadowMapTexture, vShadow.xy));
  atten = vShadow.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_SCREEN
  atten = texture(_ShadowMapTexture, vScreen.xy / vScreen.w).r;
#endif
  _glesFragColor = vec4(_Color.rgb * (vAmbient + _LightColor0.rgb * (vNdotL * atten * 2.0)), _Color.a);
}
#endif
"
          Keywords { "SHADOWS_OFF" "VERTEXLIGHT_ON" }
        }
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#define SHADOWS_DEPTH 1
#define VERTEXLIGHT_ON 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform mediump vec4 orvex_SHAr;
uniform mediump vec4 orvex_SHAg;
uniform mediump vec4 orvex_SHAb;
uniform mediump vec4 orvex_SHBr;
uniform mediump vec4 orvex_SHBg;
uniform mediump vec4 orvex_SHBb;
uniform mediump vec4 orvex_SHC;
out mediump vec3 vAmbient;
out mediump float vNdotL;
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
out highp vec4 vShadow;
#endif
#ifdef SHADOWS_SCREEN
out highp vec4 vScreen;
#endif
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvex_4LightPosX0;
uniform highp vec4 orvex_4LightPosY0;
uniform highp vec4 orvex_4LightPosZ0;
uniform mediump vec4 orvex_4LightAtten0;
uniform mediump vec4 orvex_LightColor0;
uniform mediump vec4 orvex_LightColor1;
uniform mediump vec4 orvex_LightColor2;
uniform mediump vec4 orvex_LightColor3;
#endif
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  mediump vec3 n = normalize(mat3(_Object2World) * _glesNormal);
  mediump vec4 n1 = vec4(n, 1.0);
  mediump vec4 nb = n.xyzz * n.yzzx;
  vAmbient = vec3(dot(orvex_SHAr, n1), dot(orvex_SHAg, n1), dot(orvex_SHAb, n1));
  vAmbient += vec3(dot(orvex_SHBr, nb), dot(orvex_SHBg, nb), dot(orvex_SHBb, nb));
  vAmbient += orvex_SHC.rgb * (n.x * n.x - n.y * n.y);
  vNdotL = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#ifdef VERTEXLIGHT_ON
  highp vec3 world = (_Object2World * _glesVertex).xyz;
  highp vec4 toX = orvex_4LightPosX0 - world.x;
  highp vec4 toY = orvex_4LightPosY0 - world.y;
  highp vec4 toZ = orvex_4LightPosZ0 - world.z;
  highp vec4 lengthSq = max(toX * toX + toY * toY + toZ * toZ, vec4(0.000001));
  mediump vec4 ndotl = max(vec4(0.0), (toX * n.x + toY * n.y + toZ * n.z) * inversesqrt(lengthSq));
  mediump vec4 diffuse = ndotl / (1.0 + lengthSq * orvex_4LightAtten0);
  vAmbient += orvex_LightColor0.rgb * diffuse.x + orvex_LightColor1.rgb * diffuse.y +
              orvex_LightColor2.rgb * diffuse.z + orvex_LightColor3.rgb * diffuse.w;
#endif
#ifdef SHADOWS_DEPTH
  vShadow = _World2Shadow * (_Object2World * _glesVertex);
#endif
#ifdef SHADOWS_SCREEN
  vScreen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
#endif
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
in mediump vec3 vAmbient;
in mediump float vNdotL;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
in highp vec4 vShadow;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_SCREEN
in highp vec4 vScreen;
#endif
void main() {
  lowp float atten = 1.0;
#ifdef SHADOWS_DEPTH
  highp float stored = DecodeDepth(texture(_ShadowMapTexture, vShadow.xy));
  atten = vShadow.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_SCREEN
  atten = texture(_ShadowMapTexture, vScreen.xy / vScreen.w).r;
#endif
  _glesFragColor = vec4(_Color.rgb * (vAmbient + _LightColor0.rgb * (vNdotL * atten * 2.0)), _Color.a);
}
#endif
"
          Keywords { "SHADOWS_DEPTH" "VERTEXLIGHT_ON" }
        }
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#define SHADOWS_SCREEN 1
#define VERTEXLIGHT_ON 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform mediump vec4 orvex_SHAr;
uniform mediump vec4 orvex_SHAg;
uniform mediump vec4 orvex_SHAb;
uniform mediump vec4 orvex_SHBr;
uniform mediump vec4 orvex_SHBg;
uniform mediump vec4 orvex_SHBb;
uniform mediump vec4 orvex_SHC;
out mediump vec3 vAmbient;
out mediump float vNdotL;
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
out highp vec4 vShadow;
#endif
#ifdef SHADOWS_SCREEN
out highp vec4 vScreen;
#endif
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvex_4LightPosX0;
uniform highp vec4 orvex_4LightPosY0;
uniform highp vec4 orvex_4LightPosZ0;
uniform mediump vec4 orvex_4LightAtten0;
uniform mediump vec4 orvex_LightColor0;
uniform mediump vec4 orvex_LightColor1;
uniform mediump vec4 orvex_LightColor2;
uniform mediump vec4 orvex_LightColor3;
#endif
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  mediump vec3 n = normalize(mat3(_Object2World) * _glesNormal);
  mediump vec4 n1 = vec4(n, 1.0);
  mediump vec4 nb = n.xyzz * n.yzzx;
  vAmbient = vec3(dot(orvex_SHAr, n1), dot(orvex_SHAg, n1), dot(orvex_SHAb, n1));
  vAmbient += vec3(dot(orvex_SHBr, nb), dot(orvex_SHBg, nb), dot(orvex_SHBb, nb));
  vAmbient += orvex_SHC.rgb * (n.x * n.x - n.y * n.y);
  vNdotL = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#ifdef VERTEXLIGHT_ON
  highp vec3 world = (_Object2World * _glesVertex).xyz;
  highp vec4 toX = orvex_4LightPosX0 - world.x;
  highp vec4 toY = orvex_4LightPosY0 - world.y;
  highp vec4 toZ = orvex_4LightPosZ0 - world.z;
  highp vec4 lengthSq = max(toX * toX + toY * toY + toZ * toZ, vec4(0.000001));
  mediump vec4 ndotl = max(vec4(0.0), (toX * n.x + toY * n.y + toZ * n.z) * inversesqrt(lengthSq));
  mediump vec4 diffuse = ndotl / (1.0 + lengthSq * orvex_4LightAtten0);
  vAmbient += orvex_LightColor0.rgb * diffuse.x + orvex_LightColor1.rgb * diffuse.y +
              orvex_LightColor2.rgb * diffuse.z + orvex_LightColor3.rgb * diffuse.w;
#endif
#ifdef SHADOWS_DEPTH
  vShadow = _World2Shadow * (_Object2World * _glesVertex);
#endif
#ifdef SHADOWS_SCREEN
  vScreen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
#endif
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
in mediump vec3 vAmbient;
in mediump float vNdotL;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
in highp vec4 vShadow;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_SCREEN
in highp vec4 vScreen;
#endif
void main() {
  lowp float atten = 1.0;
#ifdef SHADOWS_DEPTH
  highp float stored = DecodeDepth(texture(_ShadowMapTexture, vShadow.xy));
  atten = vShadow.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_SCREEN
  atten = texture(_ShadowMapTexture, vScreen.xy / vScreen.w).r;
#endif
  _glesFragColor = vec4(_Color.rgb * (vAmbient + _LightColor0.rgb * (vNdotL * atten * 2.0)), _Color.a);
}
#endif
"
          Keywords { "SHADOWS_SCREEN" "VERTEXLIGHT_ON" }
        }
        SubProgram "gles " {
"!!GLES
#define SHADOWS_OFF 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform mediump vec4 orvex_SHAr;
uniform mediump vec4 orvex_SHAg;
uniform mediump vec4 orvex_SHAb;
uniform mediump vec4 orvex_SHBr;
uniform mediump vec4 orvex_SHBg;
uniform mediump vec4 orvex_SHBb;
uniform mediump vec4 orvex_SHC;
varying mediump vec3 vAmbient;
varying mediump float vNdotL;
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
varying highp vec4 vShadow;
#endif
#ifdef SHADOWS_SCREEN
varying highp vec4 vScreen;
#endif
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvex_4LightPosX0;
uniform highp vec4 orvex_4LightPosY0;
uniform highp vec4 orvex_4LightPosZ0;
uniform mediump vec4 orvex_4LightAtten0;
uniform mediump vec4 orvex_LightColor0;
uniform mediump vec4 orvex_LightColor1;
uniform mediump vec4 orvex_LightColor2;
uniform mediump vec4 orvex_LightColor3;
#endif
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  mediump vec3 n = normalize(mat3(_Object2World) * _glesNormal);
  mediump vec4 n1 = vec4(n, 1.0);
  mediump vec4 nb = n.xyzz * n.yzzx;
  vAmbient = vec3(dot(orvex_SHAr, n1), dot(orvex_SHAg, n1), dot(orvex_SHAb, n1));
  vAmbient += vec3(dot(orvex_SHBr, nb), dot(orvex_SHBg, nb), dot(orvex_SHBb, nb));
  vAmbient += orvex_SHC.rgb * (n.x * n.x - n.y * n.y);
  vNdotL = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#ifdef VERTEXLIGHT_ON
  highp vec3 world = (_Object2World * _glesVertex).xyz;
  highp vec4 toX = orvex_4LightPosX0 - world.x;
  highp vec4 toY = orvex_4LightPosY0 - world.y;
  highp vec4 toZ = orvex_4LightPosZ0 - world.z;
  highp vec4 lengthSq = max(toX * toX + toY * toY + toZ * toZ, vec4(0.000001));
  mediump vec4 ndotl = max(vec4(0.0), (toX * n.x + toY * n.y + toZ * n.z) * inversesqrt(lengthSq));
  mediump vec4 diffuse = ndotl / (1.0 + lengthSq * orvex_4LightAtten0);
  vAmbient += orvex_LightColor0.rgb * diffuse.x + orvex_LightColor1.rgb * diffuse.y +
              orvex_LightColor2.rgb * diffuse.z + orvex_LightColor3.rgb * diffuse.w;
#endif
#ifdef SHADOWS_DEPTH
  vShadow = _World2Shadow * (_Object2World * _glesVertex);
#endif
#ifdef SHADOWS_SCREEN
  vScreen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
#endif
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
varying mediump vec3 vAmbient;
varying mediump float vNdotL;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
varying highp vec4 vShadow;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_SCREEN
varying highp vec4 vScreen;
#endif
void main() {
  lowp float atten = 1.0;
#ifdef SHADOWS_DEPTH
  highp float stored = DecodeDepth(texture2D(_ShadowMapTexture, vShadow.xy));
  atten = vShadow.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_SCREEN
  atten = texture2D(_ShadowMapTexture, vScreen.xy / vScreen.w).r;
#endif
  gl_FragColor = vec4(_Color.rgb * (vAmbient + _LightColor0.rgb * (vNdotL * atten * 2.0)), _Color.a);
}
#endif
"
          Keywords { "SHADOWS_OFF" }
        }
        SubProgram "gles " {
"!!GLES
#define SHADOWS_DEPTH 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform mediump vec4 orvex_SHAr;
uniform mediump vec4 orvex_SHAg;
uniform mediump vec4 orvex_SHAb;
uniform mediump vec4 orvex_SHBr;
uniform mediump vec4 orvex_SHBg;
uniform mediump vec4 orvex_SHBb;
uniform mediump vec4 orvex_SHC;
varying mediump vec3 vAmbient;
varying mediump float vNdotL;
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
varying highp vec4 vShadow;
#endif
#ifdef SHADOWS_SCREEN
varying highp vec4 vScreen;
#endif
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvex_4LightPosX0;
uniform highp vec4 orvex_4LightPosY0;
uniform highp vec4 orvex_4LightPosZ0;
uniform mediump vec4 orvex_4LightAtten0;
uniform mediump vec4 orvex_LightColor0;
uniform mediump vec4 orvex_LightColor1;
uniform mediump vec4 orvex_LightColor2;
uniform mediump vec4 orvex_LightColor3;
#endif
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  mediump vec3 n = normalize(mat3(_Object2World) * _glesNormal);
  mediump vec4 n1 = vec4(n, 1.0);
  mediump vec4 nb = n.xyzz * n.yzzx;
  vAmbient = vec3(dot(orvex_SHAr, n1), dot(orvex_SHAg, n1), dot(orvex_SHAb, n1));
  vAmbient += vec3(dot(orvex_SHBr, nb), dot(orvex_SHBg, nb), dot(orvex_SHBb, nb));
  vAmbient += orvex_SHC.rgb * (n.x * n.x - n.y * n.y);
  vNdotL = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#ifdef VERTEXLIGHT_ON
  highp vec3 world = (_Object2World * _glesVertex).xyz;
  highp vec4 toX = orvex_4LightPosX0 - world.x;
  highp vec4 toY = orvex_4LightPosY0 - world.y;
  highp vec4 toZ = orvex_4LightPosZ0 - world.z;
  highp vec4 lengthSq = max(toX * toX + toY * toY + toZ * toZ, vec4(0.000001));
  mediump vec4 ndotl = max(vec4(0.0), (toX * n.x + toY * n.y + toZ * n.z) * inversesqrt(lengthSq));
  mediump vec4 diffuse = ndotl / (1.0 + lengthSq * orvex_4LightAtten0);
  vAmbient += orvex_LightColor0.rgb * diffuse.x + orvex_LightColor1.rgb * diffuse.y +
              orvex_LightColor2.rgb * diffuse.z + orvex_LightColor3.rgb * diffuse.w;
#endif
#ifdef SHADOWS_DEPTH
  vShadow = _World2Shadow * (_Object2World * _glesVertex);
#endif
#ifdef SHADOWS_SCREEN
  vScreen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
#endif
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
varying mediump vec3 vAmbient;
varying mediump float vNdotL;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
varying highp vec4 vShadow;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_SCREEN
varying highp vec4 vScreen;
#endif
void main() {
  lowp float atten = 1.0;
#ifdef SHADOWS_DEPTH
  highp float stored = DecodeDepth(texture2D(_ShadowMapTexture, vShadow.xy));
  atten = vShadow.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_SCREEN
  atten = texture2D(_ShadowMapTexture, vScreen.xy / vScreen.w).r;
#endif
  gl_FragColor = vec4(_Color.rgb * (vAmbient + _LightColor0.rgb * (vNdotL * atten * 2.0)), _Color.a);
}
#endif
"
          Keywords { "SHADOWS_DEPTH" }
        }
        SubProgram "gles " {
"!!GLES
#define SHADOWS_SCREEN 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform mediump vec4 orvex_SHAr;
uniform mediump vec4 orvex_SHAg;
uniform mediump vec4 orvex_SHAb;
uniform mediump vec4 orvex_SHBr;
uniform mediump vec4 orvex_SHBg;
uniform mediump vec4 orvex_SHBb;
uniform mediump vec4 orvex_SHC;
varying mediump vec3 vAmbient;
varying mediump float vNdotL;
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
varying highp vec4 vShadow;
#endif
#ifdef SHADOWS_SCREEN
varying highp vec4 vScreen;
#endif
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvex_4LightPosX0;
uniform highp vec4 orvex_4LightPosY0;
uniform highp vec4 orvex_4LightPosZ0;
uniform mediump vec4 orvex_4LightAtten0;
uniform mediump vec4 orvex_LightColor0;
uniform mediump vec4 orvex_LightColor1;
uniform mediump vec4 orvex_LightColor2;
uniform mediump vec4 orvex_LightColor3;
#endif
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  mediump vec3 n = normalize(mat3(_Object2World) * _glesNormal);
  mediump vec4 n1 = vec4(n, 1.0);
  mediump vec4 nb = n.xyzz * n.yzzx;
  vAmbient = vec3(dot(orvex_SHAr, n1), dot(orvex_SHAg, n1), dot(orvex_SHAb, n1));
  vAmbient += vec3(dot(orvex_SHBr, nb), dot(orvex_SHBg, nb), dot(orvex_SHBb, nb));
  vAmbient += orvex_SHC.rgb * (n.x * n.x - n.y * n.y);
  vNdotL = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#ifdef VERTEXLIGHT_ON
  highp vec3 world = (_Object2World * _glesVertex).xyz;
  highp vec4 toX = orvex_4LightPosX0 - world.x;
  highp vec4 toY = orvex_4LightPosY0 - world.y;
  highp vec4 toZ = orvex_4LightPosZ0 - world.z;
  highp vec4 lengthSq = max(toX * toX + toY * toY + toZ * toZ, vec4(0.000001));
  mediump vec4 ndotl = max(vec4(0.0), (toX * n.x + toY * n.y + toZ * n.z) * inversesqrt(lengthSq));
  mediump vec4 diffuse = ndotl / (1.0 + lengthSq * orvex_4LightAtten0);
  vAmbient += orvex_LightColor0.rgb * diffuse.x + orvex_LightColor1.rgb * diffuse.y +
              orvex_LightColor2.rgb * diffuse.z + orvex_LightColor3.rgb * diffuse.w;
#endif
#ifdef SHADOWS_DEPTH
  vShadow = _World2Shadow * (_Object2World * _glesVertex);
#endif
#ifdef SHADOWS_SCREEN
  vScreen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
#endif
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
varying mediump vec3 vAmbient;
varying mediump float vNdotL;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
varying highp vec4 vShadow;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_SCREEN
varying highp vec4 vScreen;
#endif
void main() {
  lowp float atten = 1.0;
#ifdef SHADOWS_DEPTH
  highp float stored = DecodeDepth(texture2D(_ShadowMapTexture, vShadow.xy));
  atten = vShadow.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_SCREEN
  atten = texture2D(_ShadowMapTexture, vScreen.xy / vScreen.w).r;
#endif
  gl_FragColor = vec4(_Color.rgb * (vAmbient + _LightColor0.rgb * (vNdotL * atten * 2.0)), _Color.a);
}
#endif
"
          Keywords { "SHADOWS_SCREEN" }
        }
        SubProgram "gles " {
"!!GLES
#define SHADOWS_OFF 1
#define VERTEXLIGHT_ON 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform mediump vec4 orvex_SHAr;
uniform mediump vec4 orvex_SHAg;
uniform mediump vec4 orvex_SHAb;
uniform mediump vec4 orvex_SHBr;
uniform mediump vec4 orvex_SHBg;
uniform mediump vec4 orvex_SHBb;
uniform mediump vec4 orvex_SHC;
varying mediump vec3 vAmbient;
varying mediump float vNdotL;
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
varying highp vec4 vShadow;
#endif
#ifdef SHADOWS_SCREEN
varying highp vec4 vScreen;
#endif
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvex_4LightPosX0;
uniform highp vec4 orvex_4LightPosY0;
uniform highp vec4 orvex_4LightPosZ0;
uniform mediump vec4 orvex_4LightAtten0;
uniform mediump vec4 orvex_LightColor0;
uniform mediump vec4 orvex_LightColor1;
uniform mediump vec4 orvex_LightColor2;
uniform mediump vec4 orvex_LightColor3;
#endif
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  mediump vec3 n = normalize(mat3(_Object2World) * _glesNormal);
  mediump vec4 n1 = vec4(n, 1.0);
  mediump vec4 nb = n.xyzz * n.yzzx;
  vAmbient = vec3(dot(orvex_SHAr, n1), dot(orvex_SHAg, n1), dot(orvex_SHAb, n1));
  vAmbient += vec3(dot(orvex_SHBr, nb), dot(orvex_SHBg, nb), dot(orvex_SHBb, nb));
  vAmbient += orvex_SHC.rgb * (n.x * n.x - n.y * n.y);
  vNdotL = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#ifdef VERTEXLIGHT_ON
  highp vec3 world = (_Object2World * _glesVertex).xyz;
  highp vec4 toX = orvex_4LightPosX0 - world.x;
  highp vec4 toY = orvex_4LightPosY0 - world.y;
  highp vec4 toZ = orvex_4LightPosZ0 - world.z;
  highp vec4 lengthSq = max(toX * toX + toY * toY + toZ * toZ, vec4(0.000001));
  mediump vec4 ndotl = max(vec4(0.0), (toX * n.x + toY * n.y + toZ * n.z) * inversesqrt(lengthSq));
  mediump vec4 diffuse = ndotl / (1.0 + lengthSq * orvex_4LightAtten0);
  vAmbient += orvex_LightColor0.rgb * diffuse.x + orvex_LightColor1.rgb * diffuse.y +
              orvex_LightColor2.rgb * diffuse.z + orvex_LightColor3.rgb * diffuse.w;
#endif
#ifdef SHADOWS_DEPTH
  vShadow = _World2Shadow * (_Object2World * _glesVertex);
#endif
#ifdef SHADOWS_SCREEN
  vScreen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
#endif
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
varying mediump vec3 vAmbient;
varying mediump float vNdotL;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
varying highp vec4 vShadow;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_SCREEN
varying highp vec4 vScreen;
#endif
void main() {
  lowp float atten = 1.0;
#ifdef SHADOWS_DEPTH
  highp float stored = DecodeDepth(texture2D(_ShadowMapTexture, vShadow.xy));
  atten = vShadow.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_SCREEN
  atten = texture2D(_ShadowMapTexture, vScreen.xy / vScreen.w).r;
#endif
  gl_FragColor = vec4(_Color.rgb * (vAmbient + _LightColor0.rgb * (vNdotL * atten * 2.0)), _Color.a);
}
#endif
"
          Keywords { "SHADOWS_OFF" "VERTEXLIGHT_ON" }
        }
        SubProgram "gles " {
"!!GLES
#define SHADOWS_DEPTH 1
#define VERTEXLIGHT_ON 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform mediump vec4 orvex_SHAr;
uniform mediump vec4 orvex_SHAg;
uniform mediump vec4 orvex_SHAb;
uniform mediump vec4 orvex_SHBr;
uniform mediump vec4 orvex_SHBg;
uniform mediump vec4 orvex_SHBb;
uniform mediump vec4 orvex_SHC;
varying mediump vec3 vAmbient;
varying mediump float vNdotL;
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
varying highp vec4 vShadow;
#endif
#ifdef SHADOWS_SCREEN
varying highp vec4 vScreen;
#endif
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvex_4LightPosX0;
uniform highp vec4 orvex_4LightPosY0;
uniform highp vec4 orvex_4LightPosZ0;
uniform mediump vec4 orvex_4LightAtten0;
uniform mediump vec4 orvex_LightColor0;
uniform mediump vec4 orvex_LightColor1;
uniform mediump vec4 orvex_LightColor2;
uniform mediump vec4 orvex_LightColor3;
#endif
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  mediump vec3 n = normalize(mat3(_Object2World) * _glesNormal);
  mediump vec4 n1 = vec4(n, 1.0);
  mediump vec4 nb = n.xyzz * n.yzzx;
  vAmbient = vec3(dot(orvex_SHAr, n1), dot(orvex_SHAg, n1), dot(orvex_SHAb, n1));
  vAmbient += vec3(dot(orvex_SHBr, nb), dot(orvex_SHBg, nb), dot(orvex_SHBb, nb));
  vAmbient += orvex_SHC.rgb * (n.x * n.x - n.y * n.y);
  vNdotL = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#ifdef VERTEXLIGHT_ON
  highp vec3 world = (_Object2World * _glesVertex).xyz;
  highp vec4 toX = orvex_4LightPosX0 - world.x;
  highp vec4 toY = orvex_4LightPosY0 - world.y;
  highp vec4 toZ = orvex_4LightPosZ0 - world.z;
  highp vec4 lengthSq = max(toX * toX + toY * toY + toZ * toZ, vec4(0.000001));
  mediump vec4 ndotl = max(vec4(0.0), (toX * n.x + toY * n.y + toZ * n.z) * inversesqrt(lengthSq));
  mediump vec4 diffuse = ndotl / (1.0 + lengthSq * orvex_4LightAtten0);
  vAmbient += orvex_LightColor0.rgb * diffuse.x + orvex_LightColor1.rgb * diffuse.y +
              orvex_LightColor2.rgb * diffuse.z + orvex_LightColor3.rgb * diffuse.w;
#endif
#ifdef SHADOWS_DEPTH
  vShadow = _World2Shadow * (_Object2World * _glesVertex);
#endif
#ifdef SHADOWS_SCREEN
  vScreen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
#endif
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
varying mediump vec3 vAmbient;
varying mediump float vNdotL;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
varying highp vec4 vShadow;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_SCREEN
varying highp vec4 vScreen;
#endif
void main() {
  lowp float atten = 1.0;
#ifdef SHADOWS_DEPTH
  highp float stored = DecodeDepth(texture2D(_ShadowMapTexture, vShadow.xy));
  atten = vShadow.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_SCREEN
  atten = texture2D(_ShadowMapTexture, vScreen.xy / vScreen.w).r;
#endif
  gl_FragColor = vec4(_Color.rgb * (vAmbient + _LightColor0.rgb * (vNdotL * atten * 2.0)), _Color.a);
}
#endif
"
          Keywords { "SHADOWS_DEPTH" "VERTEXLIGHT_ON" }
        }
        SubProgram "gles " {
"!!GLES
#define SHADOWS_SCREEN 1
#define VERTEXLIGHT_ON 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform mediump vec4 orvex_SHAr;
uniform mediump vec4 orvex_SHAg;
uniform mediump vec4 orvex_SHAb;
uniform mediump vec4 orvex_SHBr;
uniform mediump vec4 orvex_SHBg;
uniform mediump vec4 orvex_SHBb;
uniform mediump vec4 orvex_SHC;
varying mediump vec3 vAmbient;
varying mediump float vNdotL;
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
varying highp vec4 vShadow;
#endif
#ifdef SHADOWS_SCREEN
varying highp vec4 vScreen;
#endif
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvex_4LightPosX0;
uniform highp vec4 orvex_4LightPosY0;
uniform highp vec4 orvex_4LightPosZ0;
uniform mediump vec4 orvex_4LightAtten0;
uniform mediump vec4 orvex_LightColor0;
uniform mediump vec4 orvex_LightColor1;
uniform mediump vec4 orvex_LightColor2;
uniform mediump vec4 orvex_LightColor3;
#endif
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  mediump vec3 n = normalize(mat3(_Object2World) * _glesNormal);
  mediump vec4 n1 = vec4(n, 1.0);
  mediump vec4 nb = n.xyzz * n.yzzx;
  vAmbient = vec3(dot(orvex_SHAr, n1), dot(orvex_SHAg, n1), dot(orvex_SHAb, n1));
  vAmbient += vec3(dot(orvex_SHBr, nb), dot(orvex_SHBg, nb), dot(orvex_SHBb, nb));
  vAmbient += orvex_SHC.rgb * (n.x * n.x - n.y * n.y);
  vNdotL = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#ifdef VERTEXLIGHT_ON
  highp vec3 world = (_Object2World * _glesVertex).xyz;
  highp vec4 toX = orvex_4LightPosX0 - world.x;
  highp vec4 toY = orvex_4LightPosY0 - world.y;
  highp vec4 toZ = orvex_4LightPosZ0 - world.z;
  highp vec4 lengthSq = max(toX * toX + toY * toY + toZ * toZ, vec4(0.000001));
  mediump vec4 ndotl = max(vec4(0.0), (toX * n.x + toY * n.y + toZ * n.z) * inversesqrt(lengthSq));
  mediump vec4 diffuse = ndotl / (1.0 + lengthSq * orvex_4LightAtten0);
  vAmbient += orvex_LightColor0.rgb * diffuse.x + orvex_LightColor1.rgb * diffuse.y +
              orvex_LightColor2.rgb * diffuse.z + orvex_LightColor3.rgb * diffuse.w;
#endif
#ifdef SHADOWS_DEPTH
  vShadow = _World2Shadow * (_Object2World * _glesVertex);
#endif
#ifdef SHADOWS_SCREEN
  vScreen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
#endif
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
varying mediump vec3 vAmbient;
varying mediump float vNdotL;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
varying highp vec4 vShadow;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_SCREEN
varying highp vec4 vScreen;
#endif
void main() {
  lowp float atten = 1.0;
#ifdef SHADOWS_DEPTH
  highp float stored = DecodeDepth(texture2D(_ShadowMapTexture, vShadow.xy));
  atten = vShadow.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_SCREEN
  atten = texture2D(_ShadowMapTexture, vScreen.xy / vScreen.w).r;
#endif
  gl_FragColor = vec4(_Color.rgb * (vAmbient + _LightColor0.rgb * (vNdotL * atten * 2.0)), _Color.a);
}
#endif
"
          Keywords { "SHADOWS_SCREEN" "VERTEXLIGHT_ON" }
        }
      }
    }
    Pass {
      Name "FORWARD"
      Tags { "LightMode" = "ForwardAdd" }
      ZWrite Off Blend One One
      Program "vp" {
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#define POINT 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
out highp vec3 vWorld;
out mediump vec3 vNormal;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vWorld = (_Object2World * _glesVertex).xyz;
  vNormal = mat3(_Object2World) * _glesNormal;
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
in highp vec3 vWorld;
in mediump vec3 vNormal;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform samplerCube _ShadowMapTexture;
#endif
void main() {
  mediump vec3 n = normalize(vNormal);
#ifdef DIRECTIONAL
  mediump float light = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#else
  highp vec4 lc = _LightMatrix0 * vec4(vWorld, 1.0);
  highp float distanceSq = dot(lc.xyz, lc.xyz);
  highp float atten = step(distanceSq, 1.0) / (1.0 + 25.0 * distanceSq);
#ifdef SPOT
  highp vec2 cone = lc.xy / max(lc.w, 0.0001);
  atten *= step(0.0, lc.z) * step(max(abs(cone.x), abs(cone.y)), 0.5);
#endif
#ifdef SHADOWS_DEPTH
  highp vec4 shadowCoord = _World2Shadow * vec4(vWorld, 1.0);
  highp float stored = DecodeDepth(texture(_ShadowMapTexture, shadowCoord.xy / shadowCoord.w));
  atten *= lc.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_CUBE
  highp vec3 fromLight = vWorld - _LightPositionRange.xyz;
  highp float stored = DecodeDepth(texture(_ShadowMapTexture, fromLight));
  atten *= length(fromLight) * _LightPositionRange.w - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
  mediump float light = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz - vWorld))) * atten;
#endif
  _glesFragColor = vec4(_Color.rgb * _LightColor0.rgb * (light * 2.0), 0.0);
}
#endif
"
          Keywords { "POINT" }
        }
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
out highp vec3 vWorld;
out mediump vec3 vNormal;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vWorld = (_Object2World * _glesVertex).xyz;
  vNormal = mat3(_Object2World) * _glesNormal;
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
in highp vec3 vWorld;
in mediump vec3 vNormal;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform samplerCube _ShadowMapTexture;
#endif
void main() {
  mediump vec3 n = normalize(vNormal);
#ifdef DIRECTIONAL
  mediump float light = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#else
  highp vec4 lc = _LightMatrix0 * vec4(vWorld, 1.0);
  highp float distanceSq = dot(lc.xyz, lc.xyz);
  highp float atten = step(distanceSq, 1.0) / (1.0 + 25.0 * distanceSq);
#ifdef SPOT
  highp vec2 cone = lc.xy / max(lc.w, 0.0001);
  atten *= step(0.0, lc.z) * step(max(abs(cone.x), abs(cone.y)), 0.5);
#endif
#ifdef SHADOWS_DEPTH
  highp vec4 shadowCoord = _World2Shadow * vec4(vWorld, 1.0);
  highp float stored = DecodeDepth(texture(_ShadowMapTexture, shadowCoord.xy / shadowCoord.w));
  atten *= lc.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_CUBE
  highp vec3 fromLight = vWorld - _LightPositionRange.xyz;
  highp float stored = DecodeDepth(texture(_ShadowMapTexture, fromLight));
  atten *= length(fromLight) * _LightPositionRange.w - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
  mediump float light = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz - vWorld))) * atten;
#endif
  _glesFragColor = vec4(_Color.rgb * _LightColor0.rgb * (light * 2.0), 0.0);
}
#endif
"
          Keywords { "POINT" "SHADOWS_CUBE" }
        }
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#define POINT 1
#define SHADOWS_CUBE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
out highp vec3 vWorld;
out mediump vec3 vNormal;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vWorld = (_Object2World * _glesVertex).xyz;
  vNormal = mat3(_Object2World) * _glesNormal;
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
in highp vec3 vWorld;
in mediump vec3 vNormal;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform samplerCube _ShadowMapTexture;
#endif
void main() {
  mediump vec3 n = normalize(vNormal);
#ifdef DIRECTIONAL
  mediump float light = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#else
  highp vec4 lc = _LightMatrix0 * vec4(vWorld, 1.0);
  highp float distanceSq = dot(lc.xyz, lc.xyz);
  highp float atten = step(distanceSq, 1.0) / (1.0 + 25.0 * distanceSq);
#ifdef SPOT
  highp vec2 cone = lc.xy / max(lc.w, 0.0001);
  atten *= step(0.0, lc.z) * step(max(abs(cone.x), abs(cone.y)), 0.5);
#endif
#ifdef SHADOWS_DEPTH
  highp vec4 shadowCoord = _World2Shadow * vec4(vWorld, 1.0);
  highp vec2 uv = shadowCoord.xy / shadowCoord.w;
  highp vec4 stored = vec4(DecodeDepth(texture(_ShadowMapTexture, uv + _ShadowOffsets0.xy)),
    DecodeDepth(texture(_ShadowMapTexture, uv + _ShadowOffsets1.xy)),
    DecodeDepth(texture(_ShadowMapTexture, uv + _ShadowOffsets2.xy)),
    DecodeDepth(texture(_ShadowMapTexture, uv + _ShadowOffsets3.xy)));
  highp vec4 shadowed = step(stored, vec4(lc.z - _LightShadowData.y));
  atten *= dot(mix(vec4(1.0), vec4(_LightShadowData.x), shadowed), vec4(0.25));
#endif
#ifdef SHADOWS_CUBE
  highp vec3 fromLight = vWorld - _LightPositionRange.xyz;
  highp float k = 2.0 * length(fromLight);
  highp vec4 stored = vec4(
    DecodeDepth(texture(_ShadowMapTexture, fromLight + k * vec3(_ShadowOffsets0.xy, -_ShadowOffsets0.x))),
    DecodeDepth(texture(_ShadowMapTexture, fromLight + k * vec3(_ShadowOffsets1.xy, -_ShadowOffsets1.x))),
    DecodeDepth(texture(_ShadowMapTexture, fromLight + k * vec3(_ShadowOffsets2.xy, -_ShadowOffsets2.x))),
    DecodeDepth(texture(_ShadowMapTexture, fromLight + k * vec3(_ShadowOffsets3.xy, -_ShadowOffsets3.x))));
  highp vec4 shadowed = step(stored, vec4(length(fromLight) * _LightPositionRange.w - _LightShadowData.y));
  atten *= dot(mix(vec4(1.0), vec4(_LightShadowData.x), shadowed), vec4(0.25));
#endif
  mediump float light = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz - vWorld))) * atten;
#endif
  _glesFragColor = vec4(_Color.rgb * _LightColor0.rgb * (light * 2.0), 0.0);
}
#endif
"
          Keywords { "POINT" "SHADOWS_CUBE" "SHADOWS_SOFT" }
        }
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#define DIRECTIONAL 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
out highp vec3 vWorld;
out mediump vec3 vNormal;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vWorld = (_Object2World * _glesVertex).xyz;
  vNormal = mat3(_Object2World) * _glesNormal;
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
in highp vec3 vWorld;
in mediump vec3 vNormal;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform samplerCube _ShadowMapTexture;
#endif
void main() {
  mediump vec3 n = normalize(vNormal);
#ifdef DIRECTIONAL
  mediump float light = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#else
  highp vec4 lc = _LightMatrix0 * vec4(vWorld, 1.0);
  highp float distanceSq = dot(lc.xyz, lc.xyz);
  highp float atten = step(distanceSq, 1.0) / (1.0 + 25.0 * distanceSq);
#ifdef SPOT
  highp vec2 cone = lc.xy / max(lc.w, 0.0001);
  atten *= step(0.0, lc.z) * step(max(abs(cone.x), abs(cone.y)), 0.5);
#endif
#ifdef SHADOWS_DEPTH
  highp vec4 shadowCoord = _World2Shadow * vec4(vWorld, 1.0);
  highp float stored = DecodeDepth(texture(_ShadowMapTexture, shadowCoord.xy / shadowCoord.w));
  atten *= lc.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_CUBE
  highp vec3 fromLight = vWorld - _LightPositionRange.xyz;
  highp float stored = DecodeDepth(texture(_ShadowMapTexture, fromLight));
  atten *= length(fromLight) * _LightPositionRange.w - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
  mediump float light = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz - vWorld))) * atten;
#endif
  _glesFragColor = vec4(_Color.rgb * _LightColor0.rgb * (light * 2.0), 0.0);
}
#endif
"
          Keywords { "DIRECTIONAL" }
        }
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#define SPOT 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
out highp vec3 vWorld;
out mediump vec3 vNormal;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vWorld = (_Object2World * _glesVertex).xyz;
  vNormal = mat3(_Object2World) * _glesNormal;
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
in highp vec3 vWorld;
in mediump vec3 vNormal;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform samplerCube _ShadowMapTexture;
#endif
void main() {
  mediump vec3 n = normalize(vNormal);
#ifdef DIRECTIONAL
  mediump float light = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#else
  highp vec4 lc = _LightMatrix0 * vec4(vWorld, 1.0);
  highp float distanceSq = dot(lc.xyz, lc.xyz);
  highp float atten = step(distanceSq, 1.0) / (1.0 + 25.0 * distanceSq);
#ifdef SPOT
  highp vec2 cone = lc.xy / max(lc.w, 0.0001);
  atten *= step(0.0, lc.z) * step(max(abs(cone.x), abs(cone.y)), 0.5);
#endif
#ifdef SHADOWS_DEPTH
  highp vec4 shadowCoord = _World2Shadow * vec4(vWorld, 1.0);
  highp float stored = DecodeDepth(texture(_ShadowMapTexture, shadowCoord.xy / shadowCoord.w));
  atten *= lc.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_CUBE
  highp vec3 fromLight = vWorld - _LightPositionRange.xyz;
  highp float stored = DecodeDepth(texture(_ShadowMapTexture, fromLight));
  atten *= length(fromLight) * _LightPositionRange.w - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
  mediump float light = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz - vWorld))) * atten;
#endif
  _glesFragColor = vec4(_Color.rgb * _LightColor0.rgb * (light * 2.0), 0.0);
}
#endif
"
          Keywords { "SPOT" }
        }
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#define SPOT 1
#define SHADOWS_DEPTH 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
out highp vec3 vWorld;
out mediump vec3 vNormal;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vWorld = (_Object2World * _glesVertex).xyz;
  vNormal = mat3(_Object2World) * _glesNormal;
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
in highp vec3 vWorld;
in mediump vec3 vNormal;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform samplerCube _ShadowMapTexture;
#endif
void main() {
  mediump vec3 n = normalize(vNormal);
#ifdef DIRECTIONAL
  mediump float light = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#else
  highp vec4 lc = _LightMatrix0 * vec4(vWorld, 1.0);
  highp float distanceSq = dot(lc.xyz, lc.xyz);
  highp float atten = step(distanceSq, 1.0) / (1.0 + 25.0 * distanceSq);
#ifdef SPOT
  highp vec2 cone = lc.xy / max(lc.w, 0.0001);
  atten *= step(0.0, lc.z) * step(max(abs(cone.x), abs(cone.y)), 0.5);
#endif
#ifdef SHADOWS_DEPTH
  highp vec4 shadowCoord = _World2Shadow * vec4(vWorld, 1.0);
  highp float stored = DecodeDepth(texture(_ShadowMapTexture, shadowCoord.xy / shadowCoord.w));
  atten *= lc.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_CUBE
  highp vec3 fromLight = vWorld - _LightPositionRange.xyz;
  highp float stored = DecodeDepth(texture(_ShadowMapTexture, fromLight));
  atten *= length(fromLight) * _LightPositionRange.w - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
  mediump float light = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz - vWorld))) * atten;
#endif
  _glesFragColor = vec4(_Color.rgb * _LightColor0.rgb * (light * 2.0), 0.0);
}
#endif
"
          Keywords { "SPOT" "SHADOWS_DEPTH" }
        }
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
out highp vec3 vWorld;
out mediump vec3 vNormal;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vWorld = (_Object2World * _glesVertex).xyz;
  vNormal = mat3(_Object2World) * _glesNormal;
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
in highp vec3 vWorld;
in mediump vec3 vNormal;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform samplerCube _ShadowMapTexture;
#endif
void main() {
  mediump vec3 n = normalize(vNormal);
#ifdef DIRECTIONAL
  mediump float light = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#else
  highp vec4 lc = _LightMatrix0 * vec4(vWorld, 1.0);
  highp float distanceSq = dot(lc.xyz, lc.xyz);
  highp float atten = step(distanceSq, 1.0) / (1.0 + 25.0 * distanceSq);
#ifdef SPOT
  highp vec2 cone = lc.xy / max(lc.w, 0.0001);
  atten *= step(0.0, lc.z) * step(max(abs(cone.x), abs(cone.y)), 0.5);
#endif
#ifdef SHADOWS_DEPTH
  highp vec4 shadowCoord = _World2Shadow * vec4(vWorld, 1.0);
  highp vec2 uv = shadowCoord.xy / shadowCoord.w;
  highp vec4 stored = vec4(DecodeDepth(texture(_ShadowMapTexture, uv + _ShadowOffsets0.xy)),
    DecodeDepth(texture(_ShadowMapTexture, uv + _ShadowOffsets1.xy)),
    DecodeDepth(texture(_ShadowMapTexture, uv + _ShadowOffsets2.xy)),
    DecodeDepth(texture(_ShadowMapTexture, uv + _ShadowOffsets3.xy)));
  highp vec4 shadowed = step(stored, vec4(lc.z - _LightShadowData.y));
  atten *= dot(mix(vec4(1.0), vec4(_LightShadowData.x), shadowed), vec4(0.25));
#endif
#ifdef SHADOWS_CUBE
  highp vec3 fromLight = vWorld - _LightPositionRange.xyz;
  highp float k = 2.0 * length(fromLight);
  highp vec4 stored = vec4(
    DecodeDepth(texture(_ShadowMapTexture, fromLight + k * vec3(_ShadowOffsets0.xy, -_ShadowOffsets0.x))),
    DecodeDepth(texture(_ShadowMapTexture, fromLight + k * vec3(_ShadowOffsets1.xy, -_ShadowOffsets1.x))),
    DecodeDepth(texture(_ShadowMapTexture, fromLight + k * vec3(_ShadowOffsets2.xy, -_ShadowOffsets2.x))),
    DecodeDepth(texture(_ShadowMapTexture, fromLight + k * vec3(_ShadowOffsets3.xy, -_ShadowOffsets3.x))));
  highp vec4 shadowed = step(stored, vec4(length(fromLight) * _LightPositionRange.w - _LightShadowData.y));
  atten *= dot(mix(vec4(1.0), vec4(_LightShadowData.x), shadowed), vec4(0.25));
#endif
  mediump float light = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz - vWorld))) * atten;
#endif
  _glesFragColor = vec4(_Color.rgb * _LightColor0.rgb * (light * 2.0), 0.0);
}
#endif
"
          Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" }
        }
        SubProgram "gles " {
"!!GLES
#define POINT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
varying highp vec3 vWorld;
varying mediump vec3 vNormal;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vWorld = (_Object2World * _glesVertex).xyz;
  vNormal = mat3(_Object2World) * _glesNormal;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
varying highp vec3 vWorld;
varying mediump vec3 vNormal;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform samplerCube _ShadowMapTexture;
#endif
void main() {
  mediump vec3 n = normalize(vNormal);
#ifdef DIRECTIONAL
  mediump float light = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#else
  highp vec4 lc = _LightMatrix0 * vec4(vWorld, 1.0);
  highp float distanceSq = dot(lc.xyz, lc.xyz);
  highp float atten = step(distanceSq, 1.0) / (1.0 + 25.0 * distanceSq);
#ifdef SPOT
  highp vec2 cone = lc.xy / max(lc.w, 0.0001);
  atten *= step(0.0, lc.z) * step(max(abs(cone.x), abs(cone.y)), 0.5);
#endif
#ifdef SHADOWS_DEPTH
  highp vec4 shadowCoord = _World2Shadow * vec4(vWorld, 1.0);
  highp float stored = DecodeDepth(texture2D(_ShadowMapTexture, shadowCoord.xy / shadowCoord.w));
  atten *= lc.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_CUBE
  highp vec3 fromLight = vWorld - _LightPositionRange.xyz;
  highp float stored = DecodeDepth(textureCube(_ShadowMapTexture, fromLight));
  atten *= length(fromLight) * _LightPositionRange.w - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
  mediump float light = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz - vWorld))) * atten;
#endif
  gl_FragColor = vec4(_Color.rgb * _LightColor0.rgb * (light * 2.0), 0.0);
}
#endif
"
          Keywords { "POINT" }
        }
        SubProgram "gles " {
"!!GLES
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
varying highp vec3 vWorld;
varying mediump vec3 vNormal;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vWorld = (_Object2World * _glesVertex).xyz;
  vNormal = mat3(_Object2World) * _glesNormal;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
varying highp vec3 vWorld;
varying mediump vec3 vNormal;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform samplerCube _ShadowMapTexture;
#endif
void main() {
  mediump vec3 n = normalize(vNormal);
#ifdef DIRECTIONAL
  mediump float light = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#else
  highp vec4 lc = _LightMatrix0 * vec4(vWorld, 1.0);
  highp float distanceSq = dot(lc.xyz, lc.xyz);
  highp float atten = step(distanceSq, 1.0) / (1.0 + 25.0 * distanceSq);
#ifdef SPOT
  highp vec2 cone = lc.xy / max(lc.w, 0.0001);
  atten *= step(0.0, lc.z) * step(max(abs(cone.x), abs(cone.y)), 0.5);
#endif
#ifdef SHADOWS_DEPTH
  highp vec4 shadowCoord = _World2Shadow * vec4(vWorld, 1.0);
  highp float stored = DecodeDepth(texture2D(_ShadowMapTexture, shadowCoord.xy / shadowCoord.w));
  atten *= lc.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_CUBE
  highp vec3 fromLight = vWorld - _LightPositionRange.xyz;
  highp float stored = DecodeDepth(textureCube(_ShadowMapTexture, fromLight));
  atten *= length(fromLight) * _LightPositionRange.w - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
  mediump float light = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz - vWorld))) * atten;
#endif
  gl_FragColor = vec4(_Color.rgb * _LightColor0.rgb * (light * 2.0), 0.0);
}
#endif
"
          Keywords { "POINT" "SHADOWS_CUBE" }
        }
        SubProgram "gles " {
"!!GLES
#define POINT 1
#define SHADOWS_CUBE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
varying highp vec3 vWorld;
varying mediump vec3 vNormal;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vWorld = (_Object2World * _glesVertex).xyz;
  vNormal = mat3(_Object2World) * _glesNormal;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
varying highp vec3 vWorld;
varying mediump vec3 vNormal;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform samplerCube _ShadowMapTexture;
#endif
void main() {
  mediump vec3 n = normalize(vNormal);
#ifdef DIRECTIONAL
  mediump float light = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#else
  highp vec4 lc = _LightMatrix0 * vec4(vWorld, 1.0);
  highp float distanceSq = dot(lc.xyz, lc.xyz);
  highp float atten = step(distanceSq, 1.0) / (1.0 + 25.0 * distanceSq);
#ifdef SPOT
  highp vec2 cone = lc.xy / max(lc.w, 0.0001);
  atten *= step(0.0, lc.z) * step(max(abs(cone.x), abs(cone.y)), 0.5);
#endif
#ifdef SHADOWS_DEPTH
  highp vec4 shadowCoord = _World2Shadow * vec4(vWorld, 1.0);
  highp vec2 uv = shadowCoord.xy / shadowCoord.w;
  highp vec4 stored = vec4(DecodeDepth(texture2D(_ShadowMapTexture, uv + _ShadowOffsets0.xy)),
    DecodeDepth(texture2D(_ShadowMapTexture, uv + _ShadowOffsets1.xy)),
    DecodeDepth(texture2D(_ShadowMapTexture, uv + _ShadowOffsets2.xy)),
    DecodeDepth(texture2D(_ShadowMapTexture, uv + _ShadowOffsets3.xy)));
  highp vec4 shadowed = step(stored, vec4(lc.z - _LightShadowData.y));
  atten *= dot(mix(vec4(1.0), vec4(_LightShadowData.x), shadowed), vec4(0.25));
#endif
#ifdef SHADOWS_CUBE
  highp vec3 fromLight = vWorld - _LightPositionRange.xyz;
  highp float k = 2.0 * length(fromLight);
  highp vec4 stored = vec4(
    DecodeDepth(textureCube(_ShadowMapTexture, fromLight + k * vec3(_ShadowOffsets0.xy, -_ShadowOffsets0.x))),
    DecodeDepth(textureCube(_ShadowMapTexture, fromLight + k * vec3(_ShadowOffsets1.xy, -_ShadowOffsets1.x))),
    DecodeDepth(textureCube(_ShadowMapTexture, fromLight + k * vec3(_ShadowOffsets2.xy, -_ShadowOffsets2.x))),
    DecodeDepth(textureCube(_ShadowMapTexture, fromLight + k * vec3(_ShadowOffsets3.xy, -_ShadowOffsets3.x))));
  highp vec4 shadowed = step(stored, vec4(length(fromLight) * _LightPositionRange.w - _LightShadowData.y));
  atten *= dot(mix(vec4(1.0), vec4(_LightShadowData.x), shadowed), vec4(0.25));
#endif
  mediump float light = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz - vWorld))) * atten;
#endif
  gl_FragColor = vec4(_Color.rgb * _LightColor0.rgb * (light * 2.0), 0.0);
}
#endif
"
          Keywords { "POINT" "SHADOWS_CUBE" "SHADOWS_SOFT" }
        }
        SubProgram "gles " {
"!!GLES
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
varying highp vec3 vWorld;
varying mediump vec3 vNormal;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vWorld = (_Object2World * _glesVertex).xyz;
  vNormal = mat3(_Object2World) * _glesNormal;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
varying highp vec3 vWorld;
varying mediump vec3 vNormal;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform samplerCube _ShadowMapTexture;
#endif
void main() {
  mediump vec3 n = normalize(vNormal);
#ifdef DIRECTIONAL
  mediump float light = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#else
  highp vec4 lc = _LightMatrix0 * vec4(vWorld, 1.0);
  highp float distanceSq = dot(lc.xyz, lc.xyz);
  highp float atten = step(distanceSq, 1.0) / (1.0 + 25.0 * distanceSq);
#ifdef SPOT
  highp vec2 cone = lc.xy / max(lc.w, 0.0001);
  atten *= step(0.0, lc.z) * step(max(abs(cone.x), abs(cone.y)), 0.5);
#endif
#ifdef SHADOWS_DEPTH
  highp vec4 shadowCoord = _World2Shadow * vec4(vWorld, 1.0);
  highp float stored = DecodeDepth(texture2D(_ShadowMapTexture, shadowCoord.xy / shadowCoord.w));
  atten *= lc.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_CUBE
  highp vec3 fromLight = vWorld - _LightPositionRange.xyz;
  highp float stored = DecodeDepth(textureCube(_ShadowMapTexture, fromLight));
  atten *= length(fromLight) * _LightPositionRange.w - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
  mediump float light = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz - vWorld))) * atten;
#endif
  gl_FragColor = vec4(_Color.rgb * _LightColor0.rgb * (light * 2.0), 0.0);
}
#endif
"
          Keywords { "DIRECTIONAL" }
        }
        SubProgram "gles " {
"!!GLES
#define SPOT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
varying highp vec3 vWorld;
varying mediump vec3 vNormal;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vWorld = (_Object2World * _glesVertex).xyz;
  vNormal = mat3(_Object2World) * _glesNormal;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
varying highp vec3 vWorld;
varying mediump vec3 vNormal;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform samplerCube _ShadowMapTexture;
#endif
void main() {
  mediump vec3 n = normalize(vNormal);
#ifdef DIRECTIONAL
  mediump float light = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#else
  highp vec4 lc = _LightMatrix0 * vec4(vWorld, 1.0);
  highp float distanceSq = dot(lc.xyz, lc.xyz);
  highp float atten = step(distanceSq, 1.0) / (1.0 + 25.0 * distanceSq);
#ifdef SPOT
  highp vec2 cone = lc.xy / max(lc.w, 0.0001);
  atten *= step(0.0, lc.z) * step(max(abs(cone.x), abs(cone.y)), 0.5);
#endif
#ifdef SHADOWS_DEPTH
  highp vec4 shadowCoord = _World2Shadow * vec4(vWorld, 1.0);
  highp float stored = DecodeDepth(texture2D(_ShadowMapTexture, shadowCoord.xy / shadowCoord.w));
  atten *= lc.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_CUBE
  highp vec3 fromLight = vWorld - _LightPositionRange.xyz;
  highp float stored = DecodeDepth(textureCube(_ShadowMapTexture, fromLight));
  atten *= length(fromLight) * _LightPositionRange.w - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
  mediump float light = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz - vWorld))) * atten;
#endif
  gl_FragColor = vec4(_Color.rgb * _LightColor0.rgb * (light * 2.0), 0.0);
}
#endif
"
          Keywords { "SPOT" }
        }
        SubProgram "gles " {
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
varying highp vec3 vWorld;
varying mediump vec3 vNormal;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vWorld = (_Object2World * _glesVertex).xyz;
  vNormal = mat3(_Object2World) * _glesNormal;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
varying highp vec3 vWorld;
varying mediump vec3 vNormal;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform samplerCube _ShadowMapTexture;
#endif
void main() {
  mediump vec3 n = normalize(vNormal);
#ifdef DIRECTIONAL
  mediump float light = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#else
  highp vec4 lc = _LightMatrix0 * vec4(vWorld, 1.0);
  highp float distanceSq = dot(lc.xyz, lc.xyz);
  highp float atten = step(distanceSq, 1.0) / (1.0 + 25.0 * distanceSq);
#ifdef SPOT
  highp vec2 cone = lc.xy / max(lc.w, 0.0001);
  atten *= step(0.0, lc.z) * step(max(abs(cone.x), abs(cone.y)), 0.5);
#endif
#ifdef SHADOWS_DEPTH
  highp vec4 shadowCoord = _World2Shadow * vec4(vWorld, 1.0);
  highp float stored = DecodeDepth(texture2D(_ShadowMapTexture, shadowCoord.xy / shadowCoord.w));
  atten *= lc.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
#ifdef SHADOWS_CUBE
  highp vec3 fromLight = vWorld - _LightPositionRange.xyz;
  highp float stored = DecodeDepth(textureCube(_ShadowMapTexture, fromLight));
  atten *= length(fromLight) * _LightPositionRange.w - _LightShadowData.y > stored ? _LightShadowData.x : 1.0;
#endif
  mediump float light = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz - vWorld))) * atten;
#endif
  gl_FragColor = vec4(_Color.rgb * _LightColor0.rgb * (light * 2.0), 0.0);
}
#endif
"
          Keywords { "SPOT" "SHADOWS_DEPTH" }
        }
        SubProgram "gles " {
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
varying highp vec3 vWorld;
varying mediump vec3 vNormal;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vWorld = (_Object2World * _glesVertex).xyz;
  vNormal = mat3(_Object2World) * _glesNormal;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
varying highp vec3 vWorld;
varying mediump vec3 vNormal;
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
uniform sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform samplerCube _ShadowMapTexture;
#endif
void main() {
  mediump vec3 n = normalize(vNormal);
#ifdef DIRECTIONAL
  mediump float light = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
#else
  highp vec4 lc = _LightMatrix0 * vec4(vWorld, 1.0);
  highp float distanceSq = dot(lc.xyz, lc.xyz);
  highp float atten = step(distanceSq, 1.0) / (1.0 + 25.0 * distanceSq);
#ifdef SPOT
  highp vec2 cone = lc.xy / max(lc.w, 0.0001);
  atten *= step(0.0, lc.z) * step(max(abs(cone.x), abs(cone.y)), 0.5);
#endif
#ifdef SHADOWS_DEPTH
  highp vec4 shadowCoord = _World2Shadow * vec4(vWorld, 1.0);
  highp vec2 uv = shadowCoord.xy / shadowCoord.w;
  highp vec4 stored = vec4(DecodeDepth(texture2D(_ShadowMapTexture, uv + _ShadowOffsets0.xy)),
    DecodeDepth(texture2D(_ShadowMapTexture, uv + _ShadowOffsets1.xy)),
    DecodeDepth(texture2D(_ShadowMapTexture, uv + _ShadowOffsets2.xy)),
    DecodeDepth(texture2D(_ShadowMapTexture, uv + _ShadowOffsets3.xy)));
  highp vec4 shadowed = step(stored, vec4(lc.z - _LightShadowData.y));
  atten *= dot(mix(vec4(1.0), vec4(_LightShadowData.x), shadowed), vec4(0.25));
#endif
#ifdef SHADOWS_CUBE
  highp vec3 fromLight = vWorld - _LightPositionRange.xyz;
  highp float k = 2.0 * length(fromLight);
  highp vec4 stored = vec4(
    DecodeDepth(textureCube(_ShadowMapTexture, fromLight + k * vec3(_ShadowOffsets0.xy, -_ShadowOffsets0.x))),
    DecodeDepth(textureCube(_ShadowMapTexture, fromLight + k * vec3(_ShadowOffsets1.xy, -_ShadowOffsets1.x))),
    DecodeDepth(textureCube(_ShadowMapTexture, fromLight + k * vec3(_ShadowOffsets2.xy, -_ShadowOffsets2.x))),
    DecodeDepth(textureCube(_ShadowMapTexture, fromLight + k * vec3(_ShadowOffsets3.xy, -_ShadowOffsets3.x))));
  highp vec4 shadowed = step(stored, vec4(length(fromLight) * _LightPositionRange.w - _LightShadowData.y));
  atten *= dot(mix(vec4(1.0), vec4(_LightShadowData.x), shadowed), vec4(0.25));
#endif
  mediump float light = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz - vWorld))) * atten;
#endif
  gl_FragColor = vec4(_Color.rgb * _LightColor0.rgb * (light * 2.0), 0.0);
}
#endif
"
          Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" }
        }
      }
    }
    Pass {
      Name "SHADOWCASTER"
      Tags { "LightMode" = "ShadowCaster" }
      Cull Front
      Program "vp" {
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
#ifdef SHADOWS_DEPTH
uniform highp vec4 _ShadowProjectionParams;
out highp float vDepth;
#endif
#ifdef SHADOWS_CUBE
uniform highp mat4 _Object2World;
out highp vec3 vWorld;
#endif
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
#ifdef SHADOWS_DEPTH
  vDepth = gl_Position.w / _ShadowProjectionParams.z;
#endif
#ifdef SHADOWS_CUBE
  vWorld = (_Object2World * _glesVertex).xyz;
#endif
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
#ifdef SHADOWS_DEPTH
in highp float vDepth;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
in highp vec3 vWorld;
#endif
highp vec4 EncodeDepth(highp float v) {
  highp vec4 enc = fract(vec4(1.0, 255.0, 65025.0, 16581375.0) * v);
  return enc - enc.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
}
void main() {
#if defined(SHADOWS_DEPTH)
  _glesFragColor = EncodeDepth(clamp(vDepth, 0.0, 0.9999));
#elif defined(SHADOWS_CUBE)
  _glesFragColor = EncodeDepth(min(length(vWorld - _LightPositionRange.xyz) * _LightPositionRange.w, 0.9999));
#else
  _glesFragColor = EncodeDepth(gl_FragCoord.z);
#endif
}
#endif
"
        }
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#define SHADOWS_DEPTH 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
#ifdef SHADOWS_DEPTH
uniform highp vec4 _ShadowProjectionParams;
out highp float vDepth;
#endif
#ifdef SHADOWS_CUBE
uniform highp mat4 _Object2World;
out highp vec3 vWorld;
#endif
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
#ifdef SHADOWS_DEPTH
  vDepth = gl_Position.w / _ShadowProjectionParams.z;
#endif
#ifdef SHADOWS_CUBE
  vWorld = (_Object2World * _glesVertex).xyz;
#endif
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
#ifdef SHADOWS_DEPTH
in highp float vDepth;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
in highp vec3 vWorld;
#endif
highp vec4 EncodeDepth(highp float v) {
  highp vec4 enc = fract(vec4(1.0, 255.0, 65025.0, 16581375.0) * v);
  return enc - enc.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
}
void main() {
#if defined(SHADOWS_DEPTH)
  _glesFragColor = EncodeDepth(clamp(vDepth, 0.0, 0.9999));
#elif defined(SHADOWS_CUBE)
  _glesFragColor = EncodeDepth(min(length(vWorld - _LightPositionRange.xyz) * _LightPositionRange.w, 0.9999));
#else
  _glesFragColor = EncodeDepth(gl_FragCoord.z);
#endif
}
#endif
"
          Keywords { "SHADOWS_DEPTH" }
        }
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#define SHADOWS_CUBE 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
#ifdef SHADOWS_DEPTH
uniform highp vec4 _ShadowProjectionParams;
out highp float vDepth;
#endif
#ifdef SHADOWS_CUBE
uniform highp mat4 _Object2World;
out highp vec3 vWorld;
#endif
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
#ifdef SHADOWS_DEPTH
  vDepth = gl_Position.w / _ShadowProjectionParams.z;
#endif
#ifdef SHADOWS_CUBE
  vWorld = (_Object2World * _glesVertex).xyz;
#endif
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
#ifdef SHADOWS_DEPTH
in highp float vDepth;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
in highp vec3 vWorld;
#endif
highp vec4 EncodeDepth(highp float v) {
  highp vec4 enc = fract(vec4(1.0, 255.0, 65025.0, 16581375.0) * v);
  return enc - enc.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
}
void main() {
#if defined(SHADOWS_DEPTH)
  _glesFragColor = EncodeDepth(clamp(vDepth, 0.0, 0.9999));
#elif defined(SHADOWS_CUBE)
  _glesFragColor = EncodeDepth(min(length(vWorld - _LightPositionRange.xyz) * _LightPositionRange.w, 0.9999));
#else
  _glesFragColor = EncodeDepth(gl_FragCoord.z);
#endif
}
#endif
"
          Keywords { "SHADOWS_CUBE" }
        }
        SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
#ifdef SHADOWS_DEPTH
uniform highp vec4 _ShadowProjectionParams;
varying highp float vDepth;
#endif
#ifdef SHADOWS_CUBE
uniform highp mat4 _Object2World;
varying highp vec3 vWorld;
#endif
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
#ifdef SHADOWS_DEPTH
  vDepth = gl_Position.w / _ShadowProjectionParams.z;
#endif
#ifdef SHADOWS_CUBE
  vWorld = (_Object2World * _glesVertex).xyz;
#endif
}
#endif
#ifdef FRAGMENT
#ifdef SHADOWS_DEPTH
varying highp float vDepth;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
varying highp vec3 vWorld;
#endif
highp vec4 EncodeDepth(highp float v) {
  highp vec4 enc = fract(vec4(1.0, 255.0, 65025.0, 16581375.0) * v);
  return enc - enc.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
}
void main() {
#if defined(SHADOWS_DEPTH)
  gl_FragColor = EncodeDepth(clamp(vDepth, 0.0, 0.9999));
#elif defined(SHADOWS_CUBE)
  gl_FragColor = EncodeDepth(min(length(vWorld - _LightPositionRange.xyz) * _LightPositionRange.w, 0.9999));
#else
  gl_FragColor = EncodeDepth(gl_FragCoord.z);
#endif
}
#endif
"
        }
        SubProgram "gles " {
"!!GLES
#define SHADOWS_DEPTH 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
#ifdef SHADOWS_DEPTH
uniform highp vec4 _ShadowProjectionParams;
varying highp float vDepth;
#endif
#ifdef SHADOWS_CUBE
uniform highp mat4 _Object2World;
varying highp vec3 vWorld;
#endif
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
#ifdef SHADOWS_DEPTH
  vDepth = gl_Position.w / _ShadowProjectionParams.z;
#endif
#ifdef SHADOWS_CUBE
  vWorld = (_Object2World * _glesVertex).xyz;
#endif
}
#endif
#ifdef FRAGMENT
#ifdef SHADOWS_DEPTH
varying highp float vDepth;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
varying highp vec3 vWorld;
#endif
highp vec4 EncodeDepth(highp float v) {
  highp vec4 enc = fract(vec4(1.0, 255.0, 65025.0, 16581375.0) * v);
  return enc - enc.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
}
void main() {
#if defined(SHADOWS_DEPTH)
  gl_FragColor = EncodeDepth(clamp(vDepth, 0.0, 0.9999));
#elif defined(SHADOWS_CUBE)
  gl_FragColor = EncodeDepth(min(length(vWorld - _LightPositionRange.xyz) * _LightPositionRange.w, 0.9999));
#else
  gl_FragColor = EncodeDepth(gl_FragCoord.z);
#endif
}
#endif
"
          Keywords { "SHADOWS_DEPTH" }
        }
        SubProgram "gles " {
"!!GLES
#define SHADOWS_CUBE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
#ifdef SHADOWS_DEPTH
uniform highp vec4 _ShadowProjectionParams;
varying highp float vDepth;
#endif
#ifdef SHADOWS_CUBE
uniform highp mat4 _Object2World;
varying highp vec3 vWorld;
#endif
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
#ifdef SHADOWS_DEPTH
  vDepth = gl_Position.w / _ShadowProjectionParams.z;
#endif
#ifdef SHADOWS_CUBE
  vWorld = (_Object2World * _glesVertex).xyz;
#endif
}
#endif
#ifdef FRAGMENT
#ifdef SHADOWS_DEPTH
varying highp float vDepth;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
varying highp vec3 vWorld;
#endif
highp vec4 EncodeDepth(highp float v) {
  highp vec4 enc = fract(vec4(1.0, 255.0, 65025.0, 16581375.0) * v);
  return enc - enc.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
}
void main() {
#if defined(SHADOWS_DEPTH)
  gl_FragColor = EncodeDepth(clamp(vDepth, 0.0, 0.9999));
#elif defined(SHADOWS_CUBE)
  gl_FragColor = EncodeDepth(min(length(vWorld - _LightPositionRange.xyz) * _LightPositionRange.w, 0.9999));
#else
  gl_FragColor = EncodeDepth(gl_FragCoord.z);
#endif
}
#endif
"
          Keywords { "SHADOWS_CUBE" }
        }
      }
    }
    Pass {
      Name "SHADOWCOLLECTOR"
      Tags { "LightMode" = "ShadowCollector" }
      Program "vp" {
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Shadow;
out highp vec4 vShadow;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vShadow = _World2Shadow * (_Object2World * _glesVertex);
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
in highp vec4 vShadow;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
void main() {
  highp float stored = DecodeDepth(texture(_ShadowMapTexture, vShadow.xy));
  _glesFragColor = vec4(vShadow.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0);
}
#endif
"
        }
        SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Shadow;
varying highp vec4 vShadow;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vShadow = _World2Shadow * (_Object2World * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
varying highp vec4 vShadow;
highp float DecodeDepth(highp vec4 c) { return dot(c, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }
void main() {
  highp float stored = DecodeDepth(texture2D(_ShadowMapTexture, vShadow.xy));
  gl_FragColor = vec4(vShadow.z - _LightShadowData.y > stored ? _LightShadowData.x : 1.0);
}
#endif
"
        }
      }
    }
    Pass {
      Name "PREPASS"
      Tags { "LightMode" = "PrePassBase" }
      Program "vp" {
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
out mediump vec3 vNormal;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vNormal = mat3(_Object2World) * _glesNormal;
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
in mediump vec3 vNormal;
void main() { _glesFragColor = vec4(normalize(vNormal) * 0.5 + 0.5, 0.0); }
#endif
"
        }
        SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
varying mediump vec3 vNormal;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vNormal = mat3(_Object2World) * _glesNormal;
}
#endif
#ifdef FRAGMENT
varying mediump vec3 vNormal;
void main() { gl_FragColor = vec4(normalize(vNormal) * 0.5 + 0.5, 0.0); }
#endif
"
        }
      }
    }
    Pass {
      Name "PREPASS"
      Tags { "LightMode" = "PrePassFinal" }
      Program "vp" {
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform mediump vec4 orvex_SHAr;
uniform mediump vec4 orvex_SHAg;
uniform mediump vec4 orvex_SHAb;
uniform mediump vec4 orvex_SHBr;
uniform mediump vec4 orvex_SHBg;
uniform mediump vec4 orvex_SHBb;
uniform mediump vec4 orvex_SHC;
out mediump vec3 vAmbient;
out highp vec4 vScreen;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  mediump vec3 n = normalize(mat3(_Object2World) * _glesNormal);
  mediump vec4 n1 = vec4(n, 1.0);
  mediump vec4 nb = n.xyzz * n.yzzx;
  vAmbient = vec3(dot(orvex_SHAr, n1), dot(orvex_SHAg, n1), dot(orvex_SHAb, n1));
  vAmbient += vec3(dot(orvex_SHBr, nb), dot(orvex_SHBg, nb), dot(orvex_SHBb, nb));
  vAmbient += orvex_SHC.rgb * (n.x * n.x - n.y * n.y);
  vScreen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform lowp vec4 _Color;
uniform sampler2D _LightBuffer;
in mediump vec3 vAmbient;
in highp vec4 vScreen;
void main() {
  highp vec3 light = -log2(max(texture(_LightBuffer, vScreen.xy / vScreen.w).rgb, vec3(0.0001)));
  _glesFragColor = vec4(_Color.rgb * (vAmbient + light), _Color.a);
}
#endif
"
        }
        SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform mediump vec4 orvex_SHAr;
uniform mediump vec4 orvex_SHAg;
uniform mediump vec4 orvex_SHAb;
uniform mediump vec4 orvex_SHBr;
uniform mediump vec4 orvex_SHBg;
uniform mediump vec4 orvex_SHBb;
uniform mediump vec4 orvex_SHC;
varying mediump vec3 vAmbient;
varying highp vec4 vScreen;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  mediump vec3 n = normalize(mat3(_Object2World) * _glesNormal);
  mediump vec4 n1 = vec4(n, 1.0);
  mediump vec4 nb = n.xyzz * n.yzzx;
  vAmbient = vec3(dot(orvex_SHAr, n1), dot(orvex_SHAg, n1), dot(orvex_SHAb, n1));
  vAmbient += vec3(dot(orvex_SHBr, nb), dot(orvex_SHBg, nb), dot(orvex_SHBb, nb));
  vAmbient += orvex_SHC.rgb * (n.x * n.x - n.y * n.y);
  vScreen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform sampler2D _LightBuffer;
varying mediump vec3 vAmbient;
varying highp vec4 vScreen;
void main() {
  highp vec3 light = -log2(max(texture2D(_LightBuffer, vScreen.xy / vScreen.w).rgb, vec3(0.0001)));
  gl_FragColor = vec4(_Color.rgb * (vAmbient + light), _Color.a);
}
#endif
"
        }
      }
    }
    Pass {
      Name "VERTEX"
      Tags { "LightMode" = "Vertex" }
      Material { Diffuse [_Color] Ambient [_Color] }
      Lighting On
    }
  }
  Fallback Off
}
