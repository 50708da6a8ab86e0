// Light shafts from a screen point "_SunPosition" (xy, reach w). Passes: 0
// the shafts "_ColorBuffer" screened over the image tinted "_SunColor", 1 radial
// blur toward the point by "_BlurRadius4".xy, 2 the mask of far pixels
// (depth) brighter than "_SunThreshold", 3 the same mask from the sky image
// "_Skybox", 4 the shafts added.
Shader "Hidden/Effects/LightShafts" {
  Properties { _MainTex ("Image", 2D) = "white" {} _ColorBuffer ("Shafts", 2D) = "black" {} _Skybox ("Sky", 2D) = "black" {} }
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
in vec4 _glesMultiTexCoord2;
in vec4 _glesMultiTexCoord3;
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 uv;
out highp vec2 uv1;
out highp vec2 uv2;
out highp vec2 uv3;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; uv2 = _glesMultiTexCoord2.xy; uv3 = _glesMultiTexCoord3.xy; }
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
in highp vec2 uv;
in highp vec2 uv1;
in highp vec2 uv2;
in highp vec2 uv3;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform vec4 _BlurRadius4;
uniform vec4 _SunPosition;
uniform float _SunThreshold;
uniform vec4 _SunColor;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec4 c = texture(_MainTex, uv);
vec4 s = clamp(texture(_ColorBuffer, uv) * _SunColor, 0.0, 1.0);
_glesFragColor = vec4(1.0) - (vec4(1.0) - c) * (vec4(1.0) - s);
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
attribute vec4 _glesMultiTexCoord2;
attribute vec4 _glesMultiTexCoord3;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
varying highp vec2 uv1;
varying highp vec2 uv2;
varying highp vec2 uv3;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; uv2 = _glesMultiTexCoord2.xy; uv3 = _glesMultiTexCoord3.xy; }
#endif
#ifdef FRAGMENT
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 uv;
varying vec2 uv1;
varying vec2 uv2;
varying vec2 uv3;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform vec4 _BlurRadius4;
uniform vec4 _SunPosition;
uniform float _SunThreshold;
uniform vec4 _SunColor;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec4 c = texture2D(_MainTex, uv);
vec4 s = clamp(texture2D(_ColorBuffer, uv) * _SunColor, 0.0, 1.0);
gl_FragColor = vec4(1.0) - (vec4(1.0) - c) * (vec4(1.0) - s);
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
in vec4 _glesMultiTexCoord2;
in vec4 _glesMultiTexCoord3;
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 uv;
out highp vec2 uv1;
out highp vec2 uv2;
out highp vec2 uv3;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; uv2 = _glesMultiTexCoord2.xy; uv3 = _glesMultiTexCoord3.xy; }
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
in highp vec2 uv;
in highp vec2 uv1;
in highp vec2 uv2;
in highp vec2 uv3;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform vec4 _BlurRadius4;
uniform vec4 _SunPosition;
uniform float _SunThreshold;
uniform vec4 _SunColor;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec2 step_ = (_SunPosition.xy - uv) * _BlurRadius4.xy;
vec4 sum = vec4(0.0);
vec2 at = uv;
for (int i = 0; i < 6; ++i) { sum += texture(_MainTex, at); at += step_; }
_glesFragColor = sum / 6.0;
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
attribute vec4 _glesMultiTexCoord2;
attribute vec4 _glesMultiTexCoord3;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
varying highp vec2 uv1;
varying highp vec2 uv2;
varying highp vec2 uv3;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; uv2 = _glesMultiTexCoord2.xy; uv3 = _glesMultiTexCoord3.xy; }
#endif
#ifdef FRAGMENT
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 uv;
varying vec2 uv1;
varying vec2 uv2;
varying vec2 uv3;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform vec4 _BlurRadius4;
uniform vec4 _SunPosition;
uniform float _SunThreshold;
uniform vec4 _SunColor;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec2 step_ = (_SunPosition.xy - uv) * _BlurRadius4.xy;
vec4 sum = vec4(0.0);
vec2 at = uv;
for (int i = 0; i < 6; ++i) { sum += texture2D(_MainTex, at); at += step_; }
gl_FragColor = sum / 6.0;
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
in vec4 _glesMultiTexCoord2;
in vec4 _glesMultiTexCoord3;
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 uv;
out highp vec2 uv1;
out highp vec2 uv2;
out highp vec2 uv3;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; uv2 = _glesMultiTexCoord2.xy; uv3 = _glesMultiTexCoord3.xy; }
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
in highp vec2 uv;
in highp vec2 uv1;
in highp vec2 uv2;
in highp vec2 uv3;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform vec4 _BlurRadius4;
uniform vec4 _SunPosition;
uniform float _SunThreshold;
uniform vec4 _SunColor;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec4 c = texture(_MainTex, uv);
float far = Depth01(uv) > 0.99 ? 1.0 : 0.0;
float reach = clamp(_SunPosition.w - length(uv - _SunPosition.xy), 0.0, 1.0);
_glesFragColor = vec4(max(Luma(c.rgb) - _SunThreshold, 0.0) * far * reach);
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
attribute vec4 _glesMultiTexCoord2;
attribute vec4 _glesMultiTexCoord3;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
varying highp vec2 uv1;
varying highp vec2 uv2;
varying highp vec2 uv3;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; uv2 = _glesMultiTexCoord2.xy; uv3 = _glesMultiTexCoord3.xy; }
#endif
#ifdef FRAGMENT
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 uv;
varying vec2 uv1;
varying vec2 uv2;
varying vec2 uv3;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform vec4 _BlurRadius4;
uniform vec4 _SunPosition;
uniform float _SunThreshold;
uniform vec4 _SunColor;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec4 c = texture2D(_MainTex, uv);
float far = Depth01(uv) > 0.99 ? 1.0 : 0.0;
float reach = clamp(_SunPosition.w - length(uv - _SunPosition.xy), 0.0, 1.0);
gl_FragColor = vec4(max(Luma(c.rgb) - _SunThreshold, 0.0) * far * reach);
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
in vec4 _glesMultiTexCoord2;
in vec4 _glesMultiTexCoord3;
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 uv;
out highp vec2 uv1;
out highp vec2 uv2;
out highp vec2 uv3;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; uv2 = _glesMultiTexCoord2.xy; uv3 = _glesMultiTexCoord3.xy; }
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
in highp vec2 uv;
in highp vec2 uv1;
in highp vec2 uv2;
in highp vec2 uv3;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform vec4 _BlurRadius4;
uniform vec4 _SunPosition;
uniform float _SunThreshold;
uniform vec4 _SunColor;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec4 c = texture(_Skybox, uv);
float reach = clamp(_SunPosition.w - length(uv - _SunPosition.xy), 0.0, 1.0);
_glesFragColor = vec4(max(Luma(c.rgb) - _SunThreshold, 0.0) * reach);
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
attribute vec4 _glesMultiTexCoord2;
attribute vec4 _glesMultiTexCoord3;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
varying highp vec2 uv1;
varying highp vec2 uv2;
varying highp vec2 uv3;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; uv2 = _glesMultiTexCoord2.xy; uv3 = _glesMultiTexCoord3.xy; }
#endif
#ifdef FRAGMENT
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 uv;
varying vec2 uv1;
varying vec2 uv2;
varying vec2 uv3;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform vec4 _BlurRadius4;
uniform vec4 _SunPosition;
uniform float _SunThreshold;
uniform vec4 _SunColor;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec4 c = texture2D(_Skybox, uv);
float reach = clamp(_SunPosition.w - length(uv - _SunPosition.xy), 0.0, 1.0);
gl_FragColor = vec4(max(Luma(c.rgb) - _SunThreshold, 0.0) * reach);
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
in vec4 _glesMultiTexCoord2;
in vec4 _glesMultiTexCoord3;
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 uv;
out highp vec2 uv1;
out highp vec2 uv2;
out highp vec2 uv3;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; uv2 = _glesMultiTexCoord2.xy; uv3 = _glesMultiTexCoord3.xy; }
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
in highp vec2 uv;
in highp vec2 uv1;
in highp vec2 uv2;
in highp vec2 uv3;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform vec4 _BlurRadius4;
uniform vec4 _SunPosition;
uniform float _SunThreshold;
uniform vec4 _SunColor;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec4 c = texture(_MainTex, uv);
_glesFragColor = c + texture(_ColorBuffer, uv) * _SunColor;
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
attribute vec4 _glesMultiTexCoord2;
attribute vec4 _glesMultiTexCoord3;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
varying highp vec2 uv1;
varying highp vec2 uv2;
varying highp vec2 uv3;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; uv2 = _glesMultiTexCoord2.xy; uv3 = _glesMultiTexCoord3.xy; }
#endif
#ifdef FRAGMENT
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 uv;
varying vec2 uv1;
varying vec2 uv2;
varying vec2 uv3;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform vec4 _BlurRadius4;
uniform vec4 _SunPosition;
uniform float _SunThreshold;
uniform vec4 _SunColor;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec4 c = texture2D(_MainTex, uv);
gl_FragColor = c + texture2D(_ColorBuffer, uv) * _SunColor;
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
