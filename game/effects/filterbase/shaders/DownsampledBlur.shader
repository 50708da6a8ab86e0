// Passes: 0 four-tap downsample at "_Parameter".x texels, 1 and 2 the vertical
// and horizontal seven-tap blurs, 3 and 4 the same as three-tap blurs.
Shader "Hidden/Effects/DownsampledBlur" {
  Properties { _MainTex ("Image", 2D) = "white" {} _Parameter ("Offsets", Vector) = (0, 0, 0, 0) }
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
uniform vec4 _Parameter;
uniform vec4 _MainTex_TexelSize;
void main() {
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  _glesFragColor = 0.25 * (texture(_MainTex, uv + d) + texture(_MainTex, uv - d) + texture(_MainTex, uv + vec2(d.x, -d.y)) + texture(_MainTex, uv - vec2(d.x, -d.y)));
}
#endif
"
        }
        SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
varying highp vec2 uv1;
varying highp vec2 pos;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; pos = _glesVertex.xy; }
#endif
#ifdef FRAGMENT
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 uv;
varying vec2 uv1;
varying vec2 pos;
uniform sampler2D _MainTex;
uniform vec4 _Parameter;
uniform vec4 _MainTex_TexelSize;
void main() {
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  gl_FragColor = 0.25 * (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) + texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv - vec2(d.x, -d.y)));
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
uniform vec4 _Parameter;
uniform vec4 _MainTex_TexelSize;
void main() {
  vec2 d = vec2(0.0, 1.0) * _MainTex_TexelSize.xy * _Parameter.x;
  vec4 sum = 0.25 * texture(_MainTex, uv);
  sum += 0.175 * (texture(_MainTex, uv + d) + texture(_MainTex, uv - d));
  sum += 0.125 * (texture(_MainTex, uv + 1.5 * d) + texture(_MainTex, uv - 1.5 * d));
  sum += 0.075 * (texture(_MainTex, uv + 2.0 * d) + texture(_MainTex, uv - 2.0 * d));
  _glesFragColor = sum;
}
#endif
"
        }
        SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
varying highp vec2 uv1;
varying highp vec2 pos;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; pos = _glesVertex.xy; }
#endif
#ifdef FRAGMENT
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 uv;
varying vec2 uv1;
varying vec2 pos;
uniform sampler2D _MainTex;
uniform vec4 _Parameter;
uniform vec4 _MainTex_TexelSize;
void main() {
  vec2 d = vec2(0.0, 1.0) * _MainTex_TexelSize.xy * _Parameter.x;
  vec4 sum = 0.25 * texture2D(_MainTex, uv);
  sum += 0.175 * (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d));
  sum += 0.125 * (texture2D(_MainTex, uv + 1.5 * d) + texture2D(_MainTex, uv - 1.5 * d));
  sum += 0.075 * (texture2D(_MainTex, uv + 2.0 * d) + texture2D(_MainTex, uv - 2.0 * d));
  gl_FragColor = sum;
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
uniform vec4 _Parameter;
uniform vec4 _MainTex_TexelSize;
void main() {
  vec2 d = vec2(1.0, 0.0) * _MainTex_TexelSize.xy * _Parameter.x;
  vec4 sum = 0.25 * texture(_MainTex, uv);
  sum += 0.175 * (texture(_MainTex, uv + d) + texture(_MainTex, uv - d));
  sum += 0.125 * (texture(_MainTex, uv + 1.5 * d) + texture(_MainTex, uv - 1.5 * d));
  sum += 0.075 * (texture(_MainTex, uv + 2.0 * d) + texture(_MainTex, uv - 2.0 * d));
  _glesFragColor = sum;
}
#endif
"
        }
        SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
varying highp vec2 uv1;
varying highp vec2 pos;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; pos = _glesVertex.xy; }
#endif
#ifdef FRAGMENT
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 uv;
varying vec2 uv1;
varying vec2 pos;
uniform sampler2D _MainTex;
uniform vec4 _Parameter;
uniform vec4 _MainTex_TexelSize;
void main() {
  vec2 d = vec2(1.0, 0.0) * _MainTex_TexelSize.xy * _Parameter.x;
  vec4 sum = 0.25 * texture2D(_MainTex, uv);
  sum += 0.175 * (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d));
  sum += 0.125 * (texture2D(_MainTex, uv + 1.5 * d) + texture2D(_MainTex, uv - 1.5 * d));
  sum += 0.075 * (texture2D(_MainTex, uv + 2.0 * d) + texture2D(_MainTex, uv - 2.0 * d));
  gl_FragColor = sum;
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
uniform vec4 _Parameter;
uniform vec4 _MainTex_TexelSize;
void main() {
  vec2 d = vec2(0.0, 1.0) * _MainTex_TexelSize.xy * _Parameter.x;
  _glesFragColor = 0.4 * texture(_MainTex, uv) + 0.3 * (texture(_MainTex, uv + d) + texture(_MainTex, uv - d));
}
#endif
"
        }
        SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
varying highp vec2 uv1;
varying highp vec2 pos;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; pos = _glesVertex.xy; }
#endif
#ifdef FRAGMENT
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 uv;
varying vec2 uv1;
varying vec2 pos;
uniform sampler2D _MainTex;
uniform vec4 _Parameter;
uniform vec4 _MainTex_TexelSize;
void main() {
  vec2 d = vec2(0.0, 1.0) * _MainTex_TexelSize.xy * _Parameter.x;
  gl_FragColor = 0.4 * texture2D(_MainTex, uv) + 0.3 * (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d));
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
uniform vec4 _Parameter;
uniform vec4 _MainTex_TexelSize;
void main() {
  vec2 d = vec2(1.0, 0.0) * _MainTex_TexelSize.xy * _Parameter.x;
  _glesFragColor = 0.4 * texture(_MainTex, uv) + 0.3 * (texture(_MainTex, uv + d) + texture(_MainTex, uv - d));
}
#endif
"
        }
        SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
varying highp vec2 uv1;
varying highp vec2 pos;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; pos = _glesVertex.xy; }
#endif
#ifdef FRAGMENT
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 uv;
varying vec2 uv1;
varying vec2 pos;
uniform sampler2D _MainTex;
uniform vec4 _Parameter;
uniform vec4 _MainTex_TexelSize;
void main() {
  vec2 d = vec2(1.0, 0.0) * _MainTex_TexelSize.xy * _Parameter.x;
  gl_FragColor = 0.4 * texture2D(_MainTex, uv) + 0.3 * (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d));
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
