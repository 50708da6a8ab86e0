// What a shader that cannot run here draws with: plain magenta, so that the
// broken object stands out.
Shader "Hidden/InternalErrorShader" {
  SubShader {
    Pass {
      ZWrite On
      Cull Off
      Color (1, 0, 1, 1)
    }
  }
  Fallback Off
}
