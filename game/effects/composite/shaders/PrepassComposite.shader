// Passes: 0 four-tap shrink, 1 the image sharpened against neighbours at
// "_OffsetSpan" texels ("_ParamA" the strength, "_ParamB" the limit,
// "_Falloff" how fast large differences fade), 2 the same along the
// horizontal only.
Shader "Hidden/Effects/PrepassComposite" {
  Properties { _MainTex ("Image", 2D) = "white" {} _ParamA ("Strength", Float) = 0.2 _ParamB ("Limit", Float) = 0.5 _OffsetSpan ("Span", Vector) = (-2.5, 2.5, 0, 0) _Falloff ("Fall-off", Float) = 4 }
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
uniform float _ParamA;
uniform float _ParamB;
uniform vec4 _OffsetSpan;
uniform float _Falloff;
void main() {
vec2 d = _MainTex_TexelSize.xy * 0.5;
_glesFragColor = 0.25 * (texture(_MainTex, uv + d) + texture(_MainTex, uv - d) + texture(_MainTex, uv + vec2(d.x, -d.y)) + texture(_MainTex, uv - vec2(d.x, -d.y)));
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
uniform float _ParamA;
uniform float _ParamB;
uniform vec4 _OffsetSpan;
uniform float _Falloff;
void main() {
vec2 d = _MainTex_TexelSize.xy * 0.5;
gl_FragColor = 0.25 * (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) + texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv - vec2(d.x, -d.y)));
}
#endif
"
        }
      }
    }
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
uniform float _ParamA;
uniform float _ParamB;
uniform vec4 _OffsetSpan;
uniform float _Falloff;
void main() {
vec4 c = texture(_MainTex, uv);
vec2 t = _MainTex_TexelSize.xy;
vec4 around = 0.25 * (texture(_MainTex, uv + vec2(_OffsetSpan.x, 0.0) * t) + texture(_MainTex, uv + vec2(_OffsetSpan.y, 0.0) * t) + texture(_MainTex, uv + vec2(0.0, _OffsetSpan.x) * t) + texture(_MainTex, uv + vec2(0.0, _OffsetSpan.y) * t));
vec3 d = c.rgb - around.rgb;
vec3 fade = clamp(vec3(1.0) - abs(d) * min(_Falloff, 1.0e6) * 0.01, 0.0, 1.0);
_glesFragColor = vec4(c.rgb + clamp(d * _ParamA * fade, -_ParamB, _ParamB), c.a);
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
uniform float _ParamA;
uniform float _ParamB;
uniform vec4 _OffsetSpan;
uniform float _Falloff;
void main() {
vec4 c = texture2D(_MainTex, uv);
vec2 t = _MainTex_TexelSize.xy;
vec4 around = 0.25 * (texture2D(_MainTex, uv + vec2(_OffsetSpan.x, 0.0) * t) + texture2D(_MainTex, uv + vec2(_OffsetSpan.y, 0.0) * t) + texture2D(_MainTex, uv + vec2(0.0, _OffsetSpan.x) * t) + texture2D(_MainTex, uv + vec2(0.0, _OffsetSpan.y) * t));
vec3 d = c.rgb - around.rgb;
vec3 fade = clamp(vec3(1.0) - abs(d) * min(_Falloff, 1.0e6) * 0.01, 0.0, 1.0);
gl_FragColor = vec4(c.rgb + clamp(d * _ParamA * fade, -_ParamB, _ParamB), c.a);
}
#endif
"
        }
      }
    }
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
uniform float _ParamA;
uniform float _ParamB;
uniform vec4 _OffsetSpan;
uniform float _Falloff;
void main() {
vec4 c = texture(_MainTex, uv);
vec2 t = _MainTex_TexelSize.xy;
vec4 around = 0.5 * (texture(_MainTex, uv + vec2(_OffsetSpan.x, 0.0) * t) + texture(_MainTex, uv + vec2(_OffsetSpan.y, 0.0) * t));
vec3 d = c.rgb - around.rgb;
vec3 fade = clamp(vec3(1.0) - abs(d) * min(_Falloff, 1.0e6) * 0.01, 0.0, 1.0);
_glesFragColor = vec4(c.rgb + clamp(d * _ParamA * fade, -_ParamB, _ParamB), c.a);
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
uniform float _ParamA;
uniform float _ParamB;
uniform vec4 _OffsetSpan;
uniform float _Falloff;
void main() {
vec4 c = texture2D(_MainTex, uv);
vec2 t = _MainTex_TexelSize.xy;
vec4 around = 0.5 * (texture2D(_MainTex, uv + vec2(_OffsetSpan.x, 0.0) * t) + texture2D(_MainTex, uv + vec2(_OffsetSpan.y, 0.0) * t));
vec3 d = c.rgb - around.rgb;
vec3 fade = clamp(vec3(1.0) - abs(d) * min(_Falloff, 1.0e6) * 0.01, 0.0, 1.0);
gl_FragColor = vec4(c.rgb + clamp(d * _ParamA * fade, -_ParamB, _ParamB), c.a);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
