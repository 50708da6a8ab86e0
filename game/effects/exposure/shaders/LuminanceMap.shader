// Maps high-range colour into display range. Passes: 0 adaptive (scaled by
// the adapted luminance "_SmallTex" toward grey "_HdrParams".x), 1 luminance
// of a four-tap average, 2 the adapted luminance moved toward the new one at
// "_AdaptionSpeed", 3 the new luminance taken as it is, 4 the response curve
// "_Curve" over "_RangeScale", 5 photographic, 6 plain exposure, 7 exponential,
// 8 filmic, 9 four-tap luminance average, 10 adaptive with a white point
// ("_HdrParams".w, squared).
Shader "Hidden/Effects/LuminanceMap" {
  Properties { _MainTex ("Image", 2D) = "white" {} _Curve ("Curve", 2D) = "white" {} _SmallTex ("Adapted", 2D) = "grey" {} _ExposureAdjustment ("Exposure", Float) = 1.5 }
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
uniform sampler2D _Curve;
uniform sampler2D _SmallTex;
uniform float _RangeScale;
uniform float _ExposureAdjustment;
uniform float _AdaptionSpeed;
uniform vec4 _HdrParams;
uniform vec4 orvex_DeltaTime;
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec4 c = texture(_MainTex, uv);
float adapted = max(texture(_SmallTex, vec2(0.5)).r, 0.001);
float l = Luma(c.rgb);
float scaled = _HdrParams.x * l / adapted;
_glesFragColor = vec4(c.rgb * (scaled / (1.0 + scaled)) / max(l, 0.001), c.a);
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
uniform sampler2D _Curve;
uniform sampler2D _SmallTex;
uniform float _RangeScale;
uniform float _ExposureAdjustment;
uniform float _AdaptionSpeed;
uniform vec4 _HdrParams;
uniform vec4 orvex_DeltaTime;
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec4 c = texture2D(_MainTex, uv);
float adapted = max(texture2D(_SmallTex, vec2(0.5)).r, 0.001);
float l = Luma(c.rgb);
float scaled = _HdrParams.x * l / adapted;
gl_FragColor = vec4(c.rgb * (scaled / (1.0 + scaled)) / max(l, 0.001), c.a);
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
uniform sampler2D _Curve;
uniform sampler2D _SmallTex;
uniform float _RangeScale;
uniform float _ExposureAdjustment;
uniform float _AdaptionSpeed;
uniform vec4 _HdrParams;
uniform vec4 orvex_DeltaTime;
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec2 d = _MainTex_TexelSize.xy * 0.5;
vec4 avg = 0.25 * (texture(_MainTex, uv + d) + texture(_MainTex, uv - d) + texture(_MainTex, uv + vec2(d.x, -d.y)) + texture(_MainTex, uv - vec2(d.x, -d.y)));
float l = Luma(avg.rgb);
_glesFragColor = vec4(l, l, l, 1.0);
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
uniform sampler2D _Curve;
uniform sampler2D _SmallTex;
uniform float _RangeScale;
uniform float _ExposureAdjustment;
uniform float _AdaptionSpeed;
uniform vec4 _HdrParams;
uniform vec4 orvex_DeltaTime;
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec2 d = _MainTex_TexelSize.xy * 0.5;
vec4 avg = 0.25 * (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) + texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv - vec2(d.x, -d.y)));
float l = Luma(avg.rgb);
gl_FragColor = vec4(l, l, l, 1.0);
}
#endif
"
        }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Blend SrcAlpha OneMinusSrcAlpha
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
uniform sampler2D _Curve;
uniform sampler2D _SmallTex;
uniform float _RangeScale;
uniform float _ExposureAdjustment;
uniform float _AdaptionSpeed;
uniform vec4 _HdrParams;
uniform vec4 orvex_DeltaTime;
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
float l = texture(_MainTex, vec2(0.5)).r;
_glesFragColor = vec4(l, l, l, clamp(_AdaptionSpeed * orvex_DeltaTime.x, 0.0, 1.0));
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
uniform sampler2D _Curve;
uniform sampler2D _SmallTex;
uniform float _RangeScale;
uniform float _ExposureAdjustment;
uniform float _AdaptionSpeed;
uniform vec4 _HdrParams;
uniform vec4 orvex_DeltaTime;
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
float l = texture2D(_MainTex, vec2(0.5)).r;
gl_FragColor = vec4(l, l, l, clamp(_AdaptionSpeed * orvex_DeltaTime.x, 0.0, 1.0));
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
uniform sampler2D _Curve;
uniform sampler2D _SmallTex;
uniform float _RangeScale;
uniform float _ExposureAdjustment;
uniform float _AdaptionSpeed;
uniform vec4 _HdrParams;
uniform vec4 orvex_DeltaTime;
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
float l = texture(_MainTex, vec2(0.5)).r;
_glesFragColor = vec4(l, l, l, 1.0);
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
uniform sampler2D _Curve;
uniform sampler2D _SmallTex;
uniform float _RangeScale;
uniform float _ExposureAdjustment;
uniform float _AdaptionSpeed;
uniform vec4 _HdrParams;
uniform vec4 orvex_DeltaTime;
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
float l = texture2D(_MainTex, vec2(0.5)).r;
gl_FragColor = vec4(l, l, l, 1.0);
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
uniform sampler2D _Curve;
uniform sampler2D _SmallTex;
uniform float _RangeScale;
uniform float _ExposureAdjustment;
uniform float _AdaptionSpeed;
uniform vec4 _HdrParams;
uniform vec4 orvex_DeltaTime;
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec4 c = texture(_MainTex, uv);
float l = Luma(c.rgb);
float m = texture(_Curve, vec2(clamp(l * _RangeScale, 0.0, 1.0), 0.5)).r;
_glesFragColor = vec4(c.rgb * m / max(l, 0.001), c.a);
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
uniform sampler2D _Curve;
uniform sampler2D _SmallTex;
uniform float _RangeScale;
uniform float _ExposureAdjustment;
uniform float _AdaptionSpeed;
uniform vec4 _HdrParams;
uniform vec4 orvex_DeltaTime;
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec4 c = texture2D(_MainTex, uv);
float l = Luma(c.rgb);
float m = texture2D(_Curve, vec2(clamp(l * _RangeScale, 0.0, 1.0), 0.5)).r;
gl_FragColor = vec4(c.rgb * m / max(l, 0.001), c.a);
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
uniform sampler2D _Curve;
uniform sampler2D _SmallTex;
uniform float _RangeScale;
uniform float _ExposureAdjustment;
uniform float _AdaptionSpeed;
uniform vec4 _HdrParams;
uniform vec4 orvex_DeltaTime;
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec4 c = texture(_MainTex, uv) * _ExposureAdjustment;
_glesFragColor = vec4(c.rgb / (vec3(1.0) + c.rgb), 1.0);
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
uniform sampler2D _Curve;
uniform sampler2D _SmallTex;
uniform float _RangeScale;
uniform float _ExposureAdjustment;
uniform float _AdaptionSpeed;
uniform vec4 _HdrParams;
uniform vec4 orvex_DeltaTime;
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec4 c = texture2D(_MainTex, uv) * _ExposureAdjustment;
gl_FragColor = vec4(c.rgb / (vec3(1.0) + c.rgb), 1.0);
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
uniform sampler2D _Curve;
uniform sampler2D _SmallTex;
uniform float _RangeScale;
uniform float _ExposureAdjustment;
uniform float _AdaptionSpeed;
uniform vec4 _HdrParams;
uniform vec4 orvex_DeltaTime;
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec4 c = texture(_MainTex, uv);
_glesFragColor = vec4(c.rgb * _ExposureAdjustment, c.a);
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
uniform sampler2D _Curve;
uniform sampler2D _SmallTex;
uniform float _RangeScale;
uniform float _ExposureAdjustment;
uniform float _AdaptionSpeed;
uniform vec4 _HdrParams;
uniform vec4 orvex_DeltaTime;
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec4 c = texture2D(_MainTex, uv);
gl_FragColor = vec4(c.rgb * _ExposureAdjustment, c.a);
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
uniform sampler2D _Curve;
uniform sampler2D _SmallTex;
uniform float _RangeScale;
uniform float _ExposureAdjustment;
uniform float _AdaptionSpeed;
uniform vec4 _HdrParams;
uniform vec4 orvex_DeltaTime;
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec4 c = texture(_MainTex, uv);
_glesFragColor = vec4(vec3(1.0) - exp(-c.rgb * _ExposureAdjustment), c.a);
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
uniform sampler2D _Curve;
uniform sampler2D _SmallTex;
uniform float _RangeScale;
uniform float _ExposureAdjustment;
uniform float _AdaptionSpeed;
uniform vec4 _HdrParams;
uniform vec4 orvex_DeltaTime;
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec4 c = texture2D(_MainTex, uv);
gl_FragColor = vec4(vec3(1.0) - exp(-c.rgb * _ExposureAdjustment), c.a);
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
uniform sampler2D _Curve;
uniform sampler2D _SmallTex;
uniform float _RangeScale;
uniform float _ExposureAdjustment;
uniform float _AdaptionSpeed;
uniform vec4 _HdrParams;
uniform vec4 orvex_DeltaTime;
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec3 x = max(texture(_MainTex, uv).rgb * _ExposureAdjustment - vec3(0.004), vec3(0.0));
_glesFragColor = vec4((x * (6.2 * x + 0.5)) / (x * (6.2 * x + 1.7) + 0.06), 1.0);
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
uniform sampler2D _Curve;
uniform sampler2D _SmallTex;
uniform float _RangeScale;
uniform float _ExposureAdjustment;
uniform float _AdaptionSpeed;
uniform vec4 _HdrParams;
uniform vec4 orvex_DeltaTime;
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec3 x = max(texture2D(_MainTex, uv).rgb * _ExposureAdjustment - vec3(0.004), vec3(0.0));
gl_FragColor = vec4((x * (6.2 * x + 0.5)) / (x * (6.2 * x + 1.7) + 0.06), 1.0);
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
uniform sampler2D _Curve;
uniform sampler2D _SmallTex;
uniform float _RangeScale;
uniform float _ExposureAdjustment;
uniform float _AdaptionSpeed;
uniform vec4 _HdrParams;
uniform vec4 orvex_DeltaTime;
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec2 d = _MainTex_TexelSize.xy * 0.5;
vec4 avg = 0.25 * (texture(_MainTex, uv + d) + texture(_MainTex, uv - d) + texture(_MainTex, uv + vec2(d.x, -d.y)) + texture(_MainTex, uv - vec2(d.x, -d.y)));
_glesFragColor = vec4(avg.rgb, 1.0);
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
uniform sampler2D _Curve;
uniform sampler2D _SmallTex;
uniform float _RangeScale;
uniform float _ExposureAdjustment;
uniform float _AdaptionSpeed;
uniform vec4 _HdrParams;
uniform vec4 orvex_DeltaTime;
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec2 d = _MainTex_TexelSize.xy * 0.5;
vec4 avg = 0.25 * (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) + texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv - vec2(d.x, -d.y)));
gl_FragColor = vec4(avg.rgb, 1.0);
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
uniform sampler2D _Curve;
uniform sampler2D _SmallTex;
uniform float _RangeScale;
uniform float _ExposureAdjustment;
uniform float _AdaptionSpeed;
uniform vec4 _HdrParams;
uniform vec4 orvex_DeltaTime;
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec4 c = texture(_MainTex, uv);
float adapted = max(texture(_SmallTex, vec2(0.5)).r, 0.001);
float l = Luma(c.rgb);
float scaled = _HdrParams.x * l / adapted;
_glesFragColor = vec4(c.rgb * (scaled * (1.0 + scaled / _HdrParams.w) / (1.0 + scaled)) / max(l, 0.001), c.a);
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
uniform sampler2D _Curve;
uniform sampler2D _SmallTex;
uniform float _RangeScale;
uniform float _ExposureAdjustment;
uniform float _AdaptionSpeed;
uniform vec4 _HdrParams;
uniform vec4 orvex_DeltaTime;
float Luma(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
void main() {
vec4 c = texture2D(_MainTex, uv);
float adapted = max(texture2D(_SmallTex, vec2(0.5)).r, 0.001);
float l = Luma(c.rgb);
float scaled = _HdrParams.x * l / adapted;
gl_FragColor = vec4(c.rgb * (scaled * (1.0 + scaled / _HdrParams.w) / (1.0 + scaled)) / max(l, 0.001), c.a);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
