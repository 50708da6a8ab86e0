// GUI style backgrounds and images: the texture times the vertex colour,
// masked by the GUI clip texture (opaque inside the current clip area),
// placed over the clip area by its scale and offset.
// One program for the OpenGL ES 3.0 device, one for 2.0.
Shader "Hidden/Internal-GUITextureClip" {
  Properties {
    _MainTex ("Texture", 2D) = "white" {}
    _GUIClipTexture ("Clip Texture", 2D) = "white" {}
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
uniform highp vec4 _GUIClipTexture_ST;
out highp vec2 clipUV;
out lowp vec4 color;
out highp vec2 uv;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; color = _glesColor; uv = _glesMultiTexCoord0.xy; clipUV = _glesVertex.xy * _GUIClipTexture_ST.xy + _GUIClipTexture_ST.zw; }
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform sampler2D _MainTex;
uniform sampler2D _GUIClipTexture;
in highp vec2 clipUV;
in lowp vec4 color;
in highp vec2 uv;
void main() { lowp vec4 c; c = texture(_MainTex, uv) * color; c.a *= texture(_GUIClipTexture, clipUV).a; _glesFragColor = c; }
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
uniform highp vec4 _GUIClipTexture_ST;
varying highp vec2 clipUV;
varying lowp vec4 color;
varying highp vec2 uv;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; color = _glesColor; uv = _glesMultiTexCoord0.xy; clipUV = _glesVertex.xy * _GUIClipTexture_ST.xy + _GUIClipTexture_ST.zw; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _GUIClipTexture;
varying highp vec2 clipUV;
varying lowp vec4 color;
varying highp vec2 uv;
void main() { lowp vec4 c; c = texture2D(_MainTex, uv) * color; c.a *= texture2D(_GUIClipTexture, clipUV).a; gl_FragColor = c; }
#endif
"
        }
      }
    }
  }
  Fallback Off
}
