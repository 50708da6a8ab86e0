using System.Linq;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;
using Object = OrvexEngine.Object;

namespace Game.Effects.Tests
{
    // Behaviour of the second family beyond the pass order: taps, inputs,
    // point meshes, immediate quads, the adaptation and the motion vector.
    static class VectorLength
    {
        public static float Length(this Vector4 v)
        {
            return Mathf.Sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w);
        }
    }

    [TestFixture]
    public class SecondFamilyTests : RecordingFixture
    {
        [TearDown]
        public void ReleaseMeshes()
        {
            PointQuadMeshes.ReleaseMeshes();
            PointTriangleMeshes.ReleaseMeshes();
        }

        // A camera whose aspect follows a target of the given size.
        static RenderTexture AimAt(Camera camera, int width, int height)
        {
            var target = new RenderTexture(width, height, 0);
            camera.targetTexture = target;
            // Setting the viewport again makes the camera take the target's aspect.
            camera.rect = new Rect(0f, 0f, 1f, 1f);
            return target;
        }

        [Test]
        public void ConeRoundTwoTapsAtOnePointSevenTexels()
        {
            SequenceTests.Run<ConeTapBlurFilter>(64, 64, f => f.coneShader = FakeShaders.One);
            Vector2[] round2 = m_Device.Of(FilterCallKind.BlitMultiTap).ElementAt(3).offsets;
            Assert.AreEqual(new[] { new Vector2(-1.7f, -1.7f), new Vector2(-1.7f, 1.7f), new Vector2(1.7f, 1.7f), new Vector2(1.7f, -1.7f) },
                            round2);
            Assert.AreEqual(new Vector2(-1, -1), m_Device.Of(FilterCallKind.BlitMultiTap).First().offsets[0]);
        }

        [Test]
        public void ConeRoundsZeroStretchesTheQuarterCopy()
        {
            SequenceTests.Run<ConeTapBlurFilter>(64, 32, f => { f.coneShader = FakeShaders.One; f.coneRounds = 0; });
            Assert.AreEqual("BlitMultiTap 64x32>16x8; Copy 16x8>screen", SequenceTests.Describe(m_Device.Draws()));
        }

        [TestCase(1.5f, 0.375f, 1f)]
        [TestCase(0.5f, 0.25f, 0.5f)]
        public void TintedGlowWeightsFollowTheStrength(float strength, float blurAlpha, float compositeAlpha)
        {
            SequenceTests.Run<TintedGlowFilter>(64, 64, f =>
            {
                f.haloBlurShader = f.haloCompositeShader = f.haloShrinkShader = FakeShaders.One;
                f.haloStrength = strength;
            });
            // Shrink, blur and composite colours, in that order.
            var colours = m_Device.ValuesOf(TintedGlowFilter.ColorInput);
            Assert.AreEqual(3, colours.Count);
            Assert.AreEqual(blurAlpha, colours[1].w, 1e-6f);
            Assert.AreEqual(compositeAlpha, colours[2].w, 1e-6f);
            Assert.AreEqual(new[] { new Vector2(0.5f, 0.5f), new Vector2(-0.5f, 0.5f), new Vector2(0.5f, -0.5f), new Vector2(-0.5f, -0.5f) },
                            m_Device.Of(FilterCallKind.BlitMultiTap).First().offsets);
        }

        [Test]
        public void FilmGrainTilesTheGrainOverTheScreenAndUsesTheMonoMaterialWhenColourIsUnsupported()
        {
            var grain = new Texture2D(64, 64);
            var scratch = new Texture2D(32, 32);
            try
            {
                var film = SequenceTests.Run<FilmGrainFilter>(1024, 768, f =>
                {
                    f.monoNoiseShader = FakeShaders.One;
                    f.colorNoiseShader = FakeShaders.Other;
                    f.grainImage = grain;
                    f.scratchImage = scratch;
                    f.singleChannel = false;
                    m_Device.unsupportedShaders.Add(FakeShaders.Other);
                    f.Start();
                });
                Vector4 grainScale = m_Device.ValuesOf(FilmGrainFilter.GrainOffsetScaleInput).Single();
                Assert.AreEqual(8f, grainScale.z, 1e-5f);
                Assert.AreEqual(6f, grainScale.w, 1e-5f);
                Assert.IsTrue(film.colorUnsupported);
                Assert.IsFalse(film.colorNoiseMaterial);
                Assert.AreEqual(film.monoNoiseMaterial, m_Device.Draws().Single().material);
            }
            finally
            {
                Object.DestroyImmediate(grain);
                Object.DestroyImmediate(scratch);
            }
        }

        [Test]
        public void NormalsOcclusionSendsTheFarPlaneAndANoiseScaleOfTheBufferWithoutNoise()
        {
            using (var rig = new FilterRig<NormalsOcclusionFilter>())
            {
                RenderTexture target = AimAt(rig.camera, 1500, 1000);
                var source = new RenderTexture(64, 32, 0);
                try
                {
                    rig.camera.fieldOfView = 60f;
                    rig.filter.aoShader = FakeShaders.One;
                    rig.filter.aoReady = true;
                    rig.filter.aoBlurWidth = 0;
                    rig.Render(source, null);
                    Vector4 far = m_Device.ValuesOf(NormalsOcclusionFilter.FarPlaneInput).Single();
                    Assert.AreEqual(866.03f, far.x, 0.01f);
                    Assert.AreEqual(577.35f, far.y, 0.01f);
                    Assert.AreEqual(new Vector2(1000f, 0f), new Vector2(far.z, far.w));
                    Assert.AreEqual(new Vector4(32f, 16f, 0f, 0f), m_Device.ValuesOf(NormalsOcclusionFilter.NoiseScaleInput).Single());
                    // Without the blur the occlusion reads the image and the composite reads the reduced buffer.
                    Assert.AreEqual("Blit 64x32>32x16 pass 1; Blit 64x32>screen pass 4", SequenceTests.Describe(m_Device.Draws()));
                    Assert.AreEqual(32, m_Device.TextureOf(NormalsOcclusionFilter.OcclusionInput).width);
                }
                finally
                {
                    rig.camera.targetTexture = null;
                    Object.DestroyImmediate(target);
                    Object.DestroyImmediate(source);
                }
            }
        }

        [Test]
        public void NormalsOcclusionWithAShaderOfFourPassesSwitchesOff()
        {
            using (var rig = new FilterRig<NormalsOcclusionFilter>())
            {
                rig.filter.aoShader = FakeShaders.TwoPass;
                rig.filter.Start();
                Assert.IsFalse(rig.filter.aoReady);
                Assert.IsFalse(rig.filter.enabled);
            }
        }

        [Test]
        public void AdaptiveExposureOnAWideLineHalvesTheWidthOnly()
        {
            SequenceTests.Run<AdaptiveExposureFilter>(640, 1, f =>
            {
                f.lumaShader = f.shrinkShader = f.blendInShader = f.outputShader = FakeShaders.One;
                f.OnEnable();
            });
            string halvings = SequenceTests.Describe(m_Device.Of(FilterCallKind.GetTemporary));
            Assert.AreEqual("GetTemporary 640x1; GetTemporary 320x1; GetTemporary 160x1; GetTemporary 80x1; GetTemporary 40x1; " +
                            "GetTemporary 20x1; GetTemporary 10x1; GetTemporary 5x1; GetTemporary 2x1; GetTemporary 1x1", halvings);
            Assert.AreEqual(0, m_Device.Outstanding);
        }

        // Follows a measurement of 1 from 0 for one second of frames; the stored value after it.
        float AdaptOneSecond(int framesPerSecond)
        {
            m_Device.deltaTime = 1f / framesPerSecond;
            float value = 0f;
            using (var rig = new FilterRig<AdaptiveExposureFilter>())
            {
                var source = new RenderTexture(4, 4, 0);
                try
                {
                    rig.filter.lumaShader = rig.filter.shrinkShader = rig.filter.blendInShader = rig.filter.outputShader = FakeShaders.One;
                    for (int frame = 0; frame < framesPerSecond; ++frame)
                    {
                        m_Device.Clear();
                        rig.Render(source, null);
                        float a = m_Device.ValuesOf(AdaptiveExposureFilter.AdaptInput).Single().x;
                        value += a * (1f - value);
                    }
                    Assert.AreEqual(framesPerSecond % 2, rig.filter.adaptIndex);
                }
                finally
                {
                    Object.DestroyImmediate(source);
                }
            }
            return value;
        }

        [Test]
        public void AdaptationCoversTheSameWayPerSecondAtThirtyAndSixtyFrames()
        {
            float at30 = AdaptOneSecond(30);
            float at60 = AdaptOneSecond(60);
            Assert.AreEqual(at30, at60, 0.01f);
            Assert.AreEqual(1f - Mathf.Pow(0.98f, 30f), at30, 0.001f);
        }

        [Test]
        public void AdaptationFactorNeverDropsBelowOneHundredth()
        {
            var exposure = SequenceTests.Run<AdaptiveExposureFilter>(1, 1, f =>
                f.lumaShader = f.shrinkShader = f.blendInShader = f.outputShader = FakeShaders.One);
            Assert.AreEqual(0.01f, exposure.BlendFactor(0f), 1e-6f);
            Assert.AreEqual(0.02f, exposure.BlendFactor(1f / 30f), 1e-5f);
            // A 1 x 1 source skips the halving.
            Assert.AreEqual(1, m_Device.Of(FilterCallKind.GetTemporary).Count());
        }

        [Test]
        public void PointMeshesAreCachedPerElementCountAndSplitBelowSixteenBitIndices()
        {
            Mesh[] none = PointQuadMeshes.MeshesFor(0, 5);
            Assert.AreEqual(0, none.Length);
            Assert.AreSame(none, PointQuadMeshes.MeshesFor(0, 5));
            Assert.AreEqual(0, PointMeshCache.Quads.cachedElementCount);

            Mesh[] one = PointQuadMeshes.MeshesFor(100, 100);
            Assert.AreEqual(1, one.Length);
            Assert.AreEqual(40000, one[0].vertexCount);
            Assert.AreEqual(60000, one[0].triangles.Length);

            Mesh[] two = PointQuadMeshes.MeshesFor(200, 100);
            Assert.AreEqual(new[] { 10833 * 4, 9167 * 4 }, two.Select(m => m.vertexCount).ToArray());
            // The second mesh starts at element 10833: x = 33/200, y = 54/100.
            Assert.AreEqual(new Vector2(33f / 200f, 54f / 100f), two[1].uv2[0]);
            Assert.AreEqual(0f, (new Vector3(2f * 33f / 200f - 1f, 2f * 0.54f - 1f, 1f) - two[1].vertices[3]).magnitude, 1e-6f);
            Assert.AreEqual(new[] { 0, 1, 2, 1, 2, 3 }, two[1].triangles.Take(6).ToArray());
            Assert.AreEqual(new[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(0, 1), new Vector2(1, 1) }, two[1].uv.Take(4).ToArray());
            Assert.AreSame(two, PointQuadMeshes.MeshesFor(100, 200));

            Object.DestroyImmediate(two[1]);
            Mesh[] rebuilt = PointQuadMeshes.MeshesFor(200, 100);
            Assert.AreNotSame(two, rebuilt);
            Assert.IsTrue(rebuilt.All(m => m));
            Assert.AreEqual(4, m_Device.HideFlagsOf(rebuilt[0]));
        }

        [Test]
        public void TriangleMeshesHoldThreeVerticesPerPoint()
        {
            Mesh[] meshes = PointTriangleMeshes.MeshesFor(10, 3);
            Assert.AreEqual(90, meshes.Single().vertexCount);
            Assert.AreEqual(new[] { 0, 1, 2, 3, 4, 5 }, meshes[0].triangles.Take(6).ToArray());
        }

        [Test]
        public void FrustumQuadAtNinetyDegreesFillsTheViewAtTheDistance()
        {
            var material = new Material(FakeShaders.One);
            using (var rig = new FilterRig<FilterQuadDrawing>())
            {
                RenderTexture target = AimAt(rig.camera, 256, 256);
                try
                {
                    rig.camera.fieldOfView = 90f;
                    FilterQuadDrawing.DrawFrustumQuad(2f, null, null, material, rig.camera);
                    var corners = m_Device.Blocks().Single();
                    var expected = new[] { new Vector3(-2, -2, -2), new Vector3(2, -2, -2), new Vector3(2, 2, -2), new Vector3(-2, 2, -2) };
                    for (int i = 0; i < 4; ++i)
                        Assert.AreEqual(0f, (expected[i] - corners[i]).magnitude, 1e-4f, "corner " + i);
                    Assert.AreEqual(1, m_Device.Of(FilterCallKind.LoadProjection).Count());
                }
                finally
                {
                    rig.camera.targetTexture = null;
                    Object.DestroyImmediate(target);
                    Object.DestroyImmediate(material);
                }
            }
        }

        [Test]
        public void RectQuadRepeatsItsFourVerticesForEveryPass()
        {
            var material = new Material(FakeShaders.TwoPass);
            try
            {
                FilterQuadDrawing.DrawRectQuad(0.25f, 0.75f, 0f, 1f, null, null, material);
                var blocks = m_Device.Blocks();
                Assert.AreEqual(2, blocks.Count);
                Assert.AreEqual(new[] { new Vector3(0.25f, 0, 0.1f), new Vector3(0.75f, 0, 0.1f), new Vector3(0.75f, 1, 0.1f), new Vector3(0.25f, 1, 0.1f) },
                                blocks[1].ToArray());
            }
            finally
            {
                Object.DestroyImmediate(material);
            }
        }

        [Test]
        public void FrustumRaysReachTheFarPlaneCornersAndTheQuadNamesTheRows()
        {
            using (var rig = new FilterRig<FrustumRayFilter>())
            {
                RenderTexture target = AimAt(rig.camera, 256, 256);
                var source = new RenderTexture(16, 16, 0);
                try
                {
                    rig.camera.fieldOfView = 90f;
                    // Near 0.3 and far 1000 (the camera's defaults): the rays reach (+-1000, +-1000, 1000).
                    Assert.AreEqual(0.3f, rig.camera.nearClipPlane, 1e-6f);
                    Assert.AreEqual(1000f, rig.camera.farClipPlane);
                    rig.filter.rayShader = FakeShaders.One;
                    rig.Render(source, null);
                    Matrix4x4 rows = m_Device.calls.Single(c => c.kind == FilterCallKind.SetMatrix).matrixValue;
                    Assert.AreEqual(-1000f, rows[0, 0], 0.05f);
                    Assert.AreEqual(1000f, rows[0, 1], 0.05f);
                    Assert.AreEqual(1000f, rows[0, 2], 0.05f);
                    Assert.AreEqual(0f, rows[0, 3]);
                    Assert.AreEqual(1000f, rows[1, 0], 0.05f);
                    Assert.AreEqual(-1000f, rows[2, 1], 0.05f);
                    Assert.AreEqual(-1000f, rows[3, 0], 0.05f);
                    Vector4 distance = m_Device.ValuesOf(FrustumRayFilter.DistanceInput).Single();
                    Assert.AreEqual(0.005f, distance.x, 1e-6f);
                    Assert.AreEqual(1000f * Mathf.Sqrt(3f) - 200f, distance.y, 0.05f);
                    Assert.AreEqual(0.01f, m_Device.ValuesOf(FrustumRayFilter.DensityInput).Single().x, 1e-6f);
                    Assert.AreEqual(new[] { 3f, 2f, 1f, 0f }, m_Device.Blocks().Single().Select(v => v.z).ToArray());
                }
                finally
                {
                    rig.camera.targetTexture = null;
                    Object.DestroyImmediate(target);
                    Object.DestroyImmediate(source);
                }
            }
        }

        [Test]
        public void LightPointBlurRadiiGrowStepByStepAndALightBehindAddsNoColour()
        {
            SequenceTests.Run<LightPointBlurFilter>(1024, 768, f => { f.shaftShader = f.frameShader = FakeShaders.One; });
            float[] radii = m_Device.ValuesOf(LightPointBlurFilter.RadiusInput).Select(v => v.x).ToArray();
            float[] expected = { 2.5f, 0.0032552f, 0.0195313f, 0.0390625f, 0.0585938f, 0.078125f };
            Assert.AreEqual(expected.Length, radii.Length);
            for (int i = 0; i < expected.Length; ++i)
                Assert.AreEqual(expected[i], radii[i], 1e-6f, "radius " + i);
            Assert.AreEqual(new Vector4(1.15f, 1.15f, 1.15f, 1.15f), m_Device.ValuesOf(LightPointBlurFilter.ColorInput).Single());
        }

        [Test]
        public void VelocityCameraModeGivesNoBlurForAPureMoveWithoutTranslationWeight()
        {
            using (var rig = new FilterRig<VelocityBlurFilter>())
            {
                var source = new RenderTexture(64, 64, 0);
                try
                {
                    rig.filter.smearShader = FakeShaders.One;
                    rig.filter.smearMode = 0;
                    rig.filter.Start();
                    m_Device.frameCount = 2;
                    rig.Render(source, null);
                    rig.gameObject.transform.position = new Vector3(3f, 1f, -2f);
                    m_Device.frameCount = 3;
                    m_Device.Clear();
                    rig.Render(source, null);
                    Assert.AreEqual(Vector4.zero, m_Device.ValuesOf(VelocityBlurFilter.BlurDirectionInput).Single());
                    Assert.AreEqual("Blit 64x64>screen pass 6", SequenceTests.Describe(m_Device.Draws()));

                    // A turn does blur.
                    rig.gameObject.transform.rotation = Quaternion.Euler(0f, 20f, 0f);
                    m_Device.frameCount = 4;
                    m_Device.Clear();
                    rig.Render(source, null);
                    Assert.AreNotEqual(0f, m_Device.ValuesOf(VelocityBlurFilter.BlurDirectionInput).Single().Length());
                }
                finally
                {
                    Object.DestroyImmediate(source);
                }
            }
        }

        [Test]
        public void VelocityReactivationResetsThePreviousFrameSoTheJumpDoesNotBlur()
        {
            using (var rig = new FilterRig<VelocityBlurFilter>())
            {
                var source = new RenderTexture(64, 64, 0);
                try
                {
                    rig.filter.smearShader = FakeShaders.One;
                    rig.filter.smearMode = 0;
                    rig.filter.translationWeight = 1f;
                    rig.filter.Start();
                    rig.Render(source, null);
                    rig.gameObject.SetActive(false);
                    rig.gameObject.transform.rotation = Quaternion.Euler(30f, 40f, 0f);
                    rig.gameObject.transform.position = new Vector3(5f, 0f, 0f);
                    rig.gameObject.SetActive(true);
                    rig.filter.activeLastFrame = false;
                    m_Device.frameCount = 2;
                    m_Device.Clear();
                    rig.Render(source, null);
                    Assert.AreEqual(0f, m_Device.ValuesOf(VelocityBlurFilter.BlurDirectionInput).Single().Length(), 1e-3f);
                }
                finally
                {
                    Object.DestroyImmediate(source);
                }
            }
        }

        [Test]
        public void VelocityTilesFollowTheCap()
        {
            SequenceTests.Run<VelocityBlurFilter>(1920, 1080, f => f.smearShader = FakeShaders.One);
            Assert.AreEqual("GetTemporary 1920x1080; GetTemporary 240x135; GetTemporary 240x135",
                            SequenceTests.Describe(m_Device.Of(FilterCallKind.GetTemporary)));
            Assert.AreEqual(8f, m_Device.ValuesOf(VelocityBlurFilter.MaxVelocityInput).First().x);
        }

        [TestCase(typeof(VelocityBlurFilter))]
        [TestCase(typeof(LuminanceMapFilter))]
        public void WithoutHighRangeTargetsTheHighRangeEffectsCopyAndSwitchOff(System.Type effect)
        {
            m_Device.unsupportedFormats.Add(2);
            var source = new RenderTexture(32, 32, 0);
            var gameObject = new GameObject("hdr rig", typeof(Camera));
            try
            {
                var filter = (CameraFilterBase)gameObject.AddComponent(effect);
                if (filter is VelocityBlurFilter)
                    ((VelocityBlurFilter)filter).smearShader = FakeShaders.One;
                else
                    ((LuminanceMapFilter)filter).mapShader = FakeShaders.One;
                effect.GetMethod("OnRenderImage").Invoke(filter, new object[] { source, null });
                Assert.AreEqual("Copy 32x32>screen", SequenceTests.Describe(m_Device.Draws()));
                Assert.IsFalse(filter.enabled);
            }
            finally
            {
                Object.DestroyImmediate(gameObject);
                Object.DestroyImmediate(source);
            }
        }

        [Test]
        public void ScatterFocusDiscBlurAtFullSizeDrawsStraightToTheDestination()
        {
            SequenceTests.Run<ScatterFocusFilter>(64, 64, f => { f.focusShader = FakeShaders.One; f.fullResolution = true; });
            Assert.AreEqual("Blit 64x64>64x64 pass 0; Blit 64x64>screen pass 17", SequenceTests.Describe(m_Device.Draws()));
            Assert.AreEqual(new Vector4(0f, 4f, 0.025f, 4f), m_Device.ValuesOf(ScatterFocusFilter.OffsetsInput).Single());
            Vector4 focus = m_Device.ValuesOf(ScatterFocusFilter.FocusParametersInput).Single();
            Assert.AreEqual(1.0f, focus.x);
            Assert.AreEqual(1.15f, focus.z, 1e-6f);
        }

        [Test]
        public void ScatterFocusBuffersStartWithTheIndirectArguments()
        {
            m_Device.supportsComputeShaders = true;
            m_Device.graphicsShaderLevel = 50;
            SequenceTests.Run<ScatterFocusFilter>(64, 64, f =>
            {
                f.focusShader = f.scatterShader = FakeShaders.One;
                f.blurMode = 1;
            });
            Assert.AreEqual("0,1,0,0", m_Device.Of(FilterCallKind.SetBuffer).First().name);
            Assert.AreEqual(new[] { 1, 90000 }, m_Device.Of(FilterCallKind.CreateComputeBuffer).Select(c => c.pass).ToArray());
        }

        [Test]
        public void LuminanceCurveModeBakesTheDefaultCurveAndSendsItsRange()
        {
            var source = new RenderTexture(32, 32, 0);
            using (var rig = new FilterRig<LuminanceMapFilter>())
            try
            {
                LuminanceMapFilter map = rig.filter;
                map.mapShader = FakeShaders.One;
                map.mapMode = 1;
                rig.Render(source, null);
                Assert.AreEqual(0.5f, m_Device.ValuesOf(LuminanceMapFilter.RangeScaleInput).Single().x);
                Assert.AreEqual(2, map.responseCurve.keys.Length);
                Color[] baked = map.curveLookup.GetPixels();
                Assert.AreEqual(1f, baked[255].r, 0.01f);
                Assert.AreEqual(0.5f, baked[128].r, 0.05f);
                Assert.AreEqual(0f, baked[0].r, 0.01f);
            }
            finally
            {
                Object.DestroyImmediate(source);
            }
        }

        [Test]
        public void PrepassCompositeWithoutStrengthOrBlurTakesNoTemporaryAndGuardsTheFalloff()
        {
            SequenceTests.Run<PrepassCompositeFilter>(32, 32, f =>
            {
                f.prepassShader = f.separableShader = f.compositeShader = FakeShaders.One;
                f.prepassStrength = 0f;
                f.falloff = 0f;
            });
            Assert.AreEqual(0, m_Device.Of(FilterCallKind.GetTemporary).Count());
            Assert.AreEqual("Blit 32x32>screen pass 1", SequenceTests.Describe(m_Device.Draws()));
            Assert.AreEqual(1f / 1.1754944e-38f, m_Device.ValuesOf(PrepassCompositeFilter.FalloffInput).Single().x);
        }
    

        [Test]
        public void AProbeBelowTwoPixelsLeavesTheFrameUnchangedInsteadOfFailing()
        {
            GraphicsProbe.LogStart();
            SequenceTests.Run<LuminanceMapFilter>(32, 32, f => { f.mapShader = FakeShaders.One; f.mapMode = 6; f.probeSize = 1; });
            StringAssert.Contains("probe must be at least 2 pixels", GraphicsProbe.Log());
            GraphicsProbe.LogStop();
            Assert.AreEqual("Copy 32x32>screen", SequenceTests.Describe(m_Device.Draws()));
            Assert.AreEqual(0, m_Device.Outstanding);
        }

        [Test]
        public void AnUnknownLuminanceModeStillUpdatesTheAdaptationThenCopies()
        {
            SequenceTests.Run<LuminanceMapFilter>(32, 32, f => { f.mapShader = FakeShaders.One; f.mapMode = 7; f.probeSize = 100; });
            Assert.AreEqual("Copy 32x32>100x100; Blit 100x100>50x50 pass 1; Blit 1x1>1x1 pass 3; Copy 32x32>screen",
                            SequenceTests.Describe(m_Device.Draws()));
            Assert.AreEqual("GetTemporary 100x100; GetTemporary 50x50; GetTemporary 25x25; GetTemporary 12x12; GetTemporary 6x6; " +
                            "GetTemporary 3x3; GetTemporary 1x1", SequenceTests.Describe(m_Device.Of(FilterCallKind.GetTemporary)));
        }
    

        // hdrMode, whether the device makes format 2, blendMode -> the final pass.
        [TestCase(1, true, 4, 1)]
        [TestCase(1, false, 4, 4)]
        [TestCase(2, true, 4, 4)]
        [TestCase(0, true, 4, 4)]
        public void TheGlowDecidesHighRangePerFrame(int hdrMode, bool halfFloat, int blendMode, int finalPass)
        {
            if (!halfFloat)
                m_Device.unsupportedFormats.Add(2);
            var glow = SequenceTests.Run<GlowFlareFilter>(64, 64, f =>
            {
                f.blendShader = f.flareShader = f.streakShader = f.brightShader = FakeShaders.One;
                f.hdrMode = hdrMode;
                f.blendMode = blendMode;
            });
            Assert.AreEqual(finalPass, m_Device.Draws().Last().pass);
            Assert.AreEqual(finalPass == 1, glow.hdrActive);
        }

        [Test]
        public void GhostFlaresMaskInPlaceWithoutAMaskAndTintIntoTheGlow()
        {
            SequenceTests.Run<GlowFlareFilter>(64, 64, f =>
            {
                f.blendShader = f.flareShader = f.streakShader = f.brightShader = FakeShaders.One;
                f.flareIntensity = 1f;
                f.flareMode = 0;
                f.detailLevel = 0;
            });
            string draws = SequenceTests.Describe(m_Device.Draws());
            // Bright pass (float form) into the flare target, then the four-colour tint straight back into the glow.
            StringAssert.Contains("Blit 16x16>16x16 pass 0; Blit 16x16>16x16 pass -1; Blit 16x16>screen pass 1", draws);
            Assert.AreEqual(4, GlowFlareFilter.FlareColorInputs.Sum(name => m_Device.ValuesOf(name).Count));
            Assert.AreEqual(new Vector4(0.4f, 0.4f, 0.8f, 0.75f), m_Device.ValuesOf("colorA").Single());
        }
    }
}
