// Highlight sprites from the point meshes: each quad opens around its grid
// point ("_Source" at the second texture coordinates) to "_ArScale".xy when the
// point is a highlight, drawing "_MainTex" tinted by it times "_Intensity".
Shader "Hidden/Effects/LayeredFocusSprite" {
  Properties { _MainTex ("Image", 2D) = "white" {} _Source ("Highlights", 2D) = "black" {} _ArScale ("Sprite size", Vector) = (0, 0, 0, 0) _Intensity ("Intensity", Float) = 0.15 }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Blend One One
      Program "vp" {
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesMultiTexCoord0;
in vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
uniform sampler2D _Source;
uniform highp vec4 _ArScale;
out highp vec2 uv;
out highp vec2 uv1;
out highp vec2 uv2;
out highp vec2 uv3;
out lowp vec4 tint;
void main() {
  vec4 info = textureLod(_Source, _glesMultiTexCoord1.xy, 0.0);
  float size = info.a > 0.0 && dot(info.rgb, vec3(1.0)) > 0.0 ? 1.0 : 0.0;
  vec2 corner = _glesMultiTexCoord0.xy * 2.0 - 1.0;
  gl_Position = vec4(_glesVertex.xy + corner * _ArScale.xy * size, 0.0, 1.0);
  uv = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; uv2 = uv; uv3 = uv;
  tint = info;
}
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
in lowp vec4 tint;
uniform float _Intensity;
void main() {
_glesFragColor = texture(_MainTex, uv) * vec4(tint.rgb, 1.0) * _Intensity;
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
uniform highp mat4 glstate_matrix_mvp;
uniform sampler2D _Source;
uniform highp vec4 _ArScale;
varying highp vec2 uv;
varying highp vec2 uv1;
varying highp vec2 uv2;
varying highp vec2 uv3;
varying lowp vec4 tint;
void main() {
  vec4 info = texture2DLod(_Source, _glesMultiTexCoord1.xy, 0.0);
  float size = info.a > 0.0 && dot(info.rgb, vec3(1.0)) > 0.0 ? 1.0 : 0.0;
  vec2 corner = _glesMultiTexCoord0.xy * 2.0 - 1.0;
  gl_Position = vec4(_glesVertex.xy + corner * _ArScale.xy * size, 0.0, 1.0);
  uv = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; uv2 = uv; uv3 = uv;
  tint = info;
}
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
varying lowp vec4 tint;
uniform float _Intensity;
void main() {
gl_FragColor = texture2D(_MainTex, uv) * vec4(tint.rgb, 1.0) * _Intensity;
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
