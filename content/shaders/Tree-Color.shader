// The sample's terrain trees: the material's colour, unlit. The terrain
// renders its tree imposters with the shader named as "BillboardShader".
Shader "Nature/Tree Color" {
  Properties { _Color ("Colour", Color) = (1, 1, 1, 1) }
  SubShader {
    Tags { "RenderType"="Opaque" }
    Pass {
      Color [_Color]
    }
  }
  Dependency "BillboardShader" = "Simple/Color"
  Fallback Off
}
