// A depth-weighted blur picked by pass: pairs 0-1, 2-3 and 4-5 blur along x or
// y at one, two and three times "_Radius" texels, weighted by "_Weight"; pass 6
// brings a shrunken result ("_LowRez") back over the image.
Shader "Hidden/Effects/SelectablePass" {
  Properties { _MainTex ("Image", 2D) = "white" {} _LowRez ("Shrunken", 2D) = "black" {} }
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
uniform float _Radius;
uniform float _Weight;
uniform sampler2D _LowRez;
uniform vec4 _MainTex_TexelSize;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
  vec2 d = vec2(1.0, 0.0) * _MainTex_TexelSize.xy * _Radius * 1.0;
  vec4 c = texture(_MainTex, uv);
  float focus = clamp(LinearDepth(uv) * _Weight, 0.0, 1.0);
  vec4 blurred = 0.25 * (texture(_MainTex, uv + d) + texture(_MainTex, uv - d) + texture(_MainTex, uv + 0.5 * d) + texture(_MainTex, uv - 0.5 * d));
  _glesFragColor = mix(c, blurred, focus);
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
uniform float _Radius;
uniform float _Weight;
uniform sampler2D _LowRez;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
  vec2 d = vec2(1.0, 0.0) * _MainTex_TexelSize.xy * _Radius * 1.0;
  vec4 c = texture2D(_MainTex, uv);
  float focus = clamp(LinearDepth(uv) * _Weight, 0.0, 1.0);
  vec4 blurred = 0.25 * (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) + texture2D(_MainTex, uv + 0.5 * d) + texture2D(_MainTex, uv - 0.5 * d));
  gl_FragColor = mix(c, blurred, focus);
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
uniform float _Radius;
uniform float _Weight;
uniform sampler2D _LowRez;
uniform vec4 _MainTex_TexelSize;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
  vec2 d = vec2(0.0, 1.0) * _MainTex_TexelSize.xy * _Radius * 1.0;
  vec4 c = texture(_MainTex, uv);
  float focus = clamp(LinearDepth(uv) * _Weight, 0.0, 1.0);
  vec4 blurred = 0.25 * (texture(_MainTex, uv + d) + texture(_MainTex, uv - d) + texture(_MainTex, uv + 0.5 * d) + texture(_MainTex, uv - 0.5 * d));
  _glesFragColor = mix(c, blurred, focus);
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
uniform float _Radius;
uniform float _Weight;
uniform sampler2D _LowRez;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
  vec2 d = vec2(0.0, 1.0) * _MainTex_TexelSize.xy * _Radius * 1.0;
  vec4 c = texture2D(_MainTex, uv);
  float focus = clamp(LinearDepth(uv) * _Weight, 0.0, 1.0);
  vec4 blurred = 0.25 * (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) + texture2D(_MainTex, uv + 0.5 * d) + texture2D(_MainTex, uv - 0.5 * d));
  gl_FragColor = mix(c, blurred, focus);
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
uniform float _Radius;
uniform float _Weight;
uniform sampler2D _LowRez;
uniform vec4 _MainTex_TexelSize;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
  vec2 d = vec2(1.0, 0.0) * _MainTex_TexelSize.xy * _Radius * 2.0;
  vec4 c = texture(_MainTex, uv);
  float focus = clamp(LinearDepth(uv) * _Weight, 0.0, 1.0);
  vec4 blurred = 0.25 * (texture(_MainTex, uv + d) + texture(_MainTex, uv - d) + texture(_MainTex, uv + 0.5 * d) + texture(_MainTex, uv - 0.5 * d));
  _glesFragColor = mix(c, blurred, focus);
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
uniform float _Radius;
uniform float _Weight;
uniform sampler2D _LowRez;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
  vec2 d = vec2(1.0, 0.0) * _MainTex_TexelSize.xy * _Radius * 2.0;
  vec4 c = texture2D(_MainTex, uv);
  float focus = clamp(LinearDepth(uv) * _Weight, 0.0, 1.0);
  vec4 blurred = 0.25 * (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) + texture2D(_MainTex, uv + 0.5 * d) + texture2D(_MainTex, uv - 0.5 * d));
  gl_FragColor = mix(c, blurred, focus);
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
uniform float _Radius;
uniform float _Weight;
uniform sampler2D _LowRez;
uniform vec4 _MainTex_TexelSize;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
  vec2 d = vec2(0.0, 1.0) * _MainTex_TexelSize.xy * _Radius * 2.0;
  vec4 c = texture(_MainTex, uv);
  float focus = clamp(LinearDepth(uv) * _Weight, 0.0, 1.0);
  vec4 blurred = 0.25 * (texture(_MainTex, uv + d) + texture(_MainTex, uv - d) + texture(_MainTex, uv + 0.5 * d) + texture(_MainTex, uv - 0.5 * d));
  _glesFragColor = mix(c, blurred, focus);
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
uniform float _Radius;
uniform float _Weight;
uniform sampler2D _LowRez;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
  vec2 d = vec2(0.0, 1.0) * _MainTex_TexelSize.xy * _Radius * 2.0;
  vec4 c = texture2D(_MainTex, uv);
  float focus = clamp(LinearDepth(uv) * _Weight, 0.0, 1.0);
  vec4 blurred = 0.25 * (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) + texture2D(_MainTex, uv + 0.5 * d) + texture2D(_MainTex, uv - 0.5 * d));
  gl_FragColor = mix(c, blurred, focus);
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
uniform float _Radius;
uniform float _Weight;
uniform sampler2D _LowRez;
uniform vec4 _MainTex_TexelSize;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
  vec2 d = vec2(1.0, 0.0) * _MainTex_TexelSize.xy * _Radius * 3.0;
  vec4 c = texture(_MainTex, uv);
  float focus = clamp(LinearDepth(uv) * _Weight, 0.0, 1.0);
  vec4 blurred = 0.25 * (texture(_MainTex, uv + d) + texture(_MainTex, uv - d) + texture(_MainTex, uv + 0.5 * d) + texture(_MainTex, uv - 0.5 * d));
  _glesFragColor = mix(c, blurred, focus);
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
uniform float _Radius;
uniform float _Weight;
uniform sampler2D _LowRez;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
  vec2 d = vec2(1.0, 0.0) * _MainTex_TexelSize.xy * _Radius * 3.0;
  vec4 c = texture2D(_MainTex, uv);
  float focus = clamp(LinearDepth(uv) * _Weight, 0.0, 1.0);
  vec4 blurred = 0.25 * (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) + texture2D(_MainTex, uv + 0.5 * d) + texture2D(_MainTex, uv - 0.5 * d));
  gl_FragColor = mix(c, blurred, focus);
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
uniform float _Radius;
uniform float _Weight;
uniform sampler2D _LowRez;
uniform vec4 _MainTex_TexelSize;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
  vec2 d = vec2(0.0, 1.0) * _MainTex_TexelSize.xy * _Radius * 3.0;
  vec4 c = texture(_MainTex, uv);
  float focus = clamp(LinearDepth(uv) * _Weight, 0.0, 1.0);
  vec4 blurred = 0.25 * (texture(_MainTex, uv + d) + texture(_MainTex, uv - d) + texture(_MainTex, uv + 0.5 * d) + texture(_MainTex, uv - 0.5 * d));
  _glesFragColor = mix(c, blurred, focus);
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
uniform float _Radius;
uniform float _Weight;
uniform sampler2D _LowRez;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
  vec2 d = vec2(0.0, 1.0) * _MainTex_TexelSize.xy * _Radius * 3.0;
  vec4 c = texture2D(_MainTex, uv);
  float focus = clamp(LinearDepth(uv) * _Weight, 0.0, 1.0);
  vec4 blurred = 0.25 * (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) + texture2D(_MainTex, uv + 0.5 * d) + texture2D(_MainTex, uv - 0.5 * d));
  gl_FragColor = mix(c, blurred, focus);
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
uniform float _Radius;
uniform float _Weight;
uniform sampler2D _LowRez;
uniform vec4 _MainTex_TexelSize;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
  vec4 c = texture(_MainTex, uv);
  float focus = clamp(LinearDepth(uv) * _Weight, 0.0, 1.0);
  _glesFragColor = mix(c, texture(_LowRez, uv), focus);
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
uniform float _Radius;
uniform float _Weight;
uniform sampler2D _LowRez;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
  vec4 c = texture2D(_MainTex, uv);
  float focus = clamp(LinearDepth(uv) * _Weight, 0.0, 1.0);
  gl_FragColor = mix(c, texture2D(_LowRez, uv), focus);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
