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

        // The device the test host made: OpenGL ES 2.0 unless ORVEX_TEST_GLES asks for 3.
        public static bool OnOpenGLES2
        {
            get { return Environment.GetEnvironmentVariable("ORVEX_TEST_GLES") != "3"; }
        }

        // Shaders that sample 3D textures, which OpenGL ES 2.0 lacks: their effect copies the image there.
        public static readonly string[] Need3DTextures = { "filterbase/shaders/VolumeLut.shader" };

        // The category of tests of what OpenGL ES 2.0 cannot do; the OpenGL ES 2.0 run leaves it out.
        public const string NeedsGLES3 = "NeedsGLES3";

        // A test of that category fails where it is run on OpenGL ES 2.0 all the same.
        public static void RequireGLES3(string what)
        {
            if (OnOpenGLES2)
                NUnit.Framework.Assert.Fail(what + " needs OpenGL ES 3.0: run without category " + NeedsGLES3);
        }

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
