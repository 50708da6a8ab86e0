// Occlusion from the camera depth. Passes: 0 occlusion estimate, 1 blur along
// "_Axis", 2 composite over the image by "_Intensity", 3 the occlusion alone,
// 4 upsample of a reduced estimate.
Shader "Hidden/Effects/DepthOcclusion" {
  Properties { _MainTex ("Image", 2D) = "white" {} _RandomTex ("Random vectors", 2D) = "grey" {} _OcclusionTex ("Occlusion", 2D) = "white" {} }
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
uniform sampler2D _RandomTex;
uniform sampler2D _OcclusionTex;
uniform vec4 _ProjectionParams2;
uniform float _Radius;
uniform float _Radius2;
uniform float _Intensity;
uniform float _BlurDistance;
uniform vec4 _Axis;
uniform vec4 _MainTex_TexelSize;
void main() {
  float depth = LinearDepth(uv);
  vec3 random = texture(_RandomTex, uv * 16.0).rgb * 2.0 - 1.0;
  float occlusion = 0.0;
  for (int i = 0; i < 8; ++i) {
    float a = float(i) * 0.785398;
    vec2 direction = reflect(vec3(cos(a), sin(a), 0.0), random).xy;
    vec2 at = uv + direction * _Radius / max(depth * 10.0, 0.1) * 0.1;
    float difference = depth - LinearDepth(at);
    occlusion += step(0.0005, difference) * (1.0 - smoothstep(0.0, _Radius2, difference));
  }
  _glesFragColor = vec4(vec3(1.0 - occlusion / 8.0), 1.0);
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
uniform sampler2D _RandomTex;
uniform sampler2D _OcclusionTex;
uniform vec4 _ProjectionParams2;
uniform float _Radius;
uniform float _Radius2;
uniform float _Intensity;
uniform float _BlurDistance;
uniform vec4 _Axis;
uniform vec4 _MainTex_TexelSize;
void main() {
  float depth = LinearDepth(uv);
  vec3 random = texture2D(_RandomTex, uv * 16.0).rgb * 2.0 - 1.0;
  float occlusion = 0.0;
  for (int i = 0; i < 8; ++i) {
    float a = float(i) * 0.785398;
    vec2 direction = reflect(vec3(cos(a), sin(a), 0.0), random).xy;
    vec2 at = uv + direction * _Radius / max(depth * 10.0, 0.1) * 0.1;
    float difference = depth - LinearDepth(at);
    occlusion += step(0.0005, difference) * (1.0 - smoothstep(0.0, _Radius2, difference));
  }
  gl_FragColor = vec4(vec3(1.0 - occlusion / 8.0), 1.0);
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
uniform sampler2D _RandomTex;
uniform sampler2D _OcclusionTex;
uniform vec4 _ProjectionParams2;
uniform float _Radius;
uniform float _Radius2;
uniform float _Intensity;
uniform float _BlurDistance;
uniform vec4 _Axis;
uniform vec4 _MainTex_TexelSize;
void main() {
  vec2 step1 = _Axis.xy * _MainTex_TexelSize.xy * _BlurDistance;
  _glesFragColor = 0.4 * texture(_MainTex, uv) + 0.2 * (texture(_MainTex, uv + step1) + texture(_MainTex, uv - step1))
    + 0.1 * (texture(_MainTex, uv + 2.0 * step1) + texture(_MainTex, uv - 2.0 * step1));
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
uniform sampler2D _RandomTex;
uniform sampler2D _OcclusionTex;
uniform vec4 _ProjectionParams2;
uniform float _Radius;
uniform float _Radius2;
uniform float _Intensity;
uniform float _BlurDistance;
uniform vec4 _Axis;
uniform vec4 _MainTex_TexelSize;
void main() {
  vec2 step1 = _Axis.xy * _MainTex_TexelSize.xy * _BlurDistance;
  gl_FragColor = 0.4 * texture2D(_MainTex, uv) + 0.2 * (texture2D(_MainTex, uv + step1) + texture2D(_MainTex, uv - step1))
    + 0.1 * (texture2D(_MainTex, uv + 2.0 * step1) + texture2D(_MainTex, uv - 2.0 * step1));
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
uniform sampler2D _RandomTex;
uniform sampler2D _OcclusionTex;
uniform vec4 _ProjectionParams2;
uniform float _Radius;
uniform float _Radius2;
uniform float _Intensity;
uniform float _BlurDistance;
uniform vec4 _Axis;
uniform vec4 _MainTex_TexelSize;
void main() {
  vec4 c = texture(_MainTex, uv);
  float open = texture(_OcclusionTex, uv).r;
  _glesFragColor = vec4(c.rgb * mix(1.0, open, _Intensity * 2.0), c.a);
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
uniform sampler2D _RandomTex;
uniform sampler2D _OcclusionTex;
uniform vec4 _ProjectionParams2;
uniform float _Radius;
uniform float _Radius2;
uniform float _Intensity;
uniform float _BlurDistance;
uniform vec4 _Axis;
uniform vec4 _MainTex_TexelSize;
void main() {
  vec4 c = texture2D(_MainTex, uv);
  float open = texture2D(_OcclusionTex, uv).r;
  gl_FragColor = vec4(c.rgb * mix(1.0, open, _Intensity * 2.0), c.a);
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
uniform sampler2D _RandomTex;
uniform sampler2D _OcclusionTex;
uniform vec4 _ProjectionParams2;
uniform float _Radius;
uniform float _Radius2;
uniform float _Intensity;
uniform float _BlurDistance;
uniform vec4 _Axis;
uniform vec4 _MainTex_TexelSize;
void main() {
  _glesFragColor = texture(_OcclusionTex, uv);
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
uniform sampler2D _RandomTex;
uniform sampler2D _OcclusionTex;
uniform vec4 _ProjectionParams2;
uniform float _Radius;
uniform float _Radius2;
uniform float _Intensity;
uniform float _BlurDistance;
uniform vec4 _Axis;
uniform vec4 _MainTex_TexelSize;
void main() {
  gl_FragColor = texture2D(_OcclusionTex, uv);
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
uniform sampler2D _RandomTex;
uniform sampler2D _OcclusionTex;
uniform vec4 _ProjectionParams2;
uniform float _Radius;
uniform float _Radius2;
uniform float _Intensity;
uniform float _BlurDistance;
uniform vec4 _Axis;
uniform vec4 _MainTex_TexelSize;
void main() {
  _glesFragColor = texture(_MainTex, uv);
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float LinearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
uniform sampler2D _RandomTex;
uniform sampler2D _OcclusionTex;
uniform vec4 _ProjectionParams2;
uniform float _Radius;
uniform float _Radius2;
uniform float _Intensity;
uniform float _BlurDistance;
uniform vec4 _Axis;
uniform vec4 _MainTex_TexelSize;
void main() {
  gl_FragColor = texture2D(_MainTex, uv);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
