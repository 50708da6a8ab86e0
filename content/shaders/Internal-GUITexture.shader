// GUI elements and textures drawn into screen rectangles: the texture times
// twice the vertex colour, so the default mid-grey tint shows it unchanged.
// One program for the OpenGL ES 3.0 device, one for 2.0.
Shader "Hidden/Internal-GUITexture" {
  Properties {
    _MainTex ("Texture", 2D) = "white" {}
  }
  SubShader {
    Tags { "Queue"="Overlay" "IgnoreProjector"="True" "RenderType"="Overlay" }
    Pass {
      Cull Off
      Lighting Off
      ZWrite Off
      ZTest Always
      Blend SrcAlpha OneMinusSrcAlpha
      Program "vp" {
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesColor;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
out lowp vec4 color;
out highp vec2 uv;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; color = _glesColor; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform sampler2D _MainTex;
in lowp vec4 color;
in highp vec2 uv;
void main() { lowp vec4 c; c = texture(_MainTex, uv) * color * 2.0; _glesFragColor = c; }
#endif
"
        }
        SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying lowp vec4 color;
varying highp vec2 uv;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; color = _glesColor; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying lowp vec4 color;
varying highp vec2 uv;
void main() { lowp vec4 c; c = texture2D(_MainTex, uv) * color * 2.0; gl_FragColor = c; }
#endif
"
        }
      }
    }
  }
  Fallback Off
}
