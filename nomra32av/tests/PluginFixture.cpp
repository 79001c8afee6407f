/*
 * Points the settings at a temporary folder before loading the plug-in, unloads it after each
 * test, and supplies file reading and the conversion in which 2540 hundredths of a millimetre make
 * 72 points.
 */
#include "PluginFixture.h"

#include <fstream>
#include <iterator>

void PluginTest::SetUp()
{
    setenv("XDG_CONFIG_HOME", m_config.Path().c_str(), 1);
    ASSERT_TRUE(m_host.Load(NOMRA32AV_PLUGIN)) << m_host.Error();
}

void PluginTest::TearDown()
{
    m_host.Unload();
}

std::string PluginTest::SettingsFile() const
{
    return m_config.File("Ostrel/nomra32av.ini");
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

float Points(double hundredths)
{
    return float(hundredths * 72.0 / 2540.0);
}
