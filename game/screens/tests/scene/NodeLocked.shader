// The map node marker of a locked definition: a flat dark grey.
Shader "Map/NodeLocked" {
  SubShader {
    Tags { "RenderType"="Opaque" }
    Pass {
      Color (0.3, 0.3, 0.3, 1)
    }
  }
  Fallback Off
}
