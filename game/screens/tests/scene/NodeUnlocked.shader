// The map node marker of an unlocked definition: a flat bright green.
Shader "Map/NodeUnlocked" {
  SubShader {
    Tags { "RenderType"="Opaque" }
    Pass {
      Color (0.25, 0.8, 0.3, 1)
    }
  }
  Fallback Off
}
