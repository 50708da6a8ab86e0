Shader "Corpus/Broken" {
#warning this source is broken on purpose
    SubShader {
        Pass {
            ZTest Sometimes
        }
    }
}
