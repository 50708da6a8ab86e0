// The camera's depth-and-normals texture for opaque objects (by their
// "RenderType" tag): the view-space normal, stereographically projected and
// scaled into red and green, and the linear depth (distance / far plane) in
// blue and alpha as a two-byte fraction. Decoding: depth = b + a / 255.
// Each device keeps its own program text ("gles3 " or "gles ").
Shader "Hidden/Camera-DepthNormalTexture" {
  SubShader {
    Tags { "RenderType"="Opaque" }
    Pass {
      Program "vp" { SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 glstate_matrix_invtrans_modelview0;
uniform highp vec4 _ProjectionParams;
out highp vec4 v_normalDepth;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  v_normalDepth.xyz = mat3(glstate_matrix_invtrans_modelview0) * _glesNormal;
  v_normalDepth.w = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
}
#endif
#ifdef FRAGMENT
in highp vec4 v_normalDepth;
out lowp vec4 _glesFragColor;
void main() {
  highp vec3 n = normalize(v_normalDepth.xyz);
  // 1.7777 keeps the projected normals of visible faces inside 0..1.
  highp vec2 normal = n.xy / (n.z + 1.0) / 1.7777 * 0.5 + 0.5;
  highp vec2 depth = fract(vec2(1.0, 255.0) * v_normalDepth.w);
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
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 glstate_matrix_invtrans_modelview0;
uniform highp vec4 _ProjectionParams;
varying highp vec4 v_normalDepth;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  v_normalDepth.xyz = mat3(glstate_matrix_invtrans_modelview0) * _glesNormal;
  v_normalDepth.w = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
}
#endif
#ifdef FRAGMENT
varying highp vec4 v_normalDepth;
void main() {
  highp vec3 n = normalize(v_normalDepth.xyz);
  // 1.7777 keeps the projected normals of visible faces inside 0..1.
  highp vec2 normal = n.xy / (n.z + 1.0) / 1.7777 * 0.5 + 0.5;
  highp vec2 depth = fract(vec2(1.0, 255.0) * v_normalDepth.w);
  depth.x -= depth.y / 255.0;
  gl_FragColor = vec4(normal, depth);
}
#endif
"
      } }
    }
  }
  Fallback Off
}
