using System;
using System.Collections.Generic;
using System.IO;
using OrvexEngine;
using Object = OrvexEngine.Object;
using OrvexEngine.Tests;

namespace Game.Effects.Tests
{
    // The effects' shader sources, read from the source tree (ORVEX_EFFECTS_DIR,
    // set by the test's registration) and compiled once per test run.
    public static class EffectShaders
    {
        static readonly Dictionary<string, Shader> s_Loaded = new Dictionary<string, Shader>();

        // path: below the effects folder, e.g. "singleshader/shaders/Invert.shader".
        public static Shader Load(string path)
        {
            Shader shader;
            if (s_Loaded.TryGetValue(path, out shader) && shader)
                return shader;
            string folder = Environment.GetEnvironmentVariable("ORVEX_EFFECTS_DIR");
            if (string.IsNullOrEmpty(folder))
                throw new InvalidOperationException("ORVEX_EFFECTS_DIR is not set");
            shader = GraphicsProbe.AddShaderSource(File.ReadAllText(Path.Combine(folder, path)));
            if (shader == null)
                throw new InvalidOperationException("the shader " + path + " did not compile");
            s_Loaded[path] = shader;
            return shader;
        }
    }
}
