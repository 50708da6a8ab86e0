// The sample's particle shader: the vertex colour faded out towards the rim
// of a disc inside each quad, blended over the scene without writing depth.
// The first subshader is for the OpenGL ES 3.0 device, the second for 2.0.
Shader "Particles/Soft" {
  SubShader {
    Tags { "Queue"="Transparent" "IgnoreProjector"="True" "RenderType"="Transparent" }
    Pass {
      Cull Off
      Lighting Off
      ZWrite Off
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
in lowp vec4 color;
in highp vec2 uv;
void main() { _glesFragColor = vec4(color.rgb, color.a * (1.0 - smoothstep(0.4, 1.0, length(uv * 2.0 - 1.0)))); }
#endif
"
        }
      }
    }
  }
  SubShader {
    Tags { "Queue"="Transparent" "IgnoreProjector"="True" "RenderType"="Transparent" }
    Pass {
      Cull Off
      Lighting Off
      ZWrite Off
      Blend SrcAlpha OneMinusSrcAlpha
      Program "vp" {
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
varying lowp vec4 color;
varying highp vec2 uv;
void main() { gl_FragColor = vec4(color.rgb, color.a * (1.0 - smoothstep(0.4, 1.0, length(uv * 2.0 - 1.0)))); }
#endif
"
        }
      }
    }
  }
  Fallback Off
}
