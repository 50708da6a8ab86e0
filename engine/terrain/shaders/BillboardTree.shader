// Distant terrain trees: camera-facing quads textured from the imposter
// atlas, whose strips already hold the lit trees. Every vertex of a quad sits
// on the tree's foot; the corner offsets in the second texture coordinate
// spread it along the imposter camera's right and up vectors. Trees beyond
// the tree distance are cut out.
// Each program holds the texts of both devices ("gles3 " for OpenGL ES 3.0,
// "gles " for 2.0) in one subshader; each device keeps the one it runs.
Shader "Hidden/TerrainEngine/BillboardTree" {
  Properties {
    _MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
  }
  SubShader {
    Tags { "Queue" = "Transparent-100" "IgnoreProjector" = "True" "RenderType" = "TreeBillboard" }
    Pass {
      Cull Off
      ZWrite On
      Program "vp" {
        SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesColor;
in vec4 _glesMultiTexCoord0;
in vec4 _glesMultiTexCoord1;
out highp vec2 uv;
out lowp vec4 color;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _TreeBillboardCameraRight;
uniform highp vec4 _TreeBillboardCameraUp;
uniform highp vec4 _TreeBillboardCameraFront;
uniform highp vec4 _TreeBillboardCameraPos;
uniform highp vec4 _TreeBillboardDistances;
void main() {
  highp vec4 v = _glesVertex;
  // The corner offset spans the quad along the imposter camera's right and up.
  v.xyz += _TreeBillboardCameraRight.xyz * _glesMultiTexCoord1.x + _TreeBillboardCameraUp.xyz * _glesMultiTexCoord1.y;
  // Seen from above, the quad leans back so its foot stays on the ground.
  v.xyz -= _TreeBillboardCameraFront.xyz * (_glesMultiTexCoord1.y * _TreeBillboardCameraPos.w);
  gl_Position = glstate_matrix_mvp * v;
  uv = vec2(_glesMultiTexCoord0.x, _glesMultiTexCoord0.y > 0.0 ? 1.0 : 0.0);
  highp vec2 d = _glesVertex.xz - _TreeBillboardCameraPos.xz;
  color = vec4(_glesColor.rgb, dot(d, d) < _TreeBillboardDistances.x ? 1.0 : 0.0);
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
in highp vec2 uv;
in lowp vec4 color;
uniform sampler2D _MainTex;
void main() {
  lowp vec4 c = texture(_MainTex, uv);
  if (c.a * color.a < 0.5)
    discard;
  _glesFragColor = vec4(c.rgb * color.rgb, 1.0);
}
#endif
"
        }
        SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
varying highp vec2 uv;
varying lowp vec4 color;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _TreeBillboardCameraRight;
uniform highp vec4 _TreeBillboardCameraUp;
uniform highp vec4 _TreeBillboardCameraFront;
uniform highp vec4 _TreeBillboardCameraPos;
uniform highp vec4 _TreeBillboardDistances;
void main() {
  highp vec4 v = _glesVertex;
  // The corner offset spans the quad along the imposter camera's right and up.
  v.xyz += _TreeBillboardCameraRight.xyz * _glesMultiTexCoord1.x + _TreeBillboardCameraUp.xyz * _glesMultiTexCoord1.y;
  // Seen from above, the quad leans back so its foot stays on the ground.
  v.xyz -= _TreeBillboardCameraFront.xyz * (_glesMultiTexCoord1.y * _TreeBillboardCameraPos.w);
  gl_Position = glstate_matrix_mvp * v;
  uv = vec2(_glesMultiTexCoord0.x, _glesMultiTexCoord0.y > 0.0 ? 1.0 : 0.0);
  highp vec2 d = _glesVertex.xz - _TreeBillboardCameraPos.xz;
  color = vec4(_glesColor.rgb, dot(d, d) < _TreeBillboardDistances.x ? 1.0 : 0.0);
}
#endif
#ifdef FRAGMENT
varying highp vec2 uv;
varying lowp vec4 color;
uniform sampler2D _MainTex;
void main() {
  lowp vec4 c = texture2D(_MainTex, uv);
  if (c.a * color.a < 0.5)
    discard;
  gl_FragColor = vec4(c.rgb * color.rgb, 1.0);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
