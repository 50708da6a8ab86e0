// A sky without textures for the camera's skybox clear: one pass over the
// whole box, whose corners are the view directions. Above the horizon the
// colour runs from "_HorizonColor" up to "_SkyColor"; below it the land's
// "_GroundColor" takes over within a narrow band, so the far end of the
// world meets a horizon instead of empty sky.
// Each program holds the texts of both devices ("gles3 " for OpenGL ES 3.0,
// "gles " for 2.0) in one subshader; each device keeps the one it runs.
Shader "Skybox/Gradient" {
  Properties {
    _SkyColor ("Sky", Color) = (0.25, 0.48, 0.85, 1)
    _HorizonColor ("Horizon", Color) = (0.78, 0.87, 0.95, 1)
    _GroundColor ("Ground", Color) = (0.36, 0.5, 0.3, 1)
  }
  SubShader {
    Tags { "Queue"="Background" "RenderType"="Background" }
    Pass {
      Cull Off
      Lighting Off
      ZWrite Off
      Program "vp" {
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec3 direction;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; direction = _glesVertex.xyz; }
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform lowp vec4 _SkyColor;
uniform lowp vec4 _HorizonColor;
uniform lowp vec4 _GroundColor;
in highp vec3 direction;
void main() {
  highp float up = normalize(direction).y;
  lowp vec4 sky = mix(_HorizonColor, _SkyColor, sqrt(clamp(up, 0.0, 1.0)));
  _glesFragColor = mix(sky, _GroundColor, clamp(-up * 12.0, 0.0, 1.0));
}
#endif
"
        }
        SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec3 direction;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; direction = _glesVertex.xyz; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _SkyColor;
uniform lowp vec4 _HorizonColor;
uniform lowp vec4 _GroundColor;
varying highp vec3 direction;
void main() {
  highp float up = normalize(direction).y;
  lowp vec4 sky = mix(_HorizonColor, _SkyColor, sqrt(clamp(up, 0.0, 1.0)));
  gl_FragColor = mix(sky, _GroundColor, clamp(-up * 12.0, 0.0, 1.0));
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
