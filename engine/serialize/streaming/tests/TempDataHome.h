#pragma once

// Points the data home at a fresh temporary folder for one test and forgets
// the caching manager around it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/base/Files.h"
#include "engine/serialize/streaming/BundleCache.h"

class TempDataHomeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/orvex-stream-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Home = pattern;
        setenv("ORVEX_DATA_HOME", m_Home.c_str(), 1);
        ReleaseCachingManager();
    }
    void TearDown() override
    {
        ReleaseCachingManager();
        RemovePathTree(m_Home);
    }

    // The shared cache with its first scan done.
    BundleCache& Cache()
    {
        BundleCache& cache = *GetCachingManager().GetCurrentCache();
        cache.WaitForScan();
        return cache;
    }
    std::string SharedPath(const std::string& name) { return GetCacheSubPath("Shared/" + name, false); }

    std::string m_Home;
};
