// Every property kind, state command and program form once.
Shader "Corpus/Base" {
Properties {
    [HideInInspector] _Color ("Main Colour", Color) = (1, 0.5, 0.25, 1)
    _Tint ("Tint", Vector) = (0, 1, 0)
    _Shine ("Shininess", Range (0.01, 1)) = 0.5
    [Toggle] _Cutoff ("Cutoff", Float) = 0.5
    _Offsets ("Offsets", Float) = (1, 2, 3, 4)
    _MainTex ("Base", 2D) = "white" { }
    _Cube ("Reflection", Cube) = "" { TexGen CubeReflect }
    _Lookup ("Lookup", 3D) = "black" { Matrix [_LookupMatrix] LightmapMode }
    _Any ("Anything", Any) = "" { }
}
SubShader {
    Tags { "Queue" = "Transparent+1" "IgnoreProjector" = "TRUE" RenderType = Opaque }
    LOD 300
    ZWrite Off
    Pass {
        Name "Main"
        Tags { "LightMode" = "ForwardBase" }
        Blend SrcAlpha OneMinusSrcAlpha, One Zero
        BlendOp Add, Add
        ColorMask RGB
        Cull Front
        ZTest LEqual
        Offset 1.5, 2.7
        AlphaTest Greater [_Cutoff]
        AlphaToMask Off
        Color [_Color]
        Lighting On
        SeparateSpecular On
        ColorMaterial AmbientAndDiffuse
        Material { Diffuse [_Color] Ambient (1, 1, 1) Specular (0.5, 0.5, 0.5, 1) Emission (0, 0, 0, 0) Shininess [_Shine] }
        Fog { Mode Linear Range 1, 10 Density 0.1 Color (0.5, 0.5, 0.5, 1) }
        Stencil { Ref 2 ReadMask 255 WriteMask 127 Comp Always Pass Replace Fail Keep ZFail IncrSat
                  CompFront Equal PassFront Zero FailFront DecrSat ZFailFront Invert
                  CompBack NotEqual PassBack IncrWrap FailBack DecrWrap ZFailBack Keep }
        GpuProgramID 7
        BindChannels { Bind "vertex", vertex Bind "texcoord", texcoord0 }
        Program "vp" {
            SubProgram "gles " {
                Keywords { "SHADOWS_SCREEN" }
                Bind "vertex" Vertex
                Matrix 0 [glstate_matrix_mvp]
                "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
void main() { gl_FragColor = _Color; }
#endif
"
            }
            SubProgram "gles " {
                "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
void main() { gl_Position = _glesVertex; }
#endif
#ifdef FRAGMENT
void main() { gl_FragColor = vec4(1.0); }
#endif
"
            }
            SubProgram "d3d9 " { "skipped on this device" }
        }
        Program "fp" {
            SubProgram {
                Vector 0 [_Color]
                Float 1 [_Cutoff]
                SetTexture 0 [_MainTex] 2D 0
                "!!GLES"
            }
        }
    }
    Pass {
        Name "Fixed"
        Tags { "LightMode" = "ShadowCaster" }
        Blend Off
        ZTest Off
        Cull Off
        ColorMask 0
        ZWrite [_ZWriteProp]
        SetTexture [_MainTex] { combine texture * primary double, texture }
        SetTexture [_Lookup] { ConstantColor (1, 0, 0, [_Shine]) combine previous lerp (texture) constant Matrix [_LookupMatrix] }
        SetTexture [_Cube] { combine texture * previous + - one - constant quad }
        SetTexture [_Any]
    }
    GrabPass { Name "grab" "_GrabbedTex" Tags { "A" = "B" } }
    GrabPass { }
}
SubShader {
    LOD 100
    Tags { "ForceNoShadowCasting" = "true" }
    Pass { Tags { "LightMode" = "Vertex" } Lighting On }
    Pass { Tags { LightMode = Always } }
}
Fallback Off
}
