// Softens screen-space shadows with the rotated tap pattern: the centre and eight taps, averaged.
// Each program holds the texts of both devices ("gles3 " for OpenGL ES 3.0,
// "gles " for 2.0) in one subshader; each device keeps the one it runs.
Shader "Hidden/Shadow-ScreenBlurRotated" {
  Properties {
    _MainTex ("Shadows", 2D) = "white" {}
    _BlurOffsets0 ("Tap 0", Vector) = (0, 0, 0, 0)
    _BlurOffsets1 ("Tap 1", Vector) = (0, 0, 0, 0)
    _BlurOffsets2 ("Tap 2", Vector) = (0, 0, 0, 0)
    _BlurOffsets3 ("Tap 3", Vector) = (0, 0, 0, 0)
    _BlurOffsets4 ("Tap 4", Vector) = (0, 0, 0, 0)
    _BlurOffsets5 ("Tap 5", Vector) = (0, 0, 0, 0)
    _BlurOffsets6 ("Tap 6", Vector) = (0, 0, 0, 0)
    _BlurOffsets7 ("Tap 7", Vector) = (0, 0, 0, 0)
  }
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
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 uv;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform sampler2D _MainTex;
uniform highp vec4 _BlurOffsets0;
uniform highp vec4 _BlurOffsets1;
uniform highp vec4 _BlurOffsets2;
uniform highp vec4 _BlurOffsets3;
uniform highp vec4 _BlurOffsets4;
uniform highp vec4 _BlurOffsets5;
uniform highp vec4 _BlurOffsets6;
uniform highp vec4 _BlurOffsets7;
in highp vec2 uv;
void main() {
  lowp float sum = texture(_MainTex, uv).r;
  sum += texture(_MainTex, uv + _BlurOffsets0.xy).r;
  sum += texture(_MainTex, uv + _BlurOffsets1.xy).r;
  sum += texture(_MainTex, uv + _BlurOffsets2.xy).r;
  sum += texture(_MainTex, uv + _BlurOffsets3.xy).r;
  sum += texture(_MainTex, uv + _BlurOffsets4.xy).r;
  sum += texture(_MainTex, uv + _BlurOffsets5.xy).r;
  sum += texture(_MainTex, uv + _BlurOffsets6.xy).r;
  sum += texture(_MainTex, uv + _BlurOffsets7.xy).r;
  _glesFragColor = vec4(sum / 9.0);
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
uniform highp vec4 _BlurOffsets0;
uniform highp vec4 _BlurOffsets1;
uniform highp vec4 _BlurOffsets2;
uniform highp vec4 _BlurOffsets3;
uniform highp vec4 _BlurOffsets4;
uniform highp vec4 _BlurOffsets5;
uniform highp vec4 _BlurOffsets6;
uniform highp vec4 _BlurOffsets7;
varying highp vec2 uv;
void main() {
  lowp float sum = texture2D(_MainTex, uv).r;
  sum += texture2D(_MainTex, uv + _BlurOffsets0.xy).r;
  sum += texture2D(_MainTex, uv + _BlurOffsets1.xy).r;
  sum += texture2D(_MainTex, uv + _BlurOffsets2.xy).r;
  sum += texture2D(_MainTex, uv + _BlurOffsets3.xy).r;
  sum += texture2D(_MainTex, uv + _BlurOffsets4.xy).r;
  sum += texture2D(_MainTex, uv + _BlurOffsets5.xy).r;
  sum += texture2D(_MainTex, uv + _BlurOffsets6.xy).r;
  sum += texture2D(_MainTex, uv + _BlurOffsets7.xy).r;
  gl_FragColor = vec4(sum / 9.0);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
