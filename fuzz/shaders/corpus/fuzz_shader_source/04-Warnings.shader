Shader "Corpus/Warnings" {
SubShader {
    Tags { "Queue" = "Nowhere" }
    Pass { Tags { "LightMode" = "NoSuchMode" } }
}
SubShader { UsePass "NoSlash" }
Fallback "Corpus/Warnings"
}
