// The camera's depth texture: opaque objects (by their "RenderType" tag)
// write only depth into the texture's depth buffer; the colour is unused.
Shader "Hidden/Camera-DepthTexture" {
  SubShader {
    Tags { "RenderType"="Opaque" }
    Pass {
      Program "vp" { SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
void main() { gl_FragColor = vec4(0.0); }
#endif
"
      } }
    }
  }
  Fallback Off
}
