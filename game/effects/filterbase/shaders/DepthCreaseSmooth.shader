// A seven-tap blur along "_Offsets".xy.
Shader "Hidden/Effects/DepthCreaseSmooth" {
  Properties { _MainTex ("Image", 2D) = "white" {} _Offsets ("Offsets", Vector) = (0, 0, 0, 0) }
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
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 uv;
out highp vec2 uv1;
out highp vec2 pos;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; pos = _glesVertex.xy; }
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
in highp vec2 uv;
in highp vec2 uv1;
in highp vec2 pos;
uniform sampler2D _MainTex;
uniform vec4 _Offsets;
void main() {
  vec2 d = _Offsets.xy;
  vec4 sum = 0.25 * texture(_MainTex, uv);
  sum += 0.175 * (texture(_MainTex, uv + d) + texture(_MainTex, uv - d));
  sum += 0.125 * (texture(_MainTex, uv + 2.0 * d) + texture(_MainTex, uv - 2.0 * d));
  sum += 0.075 * (texture(_MainTex, uv + 3.0 * d) + texture(_MainTex, uv - 3.0 * d));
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
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
varying highp vec2 uv1;
varying highp vec2 pos;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; pos = _glesVertex.xy; }
#endif
#ifdef FRAGMENT
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 uv;
varying vec2 uv1;
varying vec2 pos;
uniform sampler2D _MainTex;
uniform vec4 _Offsets;
void main() {
  vec2 d = _Offsets.xy;
  vec4 sum = 0.25 * texture2D(_MainTex, uv);
  sum += 0.175 * (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d));
  sum += 0.125 * (texture2D(_MainTex, uv + 2.0 * d) + texture2D(_MainTex, uv - 2.0 * d));
  sum += 0.075 * (texture2D(_MainTex, uv + 3.0 * d) + texture2D(_MainTex, uv - 3.0 * d));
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
