// The sample content's material shader: the material's colour, unlit.
Shader "Simple/Color" {
  Properties { _Color ("Colour", Color) = (1, 1, 1, 1) }
  SubShader {
    Tags { "RenderType"="Opaque" }
    Pass {
      Color [_Color]
    }
  }
  Fallback Off
}
