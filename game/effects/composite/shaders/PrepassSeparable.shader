// Seven-tap blur along "offsets".xy (texture units).
Shader "Hidden/Effects/PrepassSeparable" {
  Properties { _MainTex ("Image", 2D) = "white" {} offsets ("Offsets", Vector) = (0, 0, 0, 0) }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off
      Program "vp" {
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesMultiTexCoord0;
in vec4 _glesMultiTexCoord1;
in vec4 _glesMultiTexCoord2;
in vec4 _glesMultiTexCoord3;
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 uv;
out highp vec2 uv1;
out highp vec2 uv2;
out highp vec2 uv3;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; uv2 = _glesMultiTexCoord2.xy; uv3 = _glesMultiTexCoord3.xy; }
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
uniform vec4 offsets;
void main() {
vec2 d = offsets.xy;
vec4 sum = 0.2 * texture(_MainTex, uv);
sum += 0.16 * (texture(_MainTex, uv + d) + texture(_MainTex, uv - d));
sum += 0.12 * (texture(_MainTex, uv + 2.0 * d) + texture(_MainTex, uv - 2.0 * d));
sum += 0.12 * (texture(_MainTex, uv + 3.0 * d) + texture(_MainTex, uv - 3.0 * d));
_glesFragColor = sum;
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
attribute vec4 _glesMultiTexCoord2;
attribute vec4 _glesMultiTexCoord3;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
varying highp vec2 uv1;
varying highp vec2 uv2;
varying highp vec2 uv3;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; uv2 = _glesMultiTexCoord2.xy; uv3 = _glesMultiTexCoord3.xy; }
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
uniform vec4 offsets;
void main() {
vec2 d = offsets.xy;
vec4 sum = 0.2 * texture2D(_MainTex, uv);
sum += 0.16 * (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d));
sum += 0.12 * (texture2D(_MainTex, uv + 2.0 * d) + texture2D(_MainTex, uv - 2.0 * d));
sum += 0.12 * (texture2D(_MainTex, uv + 3.0 * d) + texture2D(_MainTex, uv - 3.0 * d));
gl_FragColor = sum;
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
