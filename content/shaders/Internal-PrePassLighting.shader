// The pre-pass lighting stage: one directional light over the whole screen,
// lighting each pixel by the world normal the base pass left in
// "_CameraNormalsTexture". The light buffer starts at 1 and every light
// multiplies in exp2(-light), so the final pass reads -log2 of the sum.
// The first subshader is for the OpenGL ES 3.0 device, the second for 2.0.
Shader "Hidden/Internal-PrePassLighting" {
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off
      Blend DstColor Zero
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
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
in highp vec2 uv;
void main() {
  mediump vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
  highp float ndotl = max(0.0, dot(n, -_LightDir.xyz));
  _glesFragColor = exp2(-vec4(_LightColor.rgb * ndotl, 0.0));
}
#endif
"
        }
      }
    }
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off
      Blend DstColor Zero
      Program "vp" {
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
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
varying highp vec2 uv;
void main() {
  mediump vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
  highp float ndotl = max(0.0, dot(n, -_LightDir.xyz));
  gl_FragColor = exp2(-vec4(_LightColor.rgb * ndotl, 0.0));
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
