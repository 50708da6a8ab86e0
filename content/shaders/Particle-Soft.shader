// The sample's particle shader: the vertex colour faded out towards the rim
// of a disc, blended over the scene without writing depth. The quad's
// texture coordinates address a sheet of 2 x 2 cells whose discs shrink
// from the top-left cell to the bottom-right one, so a texture-sheet
// animation over the particles' life shows them dwindling.
// Each program holds the texts of both devices ("gles3 " for OpenGL ES 3.0,
// "gles " for 2.0) in one subshader; each device keeps the one it runs.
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
float disc(highp vec2 uv) {
  highp vec2 cell = min(floor(uv * 2.0), vec2(1.0));
  float radius = 1.0 - 0.2 * (cell.x + (1.0 - cell.y) * 2.0);
  return 1.0 - smoothstep(0.4 * radius, radius, length(fract(uv * 2.0) * 2.0 - 1.0));
}
void main() { _glesFragColor = vec4(color.rgb, color.a * disc(uv)); }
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
varying lowp vec4 color;
varying highp vec2 uv;
float disc(highp vec2 uv) {
  highp vec2 cell = min(floor(uv * 2.0), vec2(1.0));
  float radius = 1.0 - 0.2 * (cell.x + (1.0 - cell.y) * 2.0);
  return 1.0 - smoothstep(0.4 * radius, radius, length(fract(uv * 2.0) * 2.0 - 1.0));
}
void main() { gl_FragColor = vec4(color.rgb, color.a * disc(uv)); }
#endif
"
        }
      }
    }
  }
  Fallback Off
}
