#line 100
Shader "Corpus/Empty" { SubShader { UsePass "Corpus/Nowhere/PASS" } }
