// A classes hive of the test's own: XDG_CONFIG_HOME points at a new
// temporary folder for the test's lifetime.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

class TestHive : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/nomraauto-hive-XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern));
        m_dir = pattern;
        ::setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    }
    void TearDown() override
    {
        std::system(("rm -rf '" + m_dir + "'").c_str());
    }
    std::string m_dir;
};
