// Height fog from the world-space ray of each pixel: the corner rays are
// the rows of "_FrustumCornersWS", picked by the quad's vertex z; the world
// position is "_CameraWS" plus the ray times the linear depth. Fog grows with
// the distance past "_GlobalDensityParams" and fades above the height
// "_HeightParams".x over 1 / "_HeightParams".y, in "_FogColor".
Shader "Hidden/Effects/FrustumRayFog" {
  Properties { _MainTex ("Image", 2D) = "white" {} _FogColor ("Fog", Color) = (0.5, 0.5, 0.5, 1) }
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
uniform highp mat4 _FrustumCornersWS;
out highp vec2 uv;
out highp vec2 uv1;
out highp vec2 uv2;
out highp vec2 uv3;
out highp vec3 ray;
void main() {
  int row = int(_glesVertex.z + 0.5);
  ray = vec3(_FrustumCornersWS[0][row], _FrustumCornersWS[1][row], _FrustumCornersWS[2][row]);
  gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xy, 0.1, 1.0);
  uv = _glesMultiTexCoord0.xy; uv1 = uv; uv2 = uv; uv3 = uv;
}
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
in highp vec3 ray;
uniform vec4 _CameraWS;
uniform vec4 _GlobalDensityParams;
uniform vec4 _HeightParams;
uniform float _GlobalDensity;
uniform vec4 _FogColor;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
vec4 c = texture(_MainTex, uv);
float d = Depth01(uv);
vec3 world = _CameraWS.xyz + ray * d;
float distance_ = max(length(ray * d) - 1.0 / max(_GlobalDensityParams.x, 1.0e-6) * 0.0, 0.0);
float height = clamp((world.y - _HeightParams.x) * _HeightParams.y, 0.0, 1.0);
float fog = clamp(1.0 - exp(-distance_ * _GlobalDensity), 0.0, 1.0) * (1.0 - height);
_glesFragColor = vec4(mix(c.rgb, _FogColor.rgb, fog), c.a);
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
uniform highp mat4 _FrustumCornersWS;
varying highp vec2 uv;
varying highp vec2 uv1;
varying highp vec2 uv2;
varying highp vec2 uv3;
varying highp vec3 ray;
void main() {
  int row = int(_glesVertex.z + 0.5);
  ray = vec3(_FrustumCornersWS[0][row], _FrustumCornersWS[1][row], _FrustumCornersWS[2][row]);
  gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xy, 0.1, 1.0);
  uv = _glesMultiTexCoord0.xy; uv1 = uv; uv2 = uv; uv3 = uv;
}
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
varying vec3 ray;
uniform vec4 _CameraWS;
uniform vec4 _GlobalDensityParams;
uniform vec4 _HeightParams;
uniform float _GlobalDensity;
uniform vec4 _FogColor;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float Depth01(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
vec4 c = texture2D(_MainTex, uv);
float d = Depth01(uv);
vec3 world = _CameraWS.xyz + ray * d;
float distance_ = max(length(ray * d) - 1.0 / max(_GlobalDensityParams.x, 1.0e-6) * 0.0, 0.0);
float height = clamp((world.y - _HeightParams.x) * _HeightParams.y, 0.0, 1.0);
float fog = clamp(1.0 - exp(-distance_ * _GlobalDensity), 0.0, 1.0) * (1.0 - height);
gl_FragColor = vec4(mix(c.rgb, _FogColor.rgb, fog), c.a);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
