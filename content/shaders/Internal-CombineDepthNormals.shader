// The pre-pass path's depth-normals texture: the world normals of
// "_CameraNormalsTexture" turned into view space and the depth of
// "_CameraDepthTexture" made linear, encoded as "Hidden/Camera-DepthNormalTexture"
// writes them (normal stereographically projected into red and green, depth
// over the far plane in blue and alpha). Pixels nothing was drawn to keep
// the cleared value. Each program holds the texts of both devices ("gles3 "
// for OpenGL ES 3.0, "gles " for 2.0); each device keeps the one it runs.
Shader "Hidden/Internal-CombineDepthNormals" {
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
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _WorldToCamera;
in highp vec2 uv;
void main() {
  highp float d = texture(_CameraDepthTexture, uv).r;
  if (d >= 0.99999) {
    _glesFragColor = vec4(0.5, 0.5, 1.0, 1.0);
    return;
  }
  highp vec3 n = normalize(mat3(_WorldToCamera) * (texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0));
  highp vec2 normal = n.xy / (n.z + 1.0) / 1.7777 * 0.5 + 0.5;
  highp float linear01 = 1.0 / (_ZBufferParams.x * d + _ZBufferParams.y);
  highp vec2 depth = fract(vec2(1.0, 255.0) * linear01);
  depth.x -= depth.y / 255.0;
  _glesFragColor = vec4(normal, depth);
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
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _WorldToCamera;
varying highp vec2 uv;
void main() {
  highp float d = texture2D(_CameraDepthTexture, uv).r;
  if (d >= 0.99999) {
    gl_FragColor = vec4(0.5, 0.5, 1.0, 1.0);
    return;
  }
  highp vec3 n = normalize(mat3(_WorldToCamera) * (texture2D(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0));
  highp vec2 normal = n.xy / (n.z + 1.0) / 1.7777 * 0.5 + 0.5;
  highp float linear01 = 1.0 / (_ZBufferParams.x * d + _ZBufferParams.y);
  highp vec2 depth = fract(vec2(1.0, 255.0) * linear01);
  depth.x -= depth.y / 255.0;
  gl_FragColor = vec4(normal, depth);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
