// Light halos: each halo's vertex colour scaled by the falloff texture's
// alpha, added over the scene without writing depth.
// Each program holds the texts of both devices ("gles3 " for OpenGL ES 3.0,
// "gles " for 2.0) in one subshader; each device keeps the one it runs.
Shader "Hidden/Internal-Halo" {
  SubShader {
    Tags { "Queue"="Transparent" "IgnoreProjector"="True" "RenderType"="Transparent" }
    Pass {
      ZWrite Off Cull Off
      Blend One One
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
uniform sampler2D _HaloFalloff;
in lowp vec4 color;
in highp vec2 uv;
void main() { _glesFragColor = texture(_HaloFalloff, uv).a * color; }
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
uniform sampler2D _HaloFalloff;
varying lowp vec4 color;
varying highp vec2 uv;
void main() { gl_FragColor = texture2D(_HaloFalloff, uv).a * color; }
#endif
"
        }
      }
    }
  }
  Fallback Off
}
