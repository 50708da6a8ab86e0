/* Categories, use passes, fallbacks, dependencies and the custom editor.
   /* Block comments nest. */ */
Shader "Corpus/User" {
Category {
    Tags { "Queue" = "Geometry" }
    Lighting Off
    SubShader {
        LOD 200
        UsePass "Corpus/Base/FIXED"
        Pass { Name "Own" Tags { "LightMode" = "ForwardAdd" "ShadowSupport" = "true" } }
    }
    Category {
        SubShader { UsePass "Corpus/Base/Missing" }
    }
}
Dependency "AddPassShader" = "Corpus/Base"
Dependency "BaseMapShader" = "Corpus/Nowhere"
CustomEditor "CorpusEditor"
Fallback "Corpus/Base", 1
}
