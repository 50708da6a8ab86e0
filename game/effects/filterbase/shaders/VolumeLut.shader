// Every colour looked up in the cube "_ClutTex" (texel centres through
// "_Scale" and "_Offset"). Pass 0 for gamma colour space; pass 1 for linear,
// which looks up the gamma form of the colour and turns the answer back.
Shader "Hidden/Effects/VolumeLut" {
  Properties { _MainTex ("Image", 2D) = "white" {} _ClutTex ("Lookup", 3D) = "" {} }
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
uniform highp sampler3D _ClutTex;
uniform float _Scale;
uniform float _Offset;
void main() {
  vec4 c = texture(_MainTex, uv);
  _glesFragColor = vec4(texture(_ClutTex, c.rgb * _Scale + _Offset).rgb, c.a);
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
uniform highp sampler3D _ClutTex;
uniform float _Scale;
uniform float _Offset;
void main() {
  vec4 c = texture(_MainTex, uv);
  vec3 gamma = sqrt(c.rgb);
  vec3 graded = texture(_ClutTex, gamma * _Scale + _Offset).rgb;
  _glesFragColor = vec4(graded * graded, c.a);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
