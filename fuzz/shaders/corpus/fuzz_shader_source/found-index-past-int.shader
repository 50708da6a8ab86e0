Shader "G" { SubShader { Pass {
  Program "fp" { SubProgram "gles " { "kept"
    Matrix 1e30 [_M] }
 } } } }
