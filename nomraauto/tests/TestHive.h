// A classes hive of the test's own: XDG_CONFIG_HOME points at a new
// temporary folder for the test's lifetime.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "testsupport/Files.h"

class TestHive : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1); }
    testsupport::TempDir m_folder;
    const std::string m_dir = m_folder.Path();
};
