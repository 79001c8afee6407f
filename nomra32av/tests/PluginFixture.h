// Tests that load the plug-in into the test process as a host does, with the
// settings in a folder of their own.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "testsupport/LibraryFiles.h"
#include "PluginHost.h"
#include "framework/MessageBox.h"

class PluginTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const ogdhost::OgdFunctions& ogd() const { return m_host.Functions(); }
    // Takes a string result over and frees it.
    static std::string Take(char* result) { return ogdhost::PluginHost::TakeString(result); }
    // The settings file of the extension.
    std::string SettingsFile() const;

    TempDir m_config;
    ogdhost::PluginHost m_host;
    CMessageRecorder m_boxes;
};

// Text read whole from a file.
std::string ReadText(const std::string& path);

// Points of a length in 0.01 mm, as a script receives them.
float Points(double hundredths);
