// The world map's globe: its surface image times "_Color", opaque and depth
// written, so the near side hides the far one and the markers behind it.
// Shaded by the surface's turn away from the viewer (the object's normal
// against -z), so the sphere reads as round without a light in the menu.
// Each program holds the texts of both devices ("gles3 " for OpenGL ES 3.0,
// "gles " for 2.0) in one subshader; each device keeps the one it runs.
Shader "Map/Globe" {
  Properties {
    _MainTex ("Surface", 2D) = "white" {}
    _Color ("Tint", Color) = (1, 1, 1, 1)
  }
  SubShader {
    Tags { "Queue"="Geometry" "RenderType"="Opaque" }
    Pass {
      Cull Back
      Lighting Off
      ZWrite On
      ZTest LEqual
      Program "vp" {
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
out highp vec2 uv;
out mediump float shade;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _glesMultiTexCoord0.xy;
  mediump vec3 n = normalize(mat3(_Object2World) * _glesNormal);
  shade = 0.45 + 0.55 * max(-n.z, 0.0);
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
in highp vec2 uv;
in mediump float shade;
void main() { _glesFragColor = vec4(texture(_MainTex, uv).rgb * _Color.rgb * shade, 1.0); }
#endif
"
        }
        SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
varying highp vec2 uv;
varying mediump float shade;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _glesMultiTexCoord0.xy;
  mediump vec3 n = normalize(mat3(_Object2World) * _glesNormal);
  shade = 0.45 + 0.55 * max(-n.z, 0.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
varying highp vec2 uv;
varying mediump float shade;
void main() { gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * shade, 1.0); }
#endif
"
        }
      }
    }
  }
  Fallback Off
}
