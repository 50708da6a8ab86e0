#pragma once

// Points the data home at a fresh temporary folder for one test and forgets
// the caching manager around it.

#include "engine/serialize/streaming/BundleCache.h"
#include "tests/support/engine/ScopedDataHome.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex
{
class TempDataHomeTest : public ::testing::Test
{
protected:
    void SetUp() override { ReleaseCachingManager(); }
    void TearDown() override { ReleaseCachingManager(); }

    // The shared cache with its first scan done.
    BundleCache& Cache()
    {
        BundleCache& cache = *GetCachingManager().GetCurrentCache();
        cache.WaitForScan();
        return cache;
    }
    std::string SharedPath(const std::string& name) { return GetCacheSubPath("Shared/" + name, false); }

    const engine_test::ScopedDataHome m_Home;
};

} // namespace Orvex
