// A locked node of the world map: its sprite greyed and dimmed, blended
// over what is behind like the menu's sprites. The map's nodes swap to it
// while their definition is not unlockable.
// Each program holds the texts of both devices ("gles3 " for OpenGL ES 3.0,
// "gles " for 2.0) in one subshader; each device keeps the one it runs.
Shader "Map/NodeLocked" {
  Properties {
    _MainTex ("Sprite Texture", 2D) = "white" {}
    _Color ("Tint", Color) = (1, 1, 1, 1)
  }
  SubShader {
    Tags { "Queue"="Transparent" "IgnoreProjector"="True" "RenderType"="Transparent" }
    Pass {
      Cull Off
      Lighting Off
      ZWrite Off
      ZTest LEqual
      Blend SrcAlpha OneMinusSrcAlpha
      Program "vp" {
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 uv;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
in highp vec2 uv;
void main() {
  lowp vec4 c = texture(_MainTex, uv) * _Color;
  lowp float g = dot(c.rgb, vec3(0.3, 0.59, 0.11)) * 0.6;
  _glesFragColor = vec4(g, g, g, c.a);
}
#endif
"
        }
        SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
varying highp vec2 uv;
void main() {
  lowp vec4 c = texture2D(_MainTex, uv) * _Color;
  lowp float g = dot(c.rgb, vec3(0.3, 0.59, 0.11)) * 0.6;
  gl_FragColor = vec4(g, g, g, c.a);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
